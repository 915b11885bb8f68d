/*
 * Assembles a simple page from a background, a caption and a panel with a short note, and returns
 * its root. UIHomeTabController::CreatePage calls it when no template gives a page, then sets the
 * root's anchors and size itself and hides it, so the layout here hangs on the root's edges and
 * centre.
 */
#include "home/tabs/HomePlaceholderPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

namespace Quofen::Tessiro::UI {

using engine::ui::UiFactory;
using engine::ui::UiStyle;

engine::ui::RectTransform* HomePlaceholderPage::Build(engine::Transform* parent, const std::string& caption) {
    engine::ui::RectTransform* page = UiFactory::CreateFill("Page_" + caption, parent);
    // The zero size does not matter, because Stretch makes the image follow the page.
    UiFactory::CreateImage("Background", page, engine::ui::UiArt::GRADIENT_HOME, engine::Color::white(), {0, 0})
        ->rectTransform()
        ->Stretch();
    auto* title = UiFactory::CreateText("Caption", page, caption, UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK,
                                        engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter, {900, 100});
    // Tied to the top edge, while the panel below keeps to the centre whatever the page's height.
    title->rectTransform()->Place({0.5f, 1}, {0, -120}, {900, 100});
    auto* panel = UiFactory::CreatePanel("Panel", page, {UiStyle::POPUP_WIDTH, 360}, engine::Color::Hex(0xFFFFFF, 0.08f));
    panel->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 360});
    auto* note = UiFactory::CreateText("Note", panel, "Coming soon", UiStyle::BODY, UiStyle::TEXT_ON_DARK_SECONDARY,
                                       engine::ui::FontStyle::Normal, engine::ui::TextAnchor::MiddleCenter, {800, 80});
    note->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {800, 80});
    return page;
}

}  // namespace Quofen::Tessiro::UI
