#pragma once
// What the canvas's layout pass calls: first, from the leaves up, each
// controller works out the size it would like; then, from the root down, it
// places its rectangle or its children.
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// Everything a canvas's layout could come out differently for, as numbers:
// a canvas lays itself out again only when they differ from the last time.
struct LayoutInputs {
    std::vector<uint64_t> values;
    void Add(uint64_t v) { values.push_back(v); }
    void Add(float v) { values.push_back(std::bit_cast<uint32_t>(v)); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const void* p) { values.push_back(reinterpret_cast<uintptr_t>(p)); }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void CalculateLayoutInput() {}
    virtual void SetLayout() {}
    // Lower runs first on the same object (a size fitter before the group it sizes).
    virtual int LayoutOrder() const { return 1; }
    // Its own settings that change how it lays out.
    virtual void AddControllerInputs(LayoutInputs&) const {}
};

// Sizes a layout group asks its children about; negative: no preference.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual Vector2 LayoutPreferredSize() const = 0;
    virtual Vector2 LayoutFlexibleSize() const { return {0, 0}; }
    virtual Vector2 LayoutMinSize() const { return {0, 0}; }
    virtual bool LayoutIgnored() const { return false; }
    // What the sizes above depend on; by default the sizes themselves.
    virtual void AddElementInputs(LayoutInputs& in) const {
        in.Add(LayoutPreferredSize());
        in.Add(LayoutFlexibleSize());
        in.Add(LayoutMinSize());
        in.Add(static_cast<uint64_t>(LayoutIgnored()));
    }
};

}  // namespace engine::ui
