#pragma once
// The theme shop: a large preview of the in-game theme picked from the strip
// of theme buttons, with the buttons to use it, unlock it with a rewarded ad,
// or start the last song with it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/popup/UIPopUp.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
} // namespace engine::ui
namespace Quofen::Brevani {
class UIButtonThemesInGame;
}

namespace Quofen::Tessiro {
class ThemesInGameDatabase;
}

namespace Quofen::Tessiro::UI {

class UIPopUpShopThemesInGame : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_ShopTheme";
    static constexpr const char* PLACEMENT_UNLOCK_THEME = "unlock_theme";
    static constexpr const char* EVENT_UNLOCK_THEME = "view_ads_to_unlock_themes";
    static constexpr float PREVIEW_SCALE_PHONE_16_9 = 0.8f;
    // Distance between two theme buttons' centres on the strip.
    static constexpr float STRIP_SPACING = 230;

    // The preview board's scale for a screen of this height-to-width ratio:
    // 0.8 from 1.6 up to 16:9, both included, otherwise full size.
    static float PreviewScale(float deviceRatio, bool isTablet);

    engine::Ref<engine::ui::Image> m_imgPreview;
    engine::Ref<engine::ui::RectTransform> m_transPopUp;
    engine::Ref<engine::ui::RectTransform> m_transContent;
    engine::Ref<engine::ui::RectTransform> m_boardPreview;
    std::string m_preButtonThemes; // template path of a theme button
    engine::Ref<engine::ui::Button> m_btnUse;
    engine::Ref<engine::ui::Button> m_btnInUse;
    engine::Ref<engine::ui::Button> m_btnUnlockAds;
    engine::Ref<engine::ui::Button> m_btnPlay;

    void Start() override;
    void UpdateView() override;

    void OnSelectThemes(int id);
    void OnButtonUse();
    void OnButtonUnlockAds();
    void OnButtonPlay();

    int CurrentThemesSelected() const { return m_currentThemesSelected; }
    int CurrentThemeUsing() const { return m_currentThemeUsing; }
    const std::map<int, engine::Ref<Brevani::UIButtonThemesInGame>>& Buttons() const { return m_dicButtonThemes; }
    const std::vector<int>& ThemeIds() const { return m_listThemeID; }

private:
    void MakeButtons();
    void UpdateButtonView();
    void RefreshButtons();
    void ShowPreview();
    void UseTheme(int id);
    void OnThemeUnlocked(int id);
    engine::Routine CenterStrip();

    const ThemesInGameDatabase* m_themesInGameDatabase = nullptr;
    std::map<int, engine::Ref<Brevani::UIButtonThemesInGame>> m_dicButtonThemes;
    std::vector<int> m_listThemeID;
    // Kept for the page's life, a missing picture too.
    std::map<int, std::shared_ptr<engine::Sprite>> m_dicTexturePreview;
    int m_currentThemesSelected = 0;
    int m_currentThemeUsing = 0;
};

} // namespace Quofen::Tessiro::UI
