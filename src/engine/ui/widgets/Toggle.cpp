/*
 * Flips a toggle between on and off and keeps a group to one choice. A click or a setter ends in
 * Set, which stores the state, has the group switch the others off, updates the graphic and then
 * raises the event.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : m_toggles)
        if (r.Get() == t) return;
    m_toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references that have gone null.
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (auto& r : m_toggles)
        if (Toggle* t = r.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : m_toggles)
        if (Toggle* t = r.Get(); t && t->isOn()) return t;
    return nullptr;
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so that later choices there no longer switch this toggle.
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = g;
    if (g) {
        g->Register(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) {
        // No change means no event, but the graphic is still brought in line.
        ShowGraphic();
        return;
    }
    ToggleGroup* g = m_group.Get();
    // The last toggle of a group that may not be empty stays on.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this && notify && IsInteractable() && m_pressedByUser) {
        return;
    }
    // Stored before the group is told, so listeners of the toggles going off already see this one
    // on.
    m_isOn = on;
    if (on && g) g->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->gameObject()->SetActive(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Marks a user's click for the check in Set; a group switching a member off goes through
    // SetIsOn and is not held back.
    m_pressedByUser = true;
    Set(!m_isOn, true);
    m_pressedByUser = false;
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
}

}  // namespace engine::ui
