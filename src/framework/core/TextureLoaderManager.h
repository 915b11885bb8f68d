#pragma once
// Avatar pictures of other players: bots' from the app's streaming assets,
// everyone else's from the save store's cache or fetched from the social
// network's picture endpoint, kept in memory until the next scene loads.
//
// A user id becomes part of a file name and of an address, so only ids of
// letters, digits, '_', '-' and '.' (at most 128) are looked up; others are
// refused with a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Texture;
}
namespace engine::net {
class HttpClient;
}

namespace Quofen {

class TextureLoaderManager : public engine::Behaviour {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using TextureCallback = std::function<void(TexturePtr)>;
    using FetchDone = std::function<void(std::optional<std::vector<uint8_t>>)>;
    // HTTP GET of url; done runs later with the body, or none on failure.
    using Fetcher = std::function<void(const std::string& url, FetchDone done)>;

    static constexpr std::string_view BOT_MARK = "test_bot_";

    static constexpr std::uint64_t MAX_PICTURE_BYTES = 8u * 1024u * 1024u;

    TextureLoaderManager();
    ~TextureLoaderManager() override;

    // Replaces the transport (tests); by default pictures come over the
    // engine's HTTP client, pumped by this component every frame.
    void SetFetcher(Fetcher fetcher) { m_fetch = std::move(fetcher); }
    // The endpoint's base, as "https://host/"; the user id and
    // "/picture?type=large" follow. Empty: the build setting
    // AvatarPictureBaseURL, and when that is empty too nothing is fetched.
    void SetPictureBaseUrl(std::string url) { m_pictureBaseUrl = std::move(url); }

    void Update() override;

    void Initialize();
    void DownloadAvatar(const std::string& userID, TextureCallback actionSuccess);
    void LoadAvatarBot(const std::string& userID, TextureCallback actionSuccess);

    static bool IsSafeUserId(std::string_view userID);
    bool IsFetching(const std::string& url) const;
    std::string PictureUrl(const std::string& userID) const;

private:
    void Keep(const std::string& userID, TexturePtr texture);
    void HttpFetch(const std::string& url, FetchDone done);
    std::string PictureBaseUrl() const;

    std::map<std::string, TexturePtr> m_dictTextureReset;
    std::vector<std::string> m_requestRunning;
    bool m_isInit = false;
    Fetcher m_fetch;
    std::string m_pictureBaseUrl;
    std::unique_ptr<engine::net::HttpClient> m_http;
};

}  // namespace Quofen
