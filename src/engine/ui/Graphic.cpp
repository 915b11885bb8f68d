/*
 * Maps a graphic's local rectangle to the screen, draws textured quads through the renderer and
 * tests whether a screen point hits the rectangle. MapToScreen produces the map that OutOfView and
 * DrawQuad both take, so one map can serve an early cull and then several quads. The white texture
 * is shared by all graphics, and DrawQuad recognises it by address to turn a solid rectangle into
 * a plain fill.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Texture& Graphic::WhiteTexture() {
    static std::shared_ptr<Texture> white;
    static uint64_t generation = 0;
    uint64_t now = UiRuntime::Generation();
    // Rebuilt when the UiRuntime generation changes, with the old texture handed to Retire; a
    // reference must not be kept across generations.
    if (!white || generation != now) {
        UiRuntime::Retire(white);
        white = std::make_shared<Texture>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) white->SetPixel(x, y, 255, 255, 255, 255);
        white->name = "UI/white";
        generation = now;
    }
    return *white;
}

Graphic::ScreenMap Graphic::MapToScreen(const DrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    rt->SyncUp();
    auto toScreen = [&](Vector3 local) { return ctx.WorldToScreen(rt->TransformPoint(local)); };
    // Three mapped points fix the whole map: with the origin at (100, 50) and a scale of 2, ax is
    // (2, 0), ay is (0, 2), and local (10, 5) lands on (120, 60).
    Vector2 o = toScreen({0, 0, 0});
    return {o, toScreen({1, 0, 0}) - o, toScreen({0, 1, 0}) - o};
}

bool Graphic::OutOfView(const DrawContext& ctx, const ScreenMap& map, const Rect& local) {
    if (!ctx.renderer) return true;
    // The box around all four corners also covers a turned rectangle, at worst keeping one that is
    // just out of view.
    const Rect drawn = Rect::Bounds({map({local.x, local.y}), map({local.xMax(), local.y}), map({local.x, local.yMax()}),
                                     map({local.xMax(), local.yMax()})});
    Rect view{0, 0, static_cast<float>(ctx.renderer->width()), static_cast<float>(ctx.renderer->height())};
    if (ctx.clip) view = Rect::Intersection(view, *ctx.clip);
    // A pixel of slack: drawing rounds and snaps to whole pixels.
    return drawn.xMax() < view.xMin() - 1 || drawn.xMin() > view.xMax() + 1 || drawn.yMax() < view.yMin() - 1 ||
           drawn.yMin() > view.yMax() + 1;
}

void Graphic::DrawQuad(const DrawContext& ctx, const ScreenMap& map, Texture& texture, const Rect& src,
                       const Rect& local, Color tint, bool snap) {
    if (!ctx.renderer || local.width == 0 || local.height == 0 || tint.a <= 0) return;
    Vector2 c = map(local.center());
    float w = map.unitsX() * local.width;
    float h = map.unitsY() * local.height;
    if (w < 0.01f || h < 0.01f) return;
    float angle = std::atan2(map.ax.y, map.ax.x) * 180.0f / Mathf::PI;
    // A negative cross product means the axes are flipped: ax (-1, 0) with ay (0, 1) gives -1 and
    // an angle of 180.
    bool mirrored = map.ax.x * map.ay.y - map.ax.y * map.ay.x < 0;
    Rect dst{c.x - w / 2, c.y - h / 2, w, h};
    if (std::fabs(angle) < 0.01f) {
        angle = 0;
        if (snap) {
            // Whole-pixel position, exact size: crisp text.
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        } else {
            // Edges on whole pixels, so neighbouring slices meet without a seam.
            float x0 = std::round(dst.x), y0 = std::round(dst.y);
            // The far edge is rounded by itself, not the width: a slice from 0.3 to 10.7 becomes 0
            // to 11, and its neighbour starting at 10.7 also starts at 11.
            float x1 = std::round(dst.x + dst.width), y1 = std::round(dst.y + dst.height);
            if (x1 <= x0 || y1 <= y0) return;
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    // Cull what cannot touch the screen or the clip.
    float reach = std::max(w, h);
    // Half the diagonal is at most about 0.71 of the longer side, so this square holds the quad at
    // any angle.
    Rect bounds{c.x - reach, c.y - reach, reach * 2, reach * 2};
    Rect area = ctx.clip ? *ctx.clip : Rect{0, 0, static_cast<float>(ctx.renderer->width()),
                                            static_cast<float>(ctx.renderer->height())};
    if (bounds.xMax() < area.xMin() || bounds.xMin() > area.xMax() || bounds.yMax() < area.yMin() ||
        bounds.yMin() > area.yMax())
        return;
    // A solid opaque rectangle is a fill: no texture to sample, nothing to blend.
    if (angle == 0 && tint.a >= 1 && &texture == &WhiteTexture()) {
        ctx.renderer->FillRect(dst, tint);
        return;
    }
    ctx.renderer->DrawTexture(texture, src, dst, tint, angle, false, mirrored);
}

bool Graphic::Raycast(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine::ui
