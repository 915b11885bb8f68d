/*
 * Hands song-file downloads and cancels to one storage controller, turning relative names into
 * paths under the data folder. SetupURLBackup has to come first, since it makes the controller.
 */
#include "framework/sound/StorageManager.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/QFLog.h"
#include "framework/sound/AmazonStorageController.h"

namespace Quofen {

// On later calls Initialize returns early, so the direct SetUp is what brings a new URL list to
// the existing controller.
void StorageManager::SetupURLBackup(const std::vector<std::string>& urls) {
    Initialize(urls);
    StorageController->SetUp(urls);
}

void StorageManager::Initialize(const std::vector<std::string>& urls) {
    if (m_isInit) return;
    m_isInit = true;
    FILE_PATH = engine::platform::DataFolder().string();
    StorageController = gameObject()->AddComponent<AmazonStorageController>();
    StorageController->SetUp(urls);
}

void StorageManager::DownloadFile(const std::string& fileName, bool isEncryption,
                                  DownloadSuccessCallback downloadSuccess, DownloadFailedCallback downloadFailed,
                                  DownloadProgressCallback downloadProgress, bool isUseURLBackup,
                                  DownloadCheck check) {
    if (!StorageController) {
        QFLog::LogErrorTag(LOG_TAG, "no storage set up to download " + fileName);
        if (downloadFailed) downloadFailed();
        return;
    }
    // An absolute fileName would replace FILE_PATH in this join, so the name has to be relative.
    const std::string destination = (std::filesystem::path(FILE_PATH) / fileName).string();
    StorageController->DownloadFile(fileName, destination, isEncryption, std::move(downloadSuccess),
                                    std::move(downloadFailed), std::move(downloadProgress), isUseURLBackup, 0,
                                    std::move(check));
}

void StorageManager::CancelDownloadFile() {
    if (!StorageController) return;
    // The name is not cleared by a cancel, so later cancels aim at the same file until
    // SetLoadingFile changes it.
    if (m_loadingFile.empty()) StorageController->CancelDownloadFile();
    else StorageController->CancelDownloadFile(m_loadingFile);
}

}  // namespace Quofen
