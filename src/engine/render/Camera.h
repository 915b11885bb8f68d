#pragma once
// An orthographic camera: orthographicSize is half the view's height in
// world units; the view is centred on the camera's position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    float orthographicSize = 5;
    Color backgroundColor = Color::black();
    int depth = 0;

    // The enabled camera tagged "MainCamera", else the first one made.
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    float pixelsPerUnit() const;
    float aspect() const;
};

}  // namespace engine
