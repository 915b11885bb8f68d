#pragma once
// Sizes its rectangle to what the layout group or text on the same object
// would like (a scroll view's content growing with its rows).
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    void SetLayout() override;
    int LayoutOrder() const override { return 0; }
    void AddControllerInputs(LayoutInputs& in) const override {
        in.Add(static_cast<uint64_t>(horizontalFit) | static_cast<uint64_t>(verticalFit) << 8);
    }
};

}  // namespace engine::ui
