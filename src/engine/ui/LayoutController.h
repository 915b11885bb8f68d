#pragma once
// What the canvas's layout pass calls: first, from the leaves up, each
// controller works out the size it would like; then, from the root down, it
// places its rectangle or its children.
#include "engine/core/Math.h"

namespace engine::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void CalculateLayoutInput() {}
    virtual void SetLayout() {}
    // Lower runs first on the same object (a size fitter before the group it sizes).
    virtual int LayoutOrder() const { return 1; }
};

// Sizes a layout group asks its children about; negative: no preference.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual Vector2 LayoutPreferredSize() const = 0;
    virtual Vector2 LayoutFlexibleSize() const { return {0, 0}; }
    virtual Vector2 LayoutMinSize() const { return {0, 0}; }
    virtual bool LayoutIgnored() const { return false; }
};

}  // namespace engine::ui
