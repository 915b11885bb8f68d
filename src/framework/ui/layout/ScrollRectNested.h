#pragma once
// A scroll list inside another that scrolls the other way (a vertical list
// in a horizontal pager): a drag mostly across this list's direction goes to
// the parent list instead.
#include "engine/core/Object.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Quofen {

class ScrollRectNested : public engine::ui::ScrollRect {
public:
    engine::Ref<engine::ui::ScrollRect> parentScrollRect;
    bool routeToParent = false;

    void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

}  // namespace Quofen
