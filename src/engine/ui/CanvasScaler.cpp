/*
 * Works out a canvas's scaleFactor from the screen size or a fixed value and writes it to the root
 * canvas on the same object, whose Layout calls Handle before sizing itself.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScale(Vector2 screen, Vector2 ref, float match) {
    auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(screen.x) || !usable(screen.y) || !usable(ref.x) || !usable(ref.y)) return 0;
    float m = std::isfinite(match) ? Mathf::Clamp01(match) : 0;
    float a = std::log2(screen.x / ref.x);
    float b = std::log2(screen.y / ref.y);
    // A 2160x1920 screen against 1080x1920 gives a = 1 and b = 0; match 0.5 blends them to 0.5, a
    // scale of about 1.41.
    return std::exp2(a + (b - a) * m);
}

void CanvasScaler::OnEnable() {
    // Goes through Layout, not Handle alone, so the rectangle is resized along with the scale.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->Layout();
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (std::isfinite(scaleFactor) && scaleFactor > 0) canvas->scaleFactor = scaleFactor;
        return;
    }
    float s = ComputeScale({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                           referenceResolution, matchWidthOrHeight);
    if (s > 0) canvas->scaleFactor = s;
}

}  // namespace engine::ui
