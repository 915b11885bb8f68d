#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/theme/ThemesInGameDataModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class RectTransform;
} // namespace engine::ui

namespace Quofen::Tessiro {
class ThemesInGameDatabase;
}

namespace Quofen::Brevani {

class NoteSimple;
class UIButtonThemesInGame;

// The look of the game scene: loads the theme the player uses, re-skins the
// background and the tiles, offers a picker before play starts and unlocks
// the start tile's locked theme with a rewarded ad.
class ThemesInGameController : public engine::Behaviour {
public:
    static constexpr const char* PREF_CURRENT_THEME = "zd_curent_themes_ingame";
    static constexpr const char* EVENT_CLICK_THEME_UI = "maingame_click_theme_ui";
    static constexpr const char* SOUND_BUTTON = "event:/Master/button_sound";

    // Scene references.
    engine::Ref<engine::GameObject> m_objUISelect;
    engine::Ref<engine::ui::Button> m_btnChangeTheme;
    engine::Ref<engine::GameObject> m_objThemeUI;
    engine::Ref<engine::ui::RectTransform> m_transContent;
    std::string m_preButtonThemes; // template path of a theme button
    engine::Ref<engine::Transform> m_transBG;

    void Initialize();
    const ThemesInGameDataModel& CurrentThemes() const;
    std::shared_ptr<const ThemesInGameDataModel> CurrentThemesShared() const { return m_current; }
    // Applies theme id (a preview when the player does not own it).
    void ChangeThemes(int id);

    void OffUIThemeSelect();
    void OffButtonChangeTheme();
    // The start tile's theme is locked: offer a rewarded ad for it.
    void OnButtonUnlockTheme();
    void OnUnlockTheme();

    void OnButtonEnableTheme();
    void OnButtonChangeThemes(int id);
    void OnButtonCloseThemeUI();

    int CurrentThemesUsing() const { return m_currentThemesUsing; }
    int CurrentThemesSelected() const { return m_currentThemesSelected; }
    bool IsFirstTime() const { return m_isFirstTime; }
    // The picker's buttons by theme id (made the first time it opens).
    const std::map<int, engine::Ref<UIButtonThemesInGame>>& Buttons() const { return m_dicButtonThemes; }
    engine::Ref<engine::GameObject> Background() const { return m_objBGTheme; }

    // Whether the player owns theme id (free themes count as owned).
    static bool IsOwned(int id);
    // The id a stored value names: anything outside the catalogue's
    // 0..count-1, negative included, is theme 0.
    static int UsableId(int storedId, int count);

    // The picker goes and comes with the controller (play hides it).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyToTiles(const ThemesInGameDataModel& theme);
    void MakeButtons();
    void RefreshButtons();
    void PlayButtonSound();
    void StoreUsed(int id);
    engine::Routine ScrollToSelected();

    std::shared_ptr<const ThemesInGameDataModel> m_current;
    std::vector<std::shared_ptr<const ThemesInGameDataModel>> m_themeData;
    engine::Ref<engine::GameObject> m_objBGTheme;
    std::vector<engine::Ref<NoteSimple>> m_listNote;
    int m_currentThemesUsing = -1;
    int m_currentThemesSelected = -1;
    bool m_isFirstTime = false;
    bool m_wasTrackChangeTheme = false;
    const Tessiro::ThemesInGameDatabase* m_themesInGameDatabase = nullptr;
    std::map<int, engine::Ref<UIButtonThemesInGame>> m_dicButtonThemes;
    std::vector<int> m_listThemeID;
};

} // namespace Quofen::Brevani
