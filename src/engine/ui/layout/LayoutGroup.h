#pragma once
// Base of the layout groups: places the active children of its object
// inside its rectangle less the padding, and reports the size it would like
// (for a ContentSizeFitter or an enclosing group).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour, public ILayoutController, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    Vector2 LayoutPreferredSize() const override { return m_preferred; }
    Vector2 LayoutMinSize() const override { return m_preferred; }

    // What a child asks for on an axis (0 x, 1 y): a LayoutElement's value,
    // else its own layout or text, else its current size.
    static float ChildPreferred(RectTransform* child, int axis);
    static float ChildFlexible(RectTransform* child, int axis);

    void AddControllerInputs(LayoutInputs& in) const override {
        in.Add(Vector2{padding.left, padding.right});
        in.Add(Vector2{padding.top, padding.bottom});
        in.Add(static_cast<uint64_t>(childAlignment));
    }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const;
    // Puts a child at (x, y) from the top-left inner corner, size w x h.
    static void PlaceChild(RectTransform* child, float x, float y, float w, float h);
    // 0, 0.5 or 1 along an axis for childAlignment (y: 0 = top).
    float AlignmentFraction(int axis) const;
    Vector2 m_preferred;
};

}  // namespace engine::ui
