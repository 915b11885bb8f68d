#pragma once
// Conversions between the canvas, the screen and the world.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasScaler;
}  // namespace engine::ui

namespace Quofen {

class UIExtensions {
public:
    // The canvas scale a match-width-or-height scaler gives on this screen;
    // 0 when the screen has no usable size (callers then skip their sums).
    static float GetScaleFactor(const engine::ui::CanvasScaler* scaler);
    // The target's viewport position (clamped to the screen) in canvas units,
    // centred on the canvas's middle.
    static engine::Vector2 UIToWorldPosition(const engine::ui::Canvas* canvas, const engine::Camera* camera,
                                             const engine::Transform* target);
    // A world position seen by the main camera, placed on the canvas's plane.
    static engine::Vector3 WorldToUISpace(const engine::ui::Canvas* parentCanvas, engine::Vector3 worldPos);
};

}  // namespace Quofen
