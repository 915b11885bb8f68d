#pragma once
// A UI canvas: the root of a tree of RectTransforms drawn after the world
// sprites, in sorting order. Screen-space overlay canvases use screen pixels
// as world units; screen-space camera canvases sit on the camera's plane in
// world units (so world (0,0) is the middle of the screen).
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutController.h"

namespace engine {
class Camera;
class Renderer;
class GameObject;
}  // namespace engine

namespace engine::ui {

class RectTransform;
class Graphic;
class Canvas;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// What a graphic needs to draw itself: the renderer, the inherited alpha of
// canvas groups and the clip of the masks above it, and how its points reach
// the screen, resolved once per canvas drawn rather than once per graphic.
struct DrawContext {
    Renderer* renderer = nullptr;
    float alpha = 1;
    std::optional<Rect> clip;  // screen pixels
    // The camera a screen-space-camera canvas projects through; null: world
    // points are screen points.
    const Camera* camera = nullptr;
    float pixelsPerCanvasUnit = 1;

    Vector2 WorldToScreen(Vector3 world) const;
};

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // camera mode; the main camera when empty
    int sortingOrder = 0;
    // A canvas inside another draws with its parent unless it overrides sorting.
    bool overrideSorting = false;
    // Canvas units -> screen pixels. Set by a CanvasScaler, else 1.
    float scaleFactor = 1;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvases that draw on their own (roots and overriding ones).
    bool drawsItself() const { return isRootCanvas() || overrideSorting; }
    int effectiveSortingOrder() const;

    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The camera WorldToScreen projects through; null for an overlay canvas.
    Camera* projectionCamera() const;
    // Screen pixels per local unit of the canvas's own rectangle.
    float pixelsPerCanvasUnit() const;

    // Sizes the root rectangle to the screen, runs the scaler and the layout
    // groups. Done each frame before events and before drawing; the layout
    // groups run only when a rectangle, an active flag, a layout setting or
    // a measured size in the canvas changed.
    void Layout();
    void Draw(Renderer& renderer);

    // Every enabled canvas that draws itself, in draw order (bottom first).
    static std::vector<Canvas*> DrawOrder();
    // Lays out every canvas now (after building a screen in code, before
    // reading positions in the same frame).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    void DrawNode(GameObject* go, DrawContext ctx, bool isRoot);
    LayoutInputs m_layoutInputs;  // as the last layout pass left them
    bool m_layoutSettled = false;
    int m_overlayId = 0;
    int m_registeredOrder = 0;
    uint64_t m_sequence = 0;
};

}  // namespace engine::ui
