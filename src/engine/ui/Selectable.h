#pragma once
// Base of the controls (button, toggle, slider, input field): interactable
// state (its own flag and the canvas groups above), the pressed look (a
// colour tint on the target graphic and a slight shrink) and the disabled look.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;
class RectTransform;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by state; the graphic on this object when empty
    Color normalColor = Color::white();
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.56f, 0.56f, 0.66f, 0.6f};
    bool tintTransition = true;
    // Scale of the pressed look relative to the resting scale (1 = none).
    float pressedScale = 0.95f;

    RectTransform* rectTransform() const;
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    Graphic* Target() const;
    void ApplyLook();
    bool m_pressed = false;

private:
    Vector3 m_restScale;
    bool m_scaled = false;
    bool m_lookApplied = false;
    Color m_baseColor;
    int m_lastState = -1;
};

}  // namespace engine::ui
