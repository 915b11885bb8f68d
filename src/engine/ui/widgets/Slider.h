#pragma once
// A value between minValue and maxValue set by pressing or dragging along
// the slider; the fill rectangle grows to it and the handle follows it.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() { pressedScale = 1; }
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    float m_value = 0;
};

}  // namespace engine::ui
