/*
 * Passes caption text and colours on to the text objects, skipping an absent one.
 */
#include "home/widgets/UITextView.h"

#include "engine/ui/Text.h"

namespace Quofen::Tessiro::UI {

void UITextView::Text(const std::string& text) {
    if (engine::ui::Text* t = m_txt.Get()) t->SetText(text);
}

void UITextView::TextColor(engine::Color color) {
    if (engine::ui::Text* t = m_txt.Get()) t->color = color;
}

// Acts on m_outline, not m_txt, so a caption without that reference keeps its outline colour
// unchanged.
void UITextView::OutlineColor(engine::Color color) {
    if (engine::ui::Text* t = m_outline.Get()) t->outlineColor = color;
}

void UITextView::Setup(const std::string& text, engine::Color textColor, engine::Color outlineColor) {
    Text(text);
    TextColor(textColor);
    OutlineColor(outlineColor);
}

}  // namespace Quofen::Tessiro::UI
