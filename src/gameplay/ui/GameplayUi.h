#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Transform;
}

namespace Quofen::Brevani {

// Small builders shared by the game and result screens.
class GameplayUi {
public:
    // A placed label that lets presses through; `outline` rings it for
    // reading over the board.
    static engine::ui::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                                   engine::Color color, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 box,
                                   engine::ui::FontStyle style = engine::ui::FontStyle::Bold,
                                   engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter,
                                   bool outline = false);
};

} // namespace Quofen::Brevani
