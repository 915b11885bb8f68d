#pragma once
// An on/off control: a click flips isOn and shows or hides its checkmark
// graphic. Toggles in one ToggleGroup act as radio buttons.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Ref<Toggle>> m_toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return m_group.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    bool m_pressedByUser = false;
};

}  // namespace engine::ui
