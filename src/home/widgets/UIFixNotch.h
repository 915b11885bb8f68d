#pragma once
// Placed on a popup template: keeps it out of the display cut-out.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Quofen::Orsolin::UI {

class UIFixNotch : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> m_popupRect;
    engine::Ref<engine::ui::RectTransform> m_content;

    // Nothing to do in a scene without the notch manager.
    void Start() override;
};

}  // namespace Quofen::Orsolin::UI
