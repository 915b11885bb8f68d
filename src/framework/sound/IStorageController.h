#pragma once
// A place song files are downloaded from: a list of base URLs, the first
// the main one, the others backups in order of use.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen {

using DownloadSuccessCallback = std::function<void()>;
using DownloadFailedCallback = std::function<void()>;
// The share of the body received so far, 0 to 1.
using DownloadProgressCallback = std::function<void(float)>;
// Judges a body before it is stored: false (with the reason) makes the
// download a failure, as if the body had been cut short. Empty: any body.
using DownloadCheck = std::function<bool(std::string_view body, std::string* why)>;

class IStorageController {
public:
    virtual ~IStorageController() = default;

    virtual void SetUp(std::vector<std::string> urls) = 0;
    // fileName is the path relative to the storage (and to the data folder);
    // fileDestination the full path the body is written to. Any callback may
    // be empty; exactly one of success and failure runs, later or at once.
    virtual void DownloadFile(const std::string& fileName, const std::string& fileDestination, bool isEncryption,
                              DownloadSuccessCallback donwloadSuccess, DownloadFailedCallback downloadFailed,
                              DownloadProgressCallback downloadProgress, bool isUseURLBackup, int indexURL,
                              DownloadCheck check) = 0;
    virtual bool SaveFile(const std::string& fileName, std::string_view bytes, bool isEncryption) = 0;
    // Ends, at its next progress report, whichever download reports first.
    virtual void CancelDownloadFile() = 0;
    // Ends, at its next progress report, only the download of fileName.
    virtual void CancelDownloadFile(const std::string& fileName) = 0;
};

}  // namespace Quofen
