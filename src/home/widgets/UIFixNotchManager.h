#pragma once
// Knows how far the display cut-out reaches into the canvas, and moves
// popups and content below it. One per process.
#include "engine/core/Object.h"
#include "framework/core/SingletonMono.h"

namespace engine::ui {
class RectTransform;
}

namespace Quofen::Orsolin::UI {

class UIFixNotchManager : public SingletonMono<UIFixNotchManager> {
public:
    static constexpr const char* TYPE_NAME = "UIFixNotchManager";

    engine::Ref<engine::ui::RectTransform> m_canvas;    // the canvas rectangle
    engine::Ref<engine::ui::RectTransform> m_safeRect;  // laid out by the safe-area panel

    void Start() override;

    // The inset in canvas units.
    float SafeAreaTop() const { return m_safeAreaTop; }
    void SetSafeAreaTop(float inset) { m_safeAreaTop = inset; }
    float RectHeightSafe(float height) const { return height - m_safeAreaTop; }
    // Either rectangle may be absent.
    void FixPopUp(engine::ui::RectTransform* popupRect, engine::ui::RectTransform* content) const;

private:
    float m_safeAreaTop = 0;
};

}  // namespace Quofen::Orsolin::UI
