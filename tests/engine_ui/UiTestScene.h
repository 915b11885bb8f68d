/*
 * Sets up the scene that UI tests build on: a harness of a chosen screen size, a scaled canvas as
 * the root, and helpers that hang rectangles and images under it. Tests add their elements, step
 * the harness and then read rectangles or pixels.
 */
#pragma once
// A harness with one scaled canvas, and small builders for test screens.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::testing::Harness::Options Screen(int w, int h, bool render = true) {
    engine::testing::Harness::Options o;
    o.width = w;
    o.height = h;
    o.render = render;
    return o;
}

struct UiScene {
    // render: draw frames offscreen (only tests that read pixels need it).
    explicit UiScene(int w = 540, int h = 960, float match = 0, bool render = false) : harness(Screen(w, h, render)) {
        auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
        canvas = go->AddComponent<engine::ui::Canvas>();
        scaler = go->AddComponent<engine::ui::CanvasScaler>();
        // 0 follows the screen's width and 1 its height; values between blend the two. The default
        // 540 x 960 at 0 gives scale 0.5.
        scaler->matchWidthOrHeight = match;
        root = go->transformAs<engine::ui::RectTransform>();
    }
    engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr) {
        // Without a parent the new object goes directly under the canvas.
        auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent ? parent : root);
        return go->transformAs<engine::ui::RectTransform>();
    }
    engine::ui::Image* Box(const std::string& name, engine::Vector2 anchoredPos, engine::Vector2 size,
                           engine::Transform* parent = nullptr) {
        auto* rt = Rect(name, parent);
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(anchoredPos);
        return rt->gameObject()->AddComponent<engine::ui::Image>();
    }
    // Built before the constructor's body runs, so the canvas is created with the harness already
    // there. The pointers below are plain references that this struct does not delete.
    engine::testing::Harness harness;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::CanvasScaler* scaler = nullptr;
    engine::ui::RectTransform* root = nullptr;
};

}  // namespace uitest
