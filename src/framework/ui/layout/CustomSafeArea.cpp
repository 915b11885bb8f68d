/*
 * Turns the screen's safe area into anchors on the panel, as fractions of the screen size. Refresh
 * compares the screen with the last values applied and calls ApplySafeArea on a change; the two
 * height getters then work from the fractions kept there.
 */
#include "framework/ui/layout/CustomSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QFLog.h"

namespace Quofen {
namespace {
bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void CustomSafeArea::Awake() {
    Panel = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!Panel) {
        QFLog::LogError("Cannot apply safe area - no RectTransform found on " + gameObject()->name);
        // The whole object goes, not just this component.
        engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

void CustomSafeArea::Refresh() {
    if (!Panel) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const ScreenOrientation orientation = h >= w ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    if (!SameRect(safe, LastSafeArea) || w != LastScreenSize[0] || h != LastScreenSize[1] ||
        orientation != LastOrientation) {
        LastScreenSize[0] = w;
        LastScreenSize[1] = h;
        LastOrientation = orientation;
        ApplySafeArea(safe);
    }
}

void CustomSafeArea::ApplySafeArea(engine::Rect r) {
    // Kept before the overrides below change r, because Refresh compares it with the raw safe
    // area.
    LastSafeArea = r;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    if (w > 0 && h > 0) {
        // The bottom inset is just remembered; the panel's lower anchor stays 0. On a 1080 by 2400
        // screen with y 60 and height 2220, m_minY is 0.025 and the upper anchor is 0.95.
        m_minY = r.y / h;
        const engine::Vector2 anchorMin{r.x / w, 0};
        const engine::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
        // Written so that a not-a-number value fails too.
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
            Panel->anchorMin = anchorMin;
            Panel->anchorMax = anchorMax;
            m_maxY = anchorMax.y;
        }
    }
    if (Logging)
        QFLog::Log("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                   gameObject()->name, r.x, r.y, r.width, r.height, engine::Screen::width(),
                   engine::Screen::height());
}

// The orthographic size is half the view height, hence the 2: size 5 with m_maxY 0.95 gives 0.5.
float CustomSafeArea::GetHeightTopSafeArea(const engine::Camera& cam) const {
    return cam.orthographicSize * (1 - m_maxY) * 2;
}

float CustomSafeArea::GetHeightBottomSafeArea() {
    // Brings m_minY up to date first; 0.025 then gives 48 units.
    Refresh();
    return m_minY * 1920.0f;
}

}  // namespace Quofen
