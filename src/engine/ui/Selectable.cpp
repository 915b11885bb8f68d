/*
 * Turns presses and interactability into a control's look. Pointer handlers record the press and
 * shrink the object, then ApplyLook tints the target graphic. LateUpdate runs ApplyLook too,
 * because the interactable flag and the canvas groups can change without any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Selectable::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    // m_scaled keeps a second press from storing the already shrunk scale as the resting one.
    if (pressedScale != 1 && !m_scaled) {
        m_restScale = transform()->localScale;
        transform()->localScale = m_restScale * pressedScale;
        m_scaled = true;
    }
    ApplyLook();
}

// Doesn't ask IsInteractable, so a control disabled in mid-press still gets its scale back.
void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    if (m_scaled) {
        // Only undo our own shrink: a tween that changed the scale meanwhile wins.
        Vector3 pressed = m_restScale * pressedScale;
        if (transform()->localScale == pressed) transform()->localScale = m_restScale;
        m_scaled = false;
    }
    ApplyLook();
}

// Ends a held press here, since the shrink would otherwise outlast the disabling.
void Selectable::OnDisable() {
    if (m_pressed) {
        PointerEventData e;
        OnPointerUp(e);
    }
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::ApplyLook() {
    if (!tintTransition) return;
    Graphic* g = Target();
    if (!g) return;
    // Disabled outranks pressed.
    int state = !IsInteractable() ? 2 : (m_pressed ? 1 : 0);
    if (state == m_lastState) return;
    // The graphic's own colour is the normal look; states multiply it.
    if (!m_lookApplied) {
        m_baseColor = g->color;
        m_lookApplied = true;
    } else if (m_lastState == 0) {
        m_baseColor = g->color;
    }
    Color tint = state == 0 ? normalColor : state == 1 ? pressedColor : disabledColor;
    g->color = m_baseColor * tint;
    m_lastState = state;
}

}  // namespace engine::ui
