/*
 * Finds a player's avatar and hands it to a callback. DownloadAvatar passes bot ids to
 * LoadAvatarBot; for other ids it tries the memory map, then the save store, then a fetch. The
 * callback runs before the call returns when the picture is found locally, later when a fetch has
 * to answer, and not at all when no picture can be had. Fetches through the built-in client
 * progress only while Update runs, and Initialize must have been called for the map to be emptied
 * on scene loads.
 */
#include "framework/core/TextureLoaderManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "framework/config/QFGameConfig.h"
#include "framework/core/QFLog.h"

namespace Quofen {
namespace {
constexpr const char* LOG_TAG = "[TextureLoaderManager] ";
}

// Defined here, where HttpClient is a complete type; the unique_ptr member could not destroy it
// from the header's forward declaration.
TextureLoaderManager::TextureLoaderManager() = default;
TextureLoaderManager::~TextureLoaderManager() = default;

void TextureLoaderManager::Update() {
    if (m_http) m_http->Pump();
}

void TextureLoaderManager::HttpFetch(const std::string& url, FetchDone done) {
    // Created on the first real fetch, which is why Update checks for null.
    if (!m_http) m_http = std::make_unique<engine::net::HttpClient>();
    auto request = engine::net::HttpRequest::Get(url);
    request.MaxBodyBytes = MAX_PICTURE_BYTES;
    request.Owner = LifeToken();
    m_http->Send(std::move(request), [done = std::move(done)](const engine::net::HttpResponse& response) {
        // An empty body counts as a failure, just like an unsuccessful response.
        if (response.Ok() && !response.Body.empty())
            done(std::vector<uint8_t>(response.Body.begin(), response.Body.end()));
        else
            done(std::nullopt);
    });
}

std::string TextureLoaderManager::PictureBaseUrl() const {
    if (!m_pictureBaseUrl.empty()) return m_pictureBaseUrl;
    const QFGameConfig* config = QFGameConfig::TryGetInstance();
    return config ? config->AvatarPictureBaseURL : std::string();
}

bool TextureLoaderManager::IsSafeUserId(std::string_view userID) {
    if (userID.empty() || userID.size() > 128) return false;
    // Both would pass the character test below, yet they name directories rather than files.
    if (userID == "." || userID == "..") return false;
    return std::all_of(userID.begin(), userID.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

void TextureLoaderManager::Initialize() {
    // Later calls do nothing, so the scene handler is connected once and the pictures already held
    // stay.
    if (m_isInit) return;
    m_isInit = true;
    m_dictTextureReset.clear();
    m_requestRunning.clear();
    engine::SceneManager::sceneLoaded().Connect(
        this, [this](engine::Scene&, engine::LoadSceneMode) { m_dictTextureReset.clear(); });
}

bool TextureLoaderManager::IsFetching(const std::string& url) const {
    return std::find(m_requestRunning.begin(), m_requestRunning.end(), url) != m_requestRunning.end();
}

// Nothing is put between base and id, so the base must bring its own trailing slash.
std::string TextureLoaderManager::PictureUrl(const std::string& userID) const {
    return PictureBaseUrl() + userID + "/picture?type=large";
}

void TextureLoaderManager::Keep(const std::string& userID, TexturePtr texture) {
    m_dictTextureReset[userID] = std::move(texture);
}

void TextureLoaderManager::DownloadAvatar(const std::string& userID, TextureCallback actionSuccess) {
    if (userID.find(BOT_MARK) != std::string::npos) {
        LoadAvatarBot(userID, std::move(actionSuccess));
        return;
    }
    if (!IsSafeUserId(userID)) {
        QFLog::LogErrorTag(LOG_TAG, "refused a user id that cannot name a file or an address");
        return;
    }
    if (auto it = m_dictTextureReset.find(userID); it != m_dictTextureReset.end()) {
        if (actionSuccess) actionSuccess(it->second);
        return;
    }
    const std::string cached = "Avatar/" + userID + ".png";
    if (engine::SaveStore::Exists(cached)) {
        // A cached file that cannot be read or decoded is no dead end: control falls through to
        // the fetch.
        if (auto bytes = engine::SaveStore::LoadImage(cached)) {
            if (auto texture = engine::Texture::FromEncoded(*bytes)) {
                Keep(userID, texture);
                if (actionSuccess) actionSuccess(texture);
                return;
            }
        }
    }
    if (PictureBaseUrl().empty()) return;
    const std::string url = PictureUrl(userID);
    if (IsFetching(url)) return;
    // Listed before the fetch starts, because a replaced fetcher may call done at once; adding the
    // url afterwards would leave it listed and block later fetches.
    m_requestRunning.push_back(url);
    // The answer may arrive after this component is gone. The reference then yields null, and
    // neither the manager nor the callback is touched.
    engine::Ref<TextureLoaderManager> self(this);
    FetchDone done = [self, url, userID, actionSuccess](std::optional<std::vector<uint8_t>> body) {
        TextureLoaderManager* manager = self.Get();
        if (!manager) return;
        // Taken off the list before the body is examined, so a failed or undecodable answer still
        // lets the same url be requested again.
        std::erase(manager->m_requestRunning, url);
        if (!body) return;
        auto texture = engine::Texture::FromEncoded(*body);
        if (!texture) return;
        manager->Keep(userID, texture);
        if (actionSuccess) actionSuccess(texture);
    };
    if (m_fetch) m_fetch(url, std::move(done));
    else HttpFetch(url, std::move(done));
}

void TextureLoaderManager::LoadAvatarBot(const std::string& userID, TextureCallback actionSuccess) {
    if (auto it = m_dictTextureReset.find(userID); it != m_dictTextureReset.end()) {
        if (actionSuccess) actionSuccess(it->second);
        return;
    }
    // The map can be searched before this test because ids enter it only after passing the same
    // test.
    if (!IsSafeUserId(userID)) return;
    auto bytes = engine::Resources::LoadBytes("StreamingAssets/Avatar/" + userID);
    if (!bytes) return;
    auto texture = engine::Texture::FromEncoded(*bytes);
    if (!texture) return;
    Keep(userID, texture);
    if (actionSuccess) actionSuccess(texture);
}

}  // namespace Quofen
