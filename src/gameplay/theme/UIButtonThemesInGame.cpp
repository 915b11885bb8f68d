/*
 * Drives one theme tile of the picker: it passes its theme id to a click callback, shows an icon
 * and toggles a selection mark. RegisterTemplate builds the objects and wires the three
 * references, which the other methods test before use. SetUp can be called again to give the same
 * tile another theme.
 */
#include "gameplay/theme/UIButtonThemesInGame.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

namespace Quofen::Brevani {

void UIButtonThemesInGame::SetUp(int themeId, std::function<void(int)> onClick) {
    ThemeID = themeId;
    if (m_button) {
        // Clearing first keeps a tile that is set up twice from also calling its earlier callback.
        m_button->onClick.RemoveAllListeners();
        // The id and the callback are captured by value, so the listener does not depend on later
        // changes to ThemeID.
        m_button->onClick.AddListener([themeId, onClick] {
            if (onClick) onClick(themeId);
        });
    }
}

void UIButtonThemesInGame::SetIcon(const std::string& spritePath) {
    // Stored even without an image, so IconPath reports the last path requested.
    m_iconPath = spritePath;
    if (m_imgIcon) m_imgIcon->sprite = engine::Resources::LoadSprite(spritePath);
}

void UIButtonThemesInGame::SetSelected(bool selected) {
    if (m_objSelected) m_objSelected->SetActive(selected);
}

bool UIButtonThemesInGame::IsSelected() const { return m_objSelected && m_objSelected->activeSelf(); }

void UIButtonThemesInGame::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE_PATH)) return;
    engine::Templates::Register(
        TEMPLATE_PATH,
        [](engine::GameObject* root) {
            using engine::ui::UiFactory;
            auto* rt = root->transformAs<engine::ui::RectTransform>();
            rt->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
            // The mark is 216 wide against the icon's 200 and shares its centre, so it reaches 8
            // units past the icon on each side.
            engine::ui::Image* mark =
                UiFactory::CreateImage("Selected", rt, engine::ui::UiArt::WHITE, engine::ui::UiStyle::GOLD, {216, 216});
            mark->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {216, 216});
            engine::ui::Image* icon = UiFactory::CreateImage("Icon", rt, "", engine::Color::white(), {200, 200});
            icon->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
            auto* button = root->AddComponent<engine::ui::Button>();
            auto* view = root->AddComponent<UIButtonThemesInGame>();
            view->m_button = button;
            view->m_imgIcon = icon;
            view->m_objSelected = mark->gameObject();
            mark->gameObject()->SetActive(false);
        },
        [](const std::string& name, engine::Transform* parent) {
            // The root needs a RectTransform because the build function above fetches its
            // transform as one.
            return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        });
}

} // namespace Quofen::Brevani
