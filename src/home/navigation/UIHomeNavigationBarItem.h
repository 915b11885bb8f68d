#pragma once
// One item of the home navigation bar: a button with the page's icon and a
// caption that shows only while the item is active.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "home/tabs/HomeTab.h"

namespace engine::ui {
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIMenuHomeController;

class UIHomeNavigationBarItem : public engine::Behaviour {
public:
    static constexpr engine::Vector2 SIZE_TEXT_ACTIVE{0, 80};
    static constexpr engine::Vector2 SIZE_ICON_ACTIVE{1.42f, 1.42f};
    static constexpr engine::Vector2 ICON_POSITION_ACTIVE{0, 65};

    engine::ui::RectTransform* m_rectButton = nullptr;
    engine::ui::RectTransform* m_objIcon = nullptr;
    engine::ui::RectTransform* m_txtMask = nullptr;
    engine::ui::Image* imgTabIcon = nullptr;
    engine::ui::Text* txtTabName = nullptr;
    engine::ui::RectTransform* m_rectBg = nullptr;
    UIMenuHomeController* homeController = nullptr;
    HomeTab tab = HomeTab::Home;

    void Setup(UIMenuHomeController* controller, HomeTab itemTab, const std::string& iconPath,
               const std::string& caption, engine::ui::RectTransform* background);
    // The looks at once (time 0) or tweened over `time`.
    void SetActiveLook(engine::Vector2 selectedSize, float time);
    void SetInactiveLook(engine::Vector2 normalSize, float time);
    void OnClickTab();

    bool IsActiveLook() const { return m_active; }

private:
    void Apply(engine::Vector2 size, engine::Vector2 maskSize, float iconScale, float iconY, float time);
    bool m_active = false;
};

}  // namespace Quofen::Tessiro::UI
