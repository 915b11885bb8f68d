#pragma once
// Children in a grid of equal cells, filled row by row (or column by
// column), as many per row as fit or a fixed count.
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void AddControllerInputs(LayoutInputs& in) const override {
        LayoutGroup::AddControllerInputs(in);
        in.Add(cellSize);
        in.Add(spacing);
        in.Add(static_cast<uint64_t>(startAxis) | static_cast<uint64_t>(constraint) << 8 |
               static_cast<uint64_t>(static_cast<uint32_t>(constraintCount)) << 16);
    }

    void CalculateLayoutInput() override;
    void SetLayout() override;
    // Columns and rows for n children in the current width/height.
    void GridShape(int n, int& columns, int& rows) const;
};

}  // namespace engine::ui
