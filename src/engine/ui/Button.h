#pragma once
// A pressable control: onClick runs when a press is released over it while
// it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (keyboard shortcuts, tests), subject to interactable.
    void Press();
};

}  // namespace engine::ui
