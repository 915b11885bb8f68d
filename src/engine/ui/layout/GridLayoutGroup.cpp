/*
 * Arranges children in equal cells. GridShape turns a child count into columns and rows, and both
 * the size report and the placement use it, so they follow the same rules. In the flexible case
 * the shape depends on the rectangle's current width, and so does the reported size.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        // Adding columns - 1 rounds the division up: 7 children in 3 columns give (7 + 2) / 3 = 3
        // rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        RectTransform* rt = rectTransform();
        float inner = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
        float step = cellSize.x + spacing.x;
        // A row has one gap fewer than cells, so one spacing is added before dividing: inner 320,
        // cells of 100 and spacing 10 give 330.001 / 110, thus 3 columns. The 0.001 keeps rounding
        // error from losing a cell that just fits.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
        columns = std::min(columns, std::max(1, n));
        rows = (n + columns - 1) / columns;
    }
    columns = std::max(columns, 1);
    rows = std::max(rows, n > 0 ? 1 : 0);
}

void GridLayoutGroup::CalculateLayoutInput() {
    int n = static_cast<int>(LayoutChildren().size()), cols = 0, rows = 0;
    GridShape(n, cols, rows);
    m_preferred = {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
                   padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size()), cols = 0, rows = 0;
    if (n == 0) return;
    GridShape(n, cols, rows);
    Vector2 size = rt->size();
    float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (size.x - padding.left - padding.right - usedW) * AlignmentFraction(0);
    float y0 = padding.top + (size.y - padding.top - padding.bottom - usedH) * AlignmentFraction(1);
    for (int i = 0; i < n; ++i) {
        // With vertical filling and 2 rows, child 3 lands in column 3 / 2 = 1, row 3 % 2 = 1.
        int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        PlaceChild(children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
                   cellSize.y);
    }
}

}  // namespace engine::ui
