/*
 * Downloads a file from one of several base URLs and stores it on disk. DownloadFile refuses at
 * once when there is no network or no such URL; otherwise it keeps the call's arguments in a
 * shared Download and sends a GET. Update pumps the clients, and the answer reaches OnComplete,
 * which checks the body, saves it through SaveFile and runs one of the two callbacks, or goes
 * through WalkOnOrFail back into DownloadFile with the next index. Cancelling only sets a flag and
 * a name, which OnProgress reads.
 */
#include "framework/sound/AmazonStorageController.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/save/SaveStore.h"
#include "framework/config/QFGameConfig.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/sound/SoundHooks.h"

namespace Quofen {

struct AmazonStorageController::Download {
    std::string FileName;
    std::string FileDestination;
    bool IsEncryption = false;
    DownloadSuccessCallback Success;
    DownloadFailedCallback Failure;
    DownloadProgressCallback Progress;
    bool IsUseURLBackup = false;
    int IndexURL = 0;
    DownloadCheck Check;
    // The base URL this attempt asked: the list may be replaced before the
    // answer comes.
    std::string BaseURL;
    // A raw pointer is enough: when the settings change, a client with pending requests is moved
    // to m_retired rather than destroyed, and moving the unique_ptr leaves its address as it was.
    // An abort has to go to this client, not to whatever m_http holds by then.
    engine::net::HttpClient* Client = nullptr;
    engine::net::HttpRequestId Request = 0;
};

AmazonStorageController::AmazonStorageController() : m_http(std::make_unique<engine::net::HttpClient>()) {}

AmazonStorageController::~AmazonStorageController() = default;

// Downloads already running keep their own BaseURL, but a later step to a backup takes its index
// into the new list. m_countURL must follow m_urls, since the bounds checks use it.
void AmazonStorageController::SetUp(std::vector<std::string> urls) {
    m_urls = std::move(urls);
    m_countURL = static_cast<int>(m_urls.size());
}

void AmazonStorageController::Update() {
    m_http->Pump();
    for (auto& client : m_retired) client->Pump();
    // A retired client is dropped only once nothing is pending on it, because running downloads
    // still point to it.
    std::erase_if(m_retired, [](const auto& client) { return client->PendingCount() == 0; });
}

void AmazonStorageController::UseHttpSettings(const engine::net::HttpClientSettings& settings) {
    if (m_http->PendingCount() > 0) m_retired.push_back(std::move(m_http));
    m_http = std::make_unique<engine::net::HttpClient>(settings);
}

std::string AmazonStorageController::PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Bytes from 0x80 up may be negative as plain char, and the shift below would then index
        // before HEX. A space, 0x20, gives "%20"; the UTF-8 bytes C3 A9 give "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 0x0f];
        }
    }
    return out;
}

// "Music/a b.ogg" becomes "Music/a%20b.ogg" under a plain base and "Music%2Fa%20b.ogg?alt=media"
// under a cloud one. The slash after the base is added here, so base should come without one.
std::string AmazonStorageController::BuildAddress(const std::string& base, const std::string& fileName) {
    const bool cloud = base.find(URL_FIREBASE_STORAGE) != std::string::npos;
    // Segments are encoded one by one and joined afterwards, so the cloud
    // form's own "%2F" separators are never encoded a second time.
    std::string path;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = fileName.find('/', start);
        const std::string_view segment =
            std::string_view(fileName).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        path += PercentEncode(segment);
        if (slash == std::string::npos) break;
        path += cloud ? "%2F" : "/";
        start = slash + 1;
    }
    if (cloud) path += "?alt=media";
    return base + "/" + path;
}

void AmazonStorageController::Fail(const Download& download) {
    if (download.Failure) download.Failure();
}

void AmazonStorageController::DownloadFile(const std::string& fileName, const std::string& fileDestination,
                                           bool isEncryption, DownloadSuccessCallback donwloadSuccess,
                                           DownloadFailedCallback downloadFailed,
                                           DownloadProgressCallback downloadProgress, bool isUseURLBackup,
                                           int indexURL, DownloadCheck check) {
    // The early exits here and below call the failure callback before DownloadFile returns, so a
    // caller must be ready for it to run inside the call.
    if (!SoundHooks::CallIsNetworkAvailable()) {
        SoundHooks::CallLogEvent("download_file_no_network");
        if (downloadFailed) downloadFailed();
        return;
    }
    // Nowhere to ask: fail now rather than index past the list.
    if (indexURL < 0 || indexURL >= m_countURL) {
        QFLog::LogErrorTag(LOG_TAG, "no storage address to download " + fileName + " from");
        if (downloadFailed) downloadFailed();
        return;
    }
    if (indexURL >= 1) SoundHooks::CallLogEvent("download_file_backup_url_start", m_urls[indexURL]);
    m_isCancelDownload = false;
    m_cancelFileName.clear();

    auto download = std::make_shared<Download>();
    download->FileName = fileName;
    download->FileDestination = fileDestination;
    download->IsEncryption = isEncryption;
    download->Success = std::move(donwloadSuccess);
    download->Failure = std::move(downloadFailed);
    download->Progress = std::move(downloadProgress);
    download->IsUseURLBackup = isUseURLBackup;
    download->IndexURL = indexURL;
    download->Check = std::move(check);
    download->BaseURL = m_urls[indexURL];

    auto request = engine::net::HttpRequest::Get(BuildAddress(download->BaseURL, fileName));
    request.Owner = LifeToken();
    if (download->Progress) {
        // The completion callback below holds the shared pointer that keeps the download alive;
        // the progress hook holds a weak one, so it neither prolongs that life nor touches a
        // download that is gone.
        std::weak_ptr<Download> weak = download;
        request.OnProgress = [this, weak](std::uint64_t received, std::uint64_t total) {
            if (auto d = weak.lock()) OnProgress(d, received, total);
        };
    }
    download->Client = m_http.get();
    download->Request =
        m_http->Send(std::move(request), [this, download](const engine::net::HttpResponse& response) {
            OnComplete(download, response);
        });
}

