#pragma once
// A cell of a recycling list: the root component of a cell template. The
// list sets which data row it shows; the delegate fills it.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectTransform;

class ListCellView : public Behaviour {
public:
    std::string cellIdentifier;  // the template it was made from
    int dataIndex = -1;
    int cellIndex = -1;
    bool active = false;  // shown in the list (not waiting in the pool)

    RectTransform* rectTransform() const;
    // Called by RefreshActiveCellViews, for cells that show live data.
    virtual void RefreshCellView() {}
};

}  // namespace engine::ui
