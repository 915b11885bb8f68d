/*
 * Maps sizes and points between screen, canvas and world for layout code. Each function checks its
 * pointers first and answers with a neutral value when one is null: 0, a zero vector or the
 * unchanged input.
 */
#include "framework/ui/layout/UIExtensions.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Quofen {

float UIExtensions::GetScaleFactor(const engine::ui::CanvasScaler* scaler) {
    if (!scaler) return 0;
    return engine::ui::CanvasScaler::ComputeScale(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
        scaler->referenceResolution, scaler->matchWidthOrHeight);
}

engine::Vector2 UIExtensions::UIToWorldPosition(const engine::ui::Canvas* canvas, const engine::Camera* camera,
                                                const engine::Transform* target) {
    if (!canvas || !camera || !target) return {};
    const engine::Vector3 vp = camera->WorldToViewportPoint(target->position());
    const engine::Vector2 size = canvas->rectTransform()->size();
    // Clamping puts a target outside the view on the canvas edge. Half the size is then taken off
    // to centre the result: on a 1080 by 1920 canvas, viewport (0.75, 0.5) becomes (270, 0).
    const float x = std::clamp(vp.x, 0.0f, 1.0f), y = std::clamp(vp.y, 0.0f, 1.0f);
    return {x * size.x - size.x * 0.5f, y * size.y - size.y * 0.5f};
}

engine::Vector3 UIExtensions::WorldToUISpace(const engine::ui::Canvas* parentCanvas, engine::Vector3 worldPos) {
    const engine::Camera* cam = engine::Camera::main();
    if (!parentCanvas || !cam) return worldPos;
    // Goes from world to screen pixels, then to the canvas's local plane, then back to world; the
    // original depth is dropped on the way.
    const engine::Vector3 screen = cam->WorldToScreenPoint(worldPos);
    const engine::ui::RectTransform* rt = parentCanvas->rectTransform();
    engine::Vector2 local;
    if (!rt->ScreenPointToLocal({screen.x, screen.y}, local)) return worldPos;
    return rt->TransformPoint({local.x, local.y, 0});
}

}  // namespace Quofen
