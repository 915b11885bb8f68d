#pragma once
// Children in a row or a column, `spacing` apart. Along the line each child
// takes its preferred size (controlled) or keeps its own, and shares spare
// room by its flexible weight, or evenly when forced to expand; across the
// line it fills the room when forced, else keeps its size, aligned by
// childAlignment.
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInput() override;
    void SetLayout() override;

    void AddControllerInputs(LayoutInputs& in) const override {
        LayoutGroup::AddControllerInputs(in);
        in.Add(spacing);
        in.Add(static_cast<uint64_t>(childControlWidth | childControlHeight << 1 | childForceExpandWidth << 2 |
                                     childForceExpandHeight << 3 | reverseArrangement << 4 | m_vertical << 5));
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
