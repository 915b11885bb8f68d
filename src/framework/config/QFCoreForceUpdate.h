#pragma once
// The update check: once per process, after the remote configuration has
// loaded, compares the remote minimum and target versions (and a possible new
// game's address) with the installed version and may put up the update popup.
// It brings itself up: InstallAutoInit hooks the first scene load, Init
// listens for the remote configuration, and the component does the check.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quofen {

class UIPopUpForceUpdate;

class QFCoreForceUpdate : public engine::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ForceUpdate] ";
    static constexpr const char* GAME_POPUP_PATH = "UI/UI_PopUp_ForceUpdate";
    static constexpr const char* TEMPLATE_POPUP_PATH = "UI/QF_UI_PopUp_ForceUpdate";
    static constexpr const char* OBJECT_NAME = "QF_CoreForceUpdate";

    enum class PopupKind { None, Forced, Optional };
    struct Decision {
        PopupKind Kind = PopupKind::None;
        std::optional<std::string> UrlNewGame;
        bool operator==(const Decision&) const = default;
    };

    // Runs Init after the first scene of the process has loaded.
    static void InstallAutoInit();
    // Listens for the end of remote loading; when that is already over (no
    // network at start-up completes it at once), the check starts now.
    static void Init();
    static void OnInitCompleted();

    // 1 when v1 is newer, -1 when older or when a compared part is not a
    // number, 0 when every part both have is equal.
    static int CompareVersion(std::string_view v1, std::string_view v2);
    static Decision Decide(const std::string& newGame, const std::string& minVersion,
                           const std::string& targetVersion, const std::string& appVersion);

    // The popup this check put up, if any.
    UIPopUpForceUpdate* Popup() const;

    void Start() override;

    static void ResetStatics();

private:
    engine::Routine IECheckUpdate();

    engine::Ref<UIPopUpForceUpdate> m_popup;
    static inline bool m_initDone = false;
    static inline bool m_autoInitInstalled = false;
};

}  // namespace Quofen
