#pragma once
// Scales a canvas to the screen: at the reference resolution one canvas unit
// is one pixel; elsewhere the scale blends the width and height ratios on a
// logarithmic scale by matchWidthOrHeight (0 = match width, 1 = height).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    // The scale for a screen; nullopt-like 0 when the screen has no size
    // (a minimised window reports 0), so callers keep their last scale.
    static float ComputeScale(Vector2 screen, Vector2 reference, float match);
    // Applies the scale to the canvas on this object.
    void Handle();
    void OnEnable() override;
};

}  // namespace engine::ui
