/*
 * Lays children out in a line, handling rows and columns with the same code by speaking of a main
 * axis (along the line) and a cross axis, where 0 is x and 1 is y. CalculateLayoutInput adds up
 * what the children ask for and stores it in m_preferred. SetLayout works from the rectangle's
 * actual size: it first sizes a slot per child along the line, then places each child within its
 * slot.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput() {
    int main = m_vertical ? 1 : 0, cross = 1 - main;
    auto children = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        along += ChildPreferred(c, main);
        across = std::max(across, ChildPreferred(c, cross));
    }
    // The guard matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    float padMain = m_vertical ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = m_vertical ? padding.left + padding.right : padding.top + padding.bottom;
    m_preferred = m_vertical ? Vector2{across + padCross, along + padMain} : Vector2{along + padMain, across + padCross};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    // This reverses the local list, so the object's own child order is untouched.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Vector2 size = rt->size();
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    int main = m_vertical ? 1 : 0, cross = 1 - main;
    float room = m_vertical ? innerH : innerW;
    float crossRoom = m_vertical ? innerW : innerH;
    bool controlMain = m_vertical ? childControlHeight : childControlWidth;
    bool controlCross = m_vertical ? childControlWidth : childControlHeight;
    bool expandMain = m_vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = m_vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes;
    float total = spacing * static_cast<float>(children.size() - 1), flex = 0;
    for (RectTransform* c : children) {
        Vector2 own = c->size();
        float s = controlMain ? ChildPreferred(c, main) : (main == 0 ? own.x : own.y);
        sizes.push_back(s);
        total += s;
        flex += controlMain ? ChildFlexible(c, main) : 0;
    }
    float spare = room - total;
    // Each child gets a slot; with room to spare the slots grow (by flexible
    // weight, or evenly when forced to expand). A controlled child fills its
    // slot; any other keeps its size inside it.
    std::vector<float> slots = sizes;
    // Flexible weight takes precedence over forced expansion: with spare 90 and weights 1 and 2
    // the slots grow by 30 and 60, and a child of weight 0 gains nothing even if expandMain is
    // set. When the children overflow, spare is negative and the slots stay as they are.
    if (spare > 0 && (flex > 0 || expandMain)) {
        for (size_t i = 0; i < children.size(); ++i) {
            float grow = flex > 0 ? spare * (controlMain ? ChildFlexible(children[i], main) : 0) / flex
                                  : spare / static_cast<float>(children.size());
            slots[i] += grow;
            if (controlMain) sizes[i] = slots[i];
        }
        // The slots now fill the line, so the alignment offset below has to be zero.
        spare = 0;
    }
    float at = spare > 0 ? spare * AlignmentFraction(main) : 0;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vector2 own = c->size();
        float cs = !controlCross ? (cross == 0 ? own.x : own.y)
                                 : (expandCross ? crossRoom : std::min(crossRoom, ChildPreferred(c, cross)));
        float crossAt = (crossRoom - cs) * AlignmentFraction(cross);
        // An uncontrolled child of 50 in a slot of 80 leaves 30, so centre alignment shifts it by
        // 15.
        float mainAt = at + (slots[i] - sizes[i]) * AlignmentFraction(main);
        if (m_vertical) PlaceChild(c, padding.left + crossAt, padding.top + mainAt, cs, sizes[i]);
        else PlaceChild(c, padding.left + mainAt, padding.top + crossAt, sizes[i], cs);
        at += slots[i] + spacing;
    }
}

}  // namespace engine::ui
