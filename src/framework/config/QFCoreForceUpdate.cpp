/*
 * Decides whether the installed version is too old and shows the update popup. Control runs from
 * the first scene load to Init, which goes on at once or waits for the remote configuration event,
 * and then to OnInitCompleted, which creates an object carrying this component. Its Start runs the
 * routine that reads the remote values, calls Decide and instantiates a popup template. Static
 * flags keep the hook and Init from running twice.
 */
#include "framework/config/QFCoreForceUpdate.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/config/UIPopUpForceUpdate.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

namespace {

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part. The
// views point into the argument, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<int32_t> ParseInt32(std::string_view s) {
    // Signs and surrounding blanks are accepted as a 32-bit parse accepts them.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars rejects a leading plus, so one is removed here. "+-5" keeps its plus and
    // therefore fails instead of being read as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole part must be consumed, so "3b" fails, as does a number beyond 32 bits.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

// Parts are compared as numbers from left to right and the first difference decides: "1.10"
// against "1.9" gives 1, because 10 > 9. Parts beyond the shorter version are ignored, so "1.2"
// equals "1.2.5".
int QFCoreForceUpdate::CompareVersion(std::string_view v1, std::string_view v2) {
    const auto a = SplitDots(v1);
    const auto b = SplitDots(v2);
    const size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        const auto x = ParseInt32(a[i]);
        const auto y = ParseInt32(b[i]);
        // An empty version ends here too, so a minimum or target left blank remotely never counts
        // as newer than the installed version.
        if (!x || !y) return -1;
        if (*x != *y) return *x > *y ? 1 : -1;
    }
    return 0;
}

QFCoreForceUpdate::Decision QFCoreForceUpdate::Decide(const std::string& newGame, const std::string& minVersion,
                                                      const std::string& targetVersion,
                                                      const std::string& appVersion) {
    if (newGame.empty() && minVersion.empty() && targetVersion.empty()) return {};
    const int target = CompareVersion(targetVersion, appVersion);
    const int minimum = CompareVersion(minVersion, appVersion);
    // The order sets the priority: a new game's address wins over both versions, and the minimum
    // wins over the target. With minimum "2.0" and target "2.5", an installed "1.9" is forced,
    // "2.1" gets the optional popup and "2.5" gets none.
    if (!newGame.empty()) return {PopupKind::Forced, newGame};
    if (minimum > 0) return {PopupKind::Forced, std::nullopt};
    if (target > 0) return {PopupKind::Optional, std::nullopt};
    return {};
}

void QFCoreForceUpdate::InstallAutoInit() {
    if (m_autoInitInstalled) return;
    m_autoInitInstalled = true;
    // The handler stays connected after its first run, so this shared flag makes it ignore later
    // scene loads.
    auto fired = std::make_shared<bool>(false);
    engine::SceneManager::sceneLoaded().Connect(nullptr, [fired](engine::Scene&, engine::LoadSceneMode) {
        if (*fired) return;
        *fired = true;
        Init();
    });
}

void QFCoreForceUpdate::Init() {
    if (m_initDone) return;
    m_initDone = true;
    // Loading may have finished before this call, in which case waiting for the event could mean
    // waiting for one already sent.
    if (auto* firebase = FirebaseManager::TryGetInstance(); firebase && firebase->IsLoadRemoteCompleted) {
        OnInitCompleted();
        return;
    }
    EventDispatcher::Instance()->RegisterListener(
        QFEventID::FirebaseLoadRemoteCompleted,
        EventListener::Keyed(nullptr, "QFCoreForceUpdate", [](const EventParam&) { OnInitCompleted(); }));
}

void QFCoreForceUpdate::OnInitCompleted() {
    auto* go = engine::GameObject::Create(OBJECT_NAME);
    go->AddComponent<QFCoreForceUpdate>();
    // The check spans a frame and its object must survive a scene change in between.
    engine::Object::DontDestroyOnLoad(go);
}

void QFCoreForceUpdate::ResetStatics() {
    m_initDone = false;
    m_autoInitInstalled = false;
}

UIPopUpForceUpdate* QFCoreForceUpdate::Popup() const { return m_popup.Get(); }

void QFCoreForceUpdate::Start() { StartRoutine(IECheckUpdate()); }

engine::Routine QFCoreForceUpdate::IECheckUpdate() {
    const auto& remote = IRemoteConfigHost::Get().RemoteConfigData();
    const std::string newGame = remote.QUpdateNewGame;
    const std::string minVersion = remote.QUpdateMinVersion;
    const std::string targetVersion = remote.QUpdateTargetVersion;
    if (newGame.empty() && minVersion.empty() && targetVersion.empty()) co_return;

    // Decided before the routine suspends, so a configuration installed during the wait does not
    // alter this result.
    const Decision decision = Decide(newGame, minVersion, targetVersion, PlatformBridge::Settings().AppVersion);
    // The game's own popup takes precedence over the framework's template.
    const char* path = engine::Templates::Has(GAME_POPUP_PATH) ? GAME_POPUP_PATH : TEMPLATE_POPUP_PATH;
    // Templates are built on demand; the load completes on the next frame.
    co_await engine::NextFrame{};
    if (decision.Kind == PopupKind::None) co_return;
    // Needed even after the choice above, which falls back to the second path without testing that
    // it exists.
    if (!engine::Templates::Has(path)) {
        QFLog::LogWarningFormat("{0}No update popup template", LOG_TAG);
        co_return;
    }
    auto* go = engine::Templates::Instantiate(path);
    auto* popup = go ? go->GetComponent<UIPopUpForceUpdate>() : nullptr;
    if (!popup) {
        QFLog::LogWarningFormat("{0}The update popup template has no popup component", LOG_TAG);
        co_return;
    }
    engine::Object::DontDestroyOnLoad(go);
    popup->Setup(decision.Kind == PopupKind::Forced, decision.UrlNewGame);
    m_popup = popup;
    QFLog::LogTag(LOG_TAG, decision.Kind == PopupKind::Forced ? "Forced update" : "Optional update");
}

}  // namespace Quofen
