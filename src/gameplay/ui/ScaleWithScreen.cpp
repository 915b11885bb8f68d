/*
 * Derives a local scale from how far the screen's aspect ratio departs from the design ratio;
 * absolute resolution plays no part. Apply reads the screen, passes the stored factor through
 * Compute and writes back both factor and scale. Awake always applies, while OnEnable does so only
 * when checkWhenEnable is set.
 */
#include "gameplay/ui/ScaleWithScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

#include <algorithm>

namespace Quofen::Brevani {

ScaleWithScreen::Result ScaleWithScreen::Compute(ScaleMode mode, float width, float height, float currentFactor) {
    if (width <= 0.0f || height <= 0.0f) return {1.0f, 1.0f, currentFactor};
    // w and h are reciprocals: 1080 x 2400 gives w = 0.45 / 0.5625 = 0.8 and h = 1.25.
    const float w = (width / height) / (DEFAULT_SCREEN_SIZE_X / DEFAULT_SCREEN_SIZE_Y);
    const float h = (height / width) / (DEFAULT_SCREEN_SIZE_Y / DEFAULT_SCREEN_SIZE_X);
    switch (mode) {
    case ScaleMode::None: return {1.0f, 1.0f, currentFactor};
    case ScaleMode::MatchWidth: return {w, w, w};
    case ScaleMode::MatchHeight: return {h, h, h};
    case ScaleMode::KeepWidth: return {1.0f, h, h};
    case ScaleMode::KeepHeight: return {w, 1.0f, w};
    case ScaleMode::MatchWidthAndPortrait: return w <= 1.0f ? Result{w, w, w} : Result{1.0f, 1.0f, w};
    case ScaleMode::MatchWidthAndKeepHeight: return w < 1.0f ? Result{w, w, w} : Result{w, 1.0f, w};
    case ScaleMode::MatchHeightMax1: {
        const float s = std::min(h, 1.0f);
        return {s, s, h};
    }
    }
    return {1.0f, 1.0f, currentFactor};
}

void ScaleWithScreen::Apply() {
    const Result r = Compute(scaleMode, static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height()), scaleFactor);
    scaleFactor = r.factor;
    // The scale is assigned, not multiplied, so repeated calls do not compound.
    transform()->localScale = {r.x, r.y, 1.0f};
}

void ScaleWithScreen::Awake() { Apply(); }

void ScaleWithScreen::OnEnable() {
    if (checkWhenEnable) Apply();
}

} // namespace Quofen::Brevani
