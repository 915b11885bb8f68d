#pragma once
// The persistent manager of song-file downloads: keeps the storage
// controller and its base URLs, and resolves relative file names into the
// data folder.
#include <string>
#include <vector>

#include "framework/core/SingletonMono.h"
#include "framework/sound/IStorageController.h"

namespace Quofen {

class StorageManager : public SingletonMono<StorageManager> {
public:
    static constexpr const char* TYPE_NAME = "StorageManager";
    static constexpr const char* LOG_TAG = "[StorageManager] ";

    // The data folder once initialised.
    static inline std::string FILE_PATH;

    // Null until the first SetupURLBackup.
    IStorageController* StorageController = nullptr;

    void SetupURLBackup(const std::vector<std::string>& urls);
    void Initialize(const std::vector<std::string>& urls);
    // Downloads fileName (relative) to the data folder. Without a controller
    // there is nowhere to ask, and the failure callback runs at once.
    void DownloadFile(const std::string& fileName, bool isEncryption, DownloadSuccessCallback downloadSuccess,
                      DownloadFailedCallback downloadFailed, DownloadProgressCallback downloadProgress,
                      bool isUseURLBackup, DownloadCheck check = {});
    // The loading scene's cancel: ends the download of the loading action's
    // file (SetLoadingFile) and nothing else; with none set, the first
    // download that reports progress.
    void CancelDownloadFile();
    // The file a cancel ends (the audio of the song being loaded to play).
    void SetLoadingFile(std::string fileName) { m_loadingFile = std::move(fileName); }
    const std::string& LoadingFile() const { return m_loadingFile; }

    bool IsInitialized() const { return m_isInit; }

private:
    bool m_isInit = false;
    std::string m_loadingFile;
};

}  // namespace Quofen
