/*
 * Keeps the platform facts in one process-wide state, so the setters change what later queries
 * from anywhere return. Settings are loaded on the first query and then cached. An outgoing
 * address passes the format check, is recorded, and then goes to the installed opener or to SDL.
 * Incoming links take two routes: the launch link is stored until asked for, while a delivered
 * link goes straight to the signal's listeners.
 */
#include "framework/platform/PlatformBridge.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"

namespace Quofen {

namespace {

struct State {
    std::optional<PlatformSettings> settings;
    bool reachable = true;
    std::function<bool(const std::string&)> opener;
    std::vector<std::string> opened;
    std::optional<std::string> launchLink;
    engine::Signal<const std::string&> linkActivated;
};

State& S() {
    static State state;
    return state;
}

bool IsPackageChar(char c) {
    // The cast comes first because isalnum is undefined for negative char values; the 0x80 bound
    // keeps the result ASCII in any C locale.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '.' || c == '_');
}

bool DefaultOpen(const std::string& url) {
    // Without a window there is nobody to show a browser to.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

const PlatformSettings& PlatformBridge::Settings() {
    auto& s = S();
    // Settings given through SetSettings before the first query fill the cache, so the resource is
    // then not read. A missing resource falls through to the default values.
    if (!s.settings) {
        if (auto text = engine::Resources::LoadText(SETTINGS_RESOURCE))
            s.settings = engine::json::FromText<PlatformSettings>(*text);
        if (!s.settings) s.settings = PlatformSettings{};
    }
    return *s.settings;
}

void PlatformBridge::SetSettings(PlatformSettings settings) { S().settings = std::move(settings); }

bool PlatformBridge::IsNetworkReachable() { return S().reachable; }
void PlatformBridge::SetNetworkReachable(bool reachable) { S().reachable = reachable; }

bool PlatformBridge::IsStoreLink(std::string_view url) {
    const std::string_view prefix = STORE_PREFIX;
    // On an address shorter than the prefix, substr returns what there is, so the comparison fails
    // without throwing.
    if (url.substr(0, prefix.size()) != prefix) return false;
    const std::string_view id = url.substr(prefix.size());
    return !id.empty() && id.front() != '.' && std::all_of(id.begin(), id.end(), IsPackageChar);
}

bool PlatformBridge::IsOpenableUrl(std::string_view url) {
    if (IsStoreLink(url)) return true;
    const std::string_view https = "https://";
    if (url.size() <= https.size() || url.size() > 2048) return false;
    std::string scheme(url.substr(0, https.size()));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (scheme != https) return false;
    // No blanks or control characters: the address goes to the desktop's
    // opener as one argument and must stay one address.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool PlatformBridge::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        QFLog::LogWarning("An address that is neither a store page nor https was not opened");
        return false;
    }
    auto& s = S();
    // Recorded before the attempt, so the list also holds addresses whose opener returned false,
    // but not the refused ones.
    s.opened.push_back(url);
    return s.opener ? s.opener(url) : DefaultOpen(url);
}

void PlatformBridge::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }
const std::vector<std::string>& PlatformBridge::OpenedUrls() { return S().opened; }

const std::optional<std::string>& PlatformBridge::LaunchDeepLink() { return S().launchLink; }
void PlatformBridge::SetLaunchDeepLink(std::optional<std::string> url) { S().launchLink = std::move(url); }
engine::Signal<const std::string&>& PlatformBridge::DeepLinkActivated() { return S().linkActivated; }
void PlatformBridge::DeliverDeepLink(const std::string& url) { S().linkActivated.Emit(url); }

void PlatformBridge::Reset() {
    auto& s = S();
    s.settings.reset();
    s.reachable = true;
    s.opener = nullptr;
    s.opened.clear();
    s.launchLink.reset();
    s.linkActivated.Clear();
}

}  // namespace Quofen
