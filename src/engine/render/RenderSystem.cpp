/*
 * Builds one frame as a series of Renderer calls: the main camera supplies the clear colour and
 * projects the visible sprites, which are drawn back to front, then the overlay callbacks draw on
 * top. Without a main camera the clear is black and no sprite is drawn, but overlays still run.
 * The overlay list and the last sprite order live in function-local statics shared by all callers
 * without a lock, so calls belong on one thread.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
struct Overlay {
    int id;
    int order;
    // Tells an overlay registered without an owner from one whose owner died: the weak pointer
    // reads as expired in both cases.
    bool owned;
    std::weak_ptr<void> owner;
    std::function<void(Renderer&)> draw;
};
std::vector<Overlay>& Overlays() {
    static std::vector<Overlay> list;
    return list;
}
int g_nextOverlay = 0;

// The draw order of the last frame and what it was sorted from: sprites
// are sorted again only when the set, an order or a depth changed.
struct SpriteKey {
    SpriteRenderer* sprite;
    int order;
    float depth;
    bool operator==(const SpriteKey&) const = default;
};
struct SpriteOrder {
    std::vector<SpriteKey> keys;
    std::vector<SpriteRenderer*> sorted;
};
SpriteOrder& LastSpriteOrder() {
    static SpriteOrder order;
    return order;
}

const std::vector<SpriteRenderer*>& SortedSprites() {
    std::vector<SpriteRenderer*> sprites = FindObjectsOfType<SpriteRenderer>();
    std::erase_if(sprites, [](SpriteRenderer* s) { return !s->enabled || s->color.a <= 0; });
    std::vector<SpriteKey> keys;
    keys.reserve(sprites.size());
    for (SpriteRenderer* s : sprites) keys.push_back({s, s->sortingOrder, s->transform()->position().z});
    SpriteOrder& last = LastSpriteOrder();
    // Equal keys hold the same pointers as the objects just found, so the stored order contains
    // live sprites only.
    if (keys == last.keys) return last.sorted;
    // Indices are sorted instead of the keys, which must stay in found order for the next
    // comparison. Orders {2, 0, 1} give indices {1, 2, 0}; full ties keep the found order.
    std::vector<size_t> index(keys.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&keys](size_t a, size_t b) {
        if (keys[a].order != keys[b].order) return keys[a].order < keys[b].order;
        return keys[a].depth > keys[b].depth;  // farther first
    });
    last.sorted.clear();
    for (size_t i : index) last.sorted.push_back(keys[i].sprite);
    last.keys = std::move(keys);
    return last.sorted;
}

// Nine pieces: corners at their own size (texture pixels times `scale`),
// edges stretched one way, the middle both ways. Borders shrink together
// when the rectangle is smaller than they are.
void DrawSliced(Renderer& r, const Sprite& sp, const Rect& dst, Color tint, float scale) {
    float l = sp.borderLeft * scale, rr = sp.borderRight * scale;
    float b = sp.borderBottom * scale, t = sp.borderTop * scale;
    // Borders of 20 + 20 in a width of 30 give 0.75, so each becomes 15 and the middle column
    // vanishes.
    float fx = (l + rr) > dst.width && (l + rr) > 0 ? dst.width / (l + rr) : 1;
    float fy = (b + t) > dst.height && (b + t) > 0 ? dst.height / (b + t) : 1;
    l *= fx; rr *= fx; b *= fy; t *= fy;
    // Source columns/rows in texture pixels (rows run top to bottom there).
    const float sx[4] = {sp.x, sp.x + sp.borderLeft, sp.x + sp.width - sp.borderRight, sp.x + sp.width};
    const float sy[4] = {sp.y, sp.y + sp.borderTop, sp.y + sp.height - sp.borderBottom, sp.y + sp.height};
    const float dx[4] = {dst.x, dst.x + l, dst.xMax() - rr, dst.xMax()};
    const float dy[4] = {dst.yMax(), dst.yMax() - t, dst.y + b, dst.y};  // screen y up: top row first
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // dy falls from top to bottom, so a row's lower edge is the next entry and its height
            // is the difference taken downwards.
            Rect d{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
            // A zero border or a squeezed-out middle leaves an empty piece. Negative sizes must
            // not get through either: the renderer takes them as mirrored.
            if (src.width <= 0 || src.height <= 0 || d.width <= 0 || d.height <= 0) continue;
            r.DrawTexture(*sp.texture, src, d, tint);
        }
}
}  // namespace

int RenderSystem::AddOverlay(const Object* owner, int order, std::function<void(Renderer&)> draw) {
    Overlays().push_back({++g_nextOverlay, order, owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<void>{},
                          std::move(draw)});
    return g_nextOverlay;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::DrawFrame(Renderer& r) {
    Camera* cam = Camera::main();
    r.SetClip(std::nullopt);
    r.Clear(cam ? cam->backgroundColor : Color::black());

    if (cam) {
        float ppu = cam->pixelsPerUnit();
        for (SpriteRenderer* s : SortedSprites()) {
            Rect w = s->WorldBounds();
            Vector3 bottomLeft = cam->WorldToScreenPoint(Vector3(w.x, w.y, 0));
            Rect dst{bottomLeft.x, bottomLeft.y, w.width * ppu, w.height * ppu};
            if (dst.xMax() < 0 || dst.yMax() < 0 || dst.x > r.width() || dst.y > r.height()) continue;
            float angle = s->transform()->rotation();
            if (s->sprite && s->sprite->texture) {
                Sprite& sp = *s->sprite;
                // Slicing has no rotation, so a turned sprite is stretched whole. The scale turns
                // texture pixels into screen pixels: 50 screen pixels per unit over a sprite's 100
                // is 0.5, and a 20 pixel border is drawn 10 wide.
                if (s->drawMode == SpriteDrawMode::Sliced && angle == 0)
                    DrawSliced(r, sp, dst, s->color, ppu / std::max(1e-6f, sp.pixelsPerUnit));
                else
                    r.DrawTexture(*sp.texture, {sp.x, sp.y, sp.width, sp.height}, dst, s->color, angle, s->flipX,
                                  s->flipY);
            } else {
                r.FillRect(dst, s->color);
            }
        }
    }

    auto& overlays = Overlays();
    // Done before any callback runs, since a callback may use the owner it was registered for.
    std::erase_if(overlays, [](const Overlay& o) { return o.owned && o.owner.expired(); });
    // A copy is walked so that a callback may add or remove overlays without breaking the loop;
    // such changes show from the next frame.
    auto sorted = overlays;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    for (auto& o : sorted) {
        // A clip left behind by one overlay must not cut the next.
        r.SetClip(std::nullopt);
        o.draw(r);
    }
    r.SetClip(std::nullopt);
}

}  // namespace engine
