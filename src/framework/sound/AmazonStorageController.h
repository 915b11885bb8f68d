#pragma once
// Fetches song files by HTTP GET from the storage base URLs. A transport
// failure (no answer, or no connection in time) moves on to the next base
// URL when backups are allowed; an answer with a bad status is final.
//
// A base URL that contains URL_FIREBASE_STORAGE is the cloud-storage form:
// the object name is the whole relative path with its separators written
// "%2F", followed by "?alt=media". Every path segment is percent-encoded
// either way, so a catalogue name cannot change the address's structure.
//
// A body is written to a temporary file beside its destination and renamed
// over it, so a cut or failed download never leaves a half file that a
// later load would take for the song; an empty body counts as a failure,
// and so does one the caller's check refuses (audio that is not whole),
// which walks on to the next base URL like a transfer cut short.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/net/HttpClient.h"
#include "framework/sound/IStorageController.h"

namespace Quofen {

class AmazonStorageController : public engine::Behaviour, public IStorageController {
public:
    static constexpr const char* LOG_TAG = "[Storage][Amazon] ";
    static constexpr const char* URL_FIREBASE_STORAGE = "cloudstorage";

    AmazonStorageController();
    ~AmazonStorageController() override;

    void SetUp(std::vector<std::string> urls) override;
    void DownloadFile(const std::string& fileName, const std::string& fileDestination, bool isEncryption,
                      DownloadSuccessCallback donwloadSuccess, DownloadFailedCallback downloadFailed,
                      DownloadProgressCallback downloadProgress, bool isUseURLBackup, int indexURL,
                      DownloadCheck check) override;
    bool SaveFile(const std::string& fileName, std::string_view bytes, bool isEncryption) override;
    void CancelDownloadFile() override;
    void CancelDownloadFile(const std::string& fileName) override;

    void Update() override;

    // The address of fileName under base (see the header comment).
    static std::string BuildAddress(const std::string& base, const std::string& fileName);
    static std::string PercentEncode(std::string_view text);

    // Time-outs and limits of the downloads to come (the client's defaults
    // until then). Downloads already running keep the client they started on.
    void UseHttpSettings(const engine::net::HttpClientSettings& settings);

    const std::vector<std::string>& Urls() const { return m_urls; }
    engine::net::HttpClient& Http() { return *m_http; }

private:
    struct Download;

    void OnProgress(const std::shared_ptr<Download>& download, std::uint64_t received, std::uint64_t total);
    void OnComplete(const std::shared_ptr<Download>& download, const engine::net::HttpResponse& response);
    static void Fail(const Download& download);
    // A transfer that brought no usable body: the next base URL when backups
    // are allowed and one is left, else the failure.
    void WalkOnOrFail(const std::shared_ptr<Download>& download);

    std::vector<std::string> m_urls;
    int m_countURL = 0;
    bool m_isCancelDownload = false;
    // Empty: the cancel ends whichever download reports first.
    std::string m_cancelFileName;
    std::unique_ptr<engine::net::HttpClient> m_http;
    // Clients replaced while they still had downloads, pumped until done.
    std::vector<std::unique_ptr<engine::net::HttpClient>> m_retired;
};

}  // namespace Quofen
