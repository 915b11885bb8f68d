#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Quofen::Brevani {

// A theme button of the in-game picker: the theme's icon (owned or locked)
// and a mark on the theme shown.
class UIButtonThemesInGame : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Ingame/UIButtonThemesInGame";

    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::GameObject> m_objSelected;

    int ThemeID = 0;

    void SetUp(int themeId, std::function<void(int)> onClick);
    void SetIcon(const std::string& spritePath);
    void SetSelected(bool selected);
    bool IsSelected() const;
    const std::string& IconPath() const { return m_iconPath; }

    // The template: a rounded tile with the icon and the mark.
    static void RegisterTemplate();

private:
    std::string m_iconPath;
};

} // namespace Quofen::Brevani
