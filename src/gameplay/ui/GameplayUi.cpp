/*
 * Creates a text through the UI factory, places it by anchor, offset and box, and takes it out of
 * raycasts.
 */
#include "gameplay/ui/GameplayUi.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Quofen::Brevani {

engine::ui::Text* GameplayUi::Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                                    engine::Color color, engine::Vector2 anchor, engine::Vector2 at,
                                    engine::Vector2 box, engine::ui::FontStyle style, engine::ui::TextAnchor align,
                                    bool outline) {
    engine::ui::Text* t = engine::ui::UiFactory::CreateText(name, parent, text, size, color, style, align, box);
    t->rectTransform()->Place(anchor, at, box);
    t->raycastTarget = false;
    // The outline colour is only a default, since a caller can set another on the returned text,
    // as BuildScore does.
    if (outline) {
        t->outlineWidth = 3;
        t->outlineColor = engine::Color::Hex(0x22223B, 0.85f);
    }
    return t;
}

} // namespace Quofen::Brevani
