/*
 * Converts between world units and screen pixels for an orthographic view. Both directions scale
 * by pixelsPerUnit around the screen centre, which corresponds to the camera's position, so they
 * undo each other in x and y. The camera's rotation plays no part.
 */
#include "engine/render/Camera.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

Camera::Camera() = default;
Camera::~Camera() = default;

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    // A minimised window reports a zero height; never hand out a zero scale.
    float h = static_cast<float>(Screen::height());
    // With orthographicSize 5 and a height of 1000, this gives 1000 / 10 = 100 pixels per unit.
    // ScreenToWorldPoint divides by the result, so it must not be zero.
    return orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1;
}

float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / h : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    return {c.x + (s.x - Screen::width() / 2.0f) / ppu, c.y + (s.y - Screen::height() / 2.0f) / ppu, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + Screen::width() / 2.0f, (w.y - c.y) * ppu + Screen::height() / 2.0f, w.z - c.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 s = WorldToScreenPoint(w);
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    // The screen centre maps to 0.5 on both axes.
    return {W > 0 ? s.x / W : 0, H > 0 ? s.y / H : 0, s.z};
}

}  // namespace engine
