#pragma once
// Clips the drawing of everything below its object to its rectangle, and
// keeps pointers outside that rectangle from reaching what it hides.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectMask : public Behaviour {
public:
    // The clip in screen pixels.
    Rect ScreenRect() const;
    bool Contains(Vector2 screen) const;
};

}  // namespace engine::ui
