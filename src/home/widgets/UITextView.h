#pragma once
// A caption with an optional outline, set from code in one call.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Quofen::Tessiro::UI {

class UITextView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> m_txt;
    // The outlined text, when the caption has an outline.
    engine::Ref<engine::ui::Text> m_outline;

    void Text(const std::string& text);
    void TextColor(engine::Color color);
    void OutlineColor(engine::Color color);
    void Setup(const std::string& text, engine::Color textColor, engine::Color outlineColor);
};

}  // namespace Quofen::Tessiro::UI
