#pragma once
// Overrides the sizes a layout group reads from a child, or takes the child
// out of the layout altogether.
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;  // -1: not set
    float flexibleWidth = -1, flexibleHeight = -1;

    Vector2 LayoutPreferredSize() const override { return {preferredWidth, preferredHeight}; }
    Vector2 LayoutFlexibleSize() const override { return {flexibleWidth, flexibleHeight}; }
    Vector2 LayoutMinSize() const override { return {minWidth, minHeight}; }
    bool LayoutIgnored() const override { return ignoreLayout; }
};

}  // namespace engine::ui
