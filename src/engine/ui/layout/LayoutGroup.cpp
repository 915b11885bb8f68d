/*
 * Supplies what the layout groups share: choosing the children that take part, reading the sizes
 * they ask for from their ILayoutElement components, and writing the computed rectangles back. A
 * derived group lists its children, measures them, then hands each to PlaceChild. Positions are
 * counted down from the top left until PlaceChild converts them.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->transformAs<RectTransform>();
        if (!rt) continue;
        bool ignored = false;
        for (auto& c : child->components())
            if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && e->LayoutIgnored()) ignored = true;
        if (!ignored) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildPreferred(RectTransform* child, int axis) {
    float best = -1;
    for (auto& c : child->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        Vector2 p = e->LayoutPreferredSize();
        float v = axis == 0 ? p.x : p.y;
        // An explicit LayoutElement wins over what a text or group measures.
        if (v >= 0 && dynamic_cast<LayoutElement*>(c.get())) return v;
        if (v >= 0) best = std::max(best, v);
    }
    if (best >= 0) return best;
    Vector2 s = child->size();
    return axis == 0 ? s.x : s.y;
}

float LayoutGroup::ChildFlexible(RectTransform* child, int axis) {
    // Starting at 0 turns an unset weight of -1 into no weight, so it cannot reduce a group's
    // total.
    float f = 0;
    for (auto& c : child->gameObject()->components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            Vector2 v = e->LayoutFlexibleSize();
            f = std::max(f, axis == 0 ? v.x : v.y);
        }
    return f;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float w, float h) {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    // The anchor is the parent's top-left corner and y points up, hence the minus signs. For y =
    // 20, h = 40 and pivot.y = 0.5 the pivot lands at -20 - 20 = -40.
    child->SetAnchoredPosition({x + w * child->pivot.x, -y - h * (1 - child->pivot.y)});
}

float LayoutGroup::AlignmentFraction(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Relies on TextAnchor running in rows of three from the top left: value 5 gives column 2 and
    // row 1, so fractions 1 and 0.5.
    int v = axis == 0 ? a % 3 : a / 3;
    return v * 0.5f;
}

}  // namespace engine::ui