void AmazonStorageController::OnProgress(const std::shared_ptr<Download>& download, std::uint64_t received,
                                         std::uint64_t total) {
    // A total of 0 reports a share of 0 instead of dividing by it; 3,000,000 of 4,000,000 bytes
    // report 0.75.
    const float share = total > 0 ? static_cast<float>(static_cast<double>(received) / static_cast<double>(total))
                                  : 0.0f;
    if (download->Progress) download->Progress(share);
    if (!m_isCancelDownload) return;
    if (!m_cancelFileName.empty() && m_cancelFileName != download->FileName) return;
    // Cleared before the abort, so one cancel ends one download. The caller's failure callback is
    // not run here: an answer of kind Aborted gets it in OnComplete.
    m_isCancelDownload = false;
    m_cancelFileName.clear();
    download->Client->Abort(download->Request);
    EventDispatcher::Instance()->PostEvent(QFEventID::DownloadSongFailed);
    SoundHooks::CallLogEvent("download_file_cancel", download->FileName);
}

void AmazonStorageController::OnComplete(const std::shared_ptr<Download>& download,
                                         const engine::net::HttpResponse& response) {
    using engine::net::HttpResultKind;
    const bool answered = response.Kind == HttpResultKind::Success || response.Kind == HttpResultKind::ProtocolError;
    const bool goodStatus =
        answered && ((response.StatusCode >= 200 && response.StatusCode <= 299) || response.StatusCode == 304);
    std::string refused;
    // The check runs before anything is written, so a refused body leaves the destination as it
    // was, and the next base URL may still give a whole one.
    if (goodStatus && download->Check && !download->Check(response.Body, &refused)) {
        QFLog::LogErrorTag(LOG_TAG, "refused the download of " + download->FileName + ": " + refused);
        SoundHooks::CallLogEvent("download_file_failed", refused);
        WalkOnOrFail(download);
        return;
    }
    if (goodStatus) {
        // A false from SaveFile ends the download with a failure, and no backup is tried. A 304
        // without a body that passes the check ends this way too, because SaveFile refuses empty
        // bytes.
        if (SaveFile(download->FileDestination, response.Body, download->IsEncryption)) {
            if (download->Success) download->Success();
            if (download->IndexURL >= 1)
                SoundHooks::CallLogEvent("download_file_backup_url_success", download->BaseURL);
        } else {
            Fail(*download);
        }
        return;
    }
    // Success and ProtocolError come this far only with a status outside 200 to 299 and 304, such
    // as 404. Only the two connection kinds go on to a backup.
    switch (response.Kind) {
        case HttpResultKind::ConnectionError:
        case HttpResultKind::ConnectTimeout:
            WalkOnOrFail(download);
            return;
        case HttpResultKind::Success:
        case HttpResultKind::ProtocolError:
        case HttpResultKind::Aborted:
        case HttpResultKind::RequestTimeout:
            Fail(*download);
            return;
    }
}

// With three URLs, index 0 leads to 1 and 1 to 2; at 2 the test 2 < 2 fails and the failure runs.
// The callbacks are moved into the new attempt, so this Download is spent afterwards and must not
// report again.
void AmazonStorageController::WalkOnOrFail(const std::shared_ptr<Download>& download) {
    if (download->IsUseURLBackup && download->IndexURL < m_countURL - 1) {
        DownloadFile(download->FileName, download->FileDestination, download->IsEncryption,
                     std::move(download->Success), std::move(download->Failure), std::move(download->Progress),
                     download->IsUseURLBackup, download->IndexURL + 1, std::move(download->Check));
    } else {
        Fail(*download);
    }
}

bool AmazonStorageController::SaveFile(const std::string& fileName, std::string_view bytes, bool isEncryption) {
    // An empty answer is never a song or a chart; keeping it would make the
    // next load find a file and fail on it instead of downloading again.
    if (bytes.empty()) {
        QFLog::LogErrorTag(LOG_TAG, "empty download for " + fileName);
        SoundHooks::CallLogEvent("download_file_failed", "empty body");
        return false;
    }
    try {
        const std::filesystem::path path(fileName);
        std::error_code error;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
        bool saved = false;
        if (isEncryption) {
            saved = engine::SaveStore::SaveString(fileName, bytes, QFGameConfig::SaveSetting());
        } else {
            saved = engine::platform::AtomicFile::Write(path, bytes);
        }
        if (!saved) {
            QFLog::LogErrorTag(LOG_TAG, "cannot write " + fileName);
            SoundHooks::CallLogEvent("download_file_failed", "cannot write " + path.filename().string());
        }
        return saved;
    } catch (const std::exception& e) {
        // An exception becomes an ordinary false, so OnComplete can still run the failure
        // callback.
        QFLog::LogErrorTag(LOG_TAG, std::string("cannot write ") + fileName + ": " + e.what());
        SoundHooks::CallLogEvent("download_file_failed", e.what());
        return false;
    }
}

void AmazonStorageController::CancelDownloadFile() {
    m_isCancelDownload = true;
    m_cancelFileName.clear();
}

void AmazonStorageController::CancelDownloadFile(const std::string& fileName) {
    m_isCancelDownload = true;
    m_cancelFileName = fileName;
}

}  // namespace Quofen
