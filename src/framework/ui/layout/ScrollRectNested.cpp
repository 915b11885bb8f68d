/*
 * Chooses one receiver for a whole drag. OnBeginDrag sets routeToParent, OnDrag and OnEndDrag
 * follow it, so a gesture that changes direction midway stays with the list that got its start.
 */
#include "framework/ui/layout/ScrollRectNested.h"

#include <cmath>

namespace Quofen {

void ScrollRectNested::OnInitializePotentialDrag(engine::ui::PointerEventData& e) {
    // Both lists are prepared, since the direction is not known yet.
    if (engine::ui::ScrollRect* parent = parentScrollRect.Get()) parent->OnInitializePotentialDrag(e);
    ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollRectNested::OnBeginDrag(engine::ui::PointerEventData& e) {
    // The movement so far decides; the first step alone may be tiny.
    engine::Vector2 move = e.position - e.pressPosition;
    if (move.x == 0 && move.y == 0) move = e.delta;
    const float dx = std::fabs(move.x), dy = std::fabs(move.y);
    // In a vertical list a move of (30, 10) goes to the parent and (10, 30) stays here, as does a
    // tie.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dy > dx);
    if (routeToParent) {
        if (engine::ui::ScrollRect* parent = parentScrollRect.Get()) parent->OnBeginDrag(e);
    } else {
        ScrollRect::OnBeginDrag(e);
    }
}

void ScrollRectNested::OnDrag(engine::ui::PointerEventData& e) {
    if (routeToParent) {
        if (engine::ui::ScrollRect* parent = parentScrollRect.Get()) parent->OnDrag(e);
    } else {
        ScrollRect::OnDrag(e);
    }
}

void ScrollRectNested::OnEndDrag(engine::ui::PointerEventData& e) {
    if (routeToParent) {
        if (engine::ui::ScrollRect* parent = parentScrollRect.Get()) parent->OnEndDrag(e);
    } else {
        ScrollRect::OnEndDrag(e);
    }
    // Cleared last, because the branch above still needs it.
    routeToParent = false;
}

}  // namespace Quofen
