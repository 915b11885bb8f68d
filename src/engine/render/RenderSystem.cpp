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
    bool owned;
    std::weak_ptr<void> owner;
    std::function<void(Renderer&)> draw;
};
std::vector<Overlay>& Overlays() {
    static std::vector<Overlay> list;
    return list;
}
int g_nextOverlay = 0;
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
        std::vector<SpriteRenderer*> sprites = FindObjectsOfType<SpriteRenderer>();
        std::erase_if(sprites, [](SpriteRenderer* s) { return !s->enabled || s->color.a <= 0; });
        std::stable_sort(sprites.begin(), sprites.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->transform()->position().z > b->transform()->position().z;  // farther first
        });
        float ppu = cam->pixelsPerUnit();
        for (SpriteRenderer* s : sprites) {
            Rect w = s->WorldBounds();
            Vector3 bottomLeft = cam->WorldToScreenPoint(Vector3(w.x, w.y, 0));
            Rect dst{bottomLeft.x, bottomLeft.y, w.width * ppu, w.height * ppu};
            if (dst.xMax() < 0 || dst.yMax() < 0 || dst.x > r.width() || dst.y > r.height()) continue;
            float angle = s->transform()->rotation();
            if (s->sprite && s->sprite->texture) {
                Sprite& sp = *s->sprite;
                r.DrawTexture(*sp.texture, {sp.x, sp.y, sp.width, sp.height}, dst, s->color, angle, s->flipX, s->flipY);
            } else {
                r.FillRect(dst, s->color);
            }
        }
    }

    auto& overlays = Overlays();
    std::erase_if(overlays, [](const Overlay& o) { return o.owned && o.owner.expired(); });
    auto sorted = overlays;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    for (auto& o : sorted) {
        r.SetClip(std::nullopt);
        o.draw(r);
    }
    r.SetClip(std::nullopt);
}

}  // namespace engine
