/*
 * Renders each digit through the text cache and bakes its fill and outline into one new texture.
 * Only the alpha of the rendered surfaces is read, as coverage; the colours come from the caller.
 * Each texture is wrapped whole in a sprite, and the sprites are pushed in digit order so that the
 * index equals the digit.
 */
#include "gameplay/ui/ScoreDigitSprites.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/text/TextCache.h"

namespace Quofen::Brevani {

namespace {

// Pixels outside the texture count as uncovered, which lets Make sample the smaller fill at
// negative offsets inside the outline's border. Pixels are read as four bytes with alpha last.
float CoverageAt(const engine::Texture& texture, int x, int y) {
    if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return 0;
    const SDL_Surface* s = texture.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return static_cast<float>(p[3]) / 255.0f;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> ScoreDigitSprites::Make(int pixelSize, engine::Color fill, int outlinePx,
                                                                     engine::Color outline) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int digit = 0; digit <= 9; ++digit) {
        engine::ui::TextRequest request;
        request.text = std::to_string(digit);
        request.style = engine::ui::FontStyle::Bold;
        request.pixelSize = pixelSize;
        request.outline = outlinePx;
        auto rendered = engine::ui::TextCache::Render(request);
        // One failed digit discards those already made, so a caller gets ten sprites or none.
        if (!rendered || !rendered->fill) return {};
        // The outline adds its width on both sides, so the fill is shifted in by pad.
        const int pad = rendered->outline ? rendered->outlinePx : 0;
        const int w = rendered->width + 2 * pad, h = rendered->height + 2 * pad;
        auto texture = std::make_shared<engine::Texture>(w, h);
        texture->name = "UI/Digits/" + request.text;
        // The fill over its outline, as the label draws them.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float under = rendered->outline ? CoverageAt(*rendered->outline, x, y) * outline.a : 0;
                const float over = CoverageAt(*rendered->fill, x - pad, y - pad) * fill.a;
                const float a = over + under * (1 - over);
                if (a <= 0) {
                    texture->SetPixel(x, y, 0, 0, 0, 0);
                    continue;
                }
                // Dividing by the combined alpha keeps the stored colour unpremultiplied. With
                // opaque colours, half fill over full outline gives a = 0.5 + 1 * 0.5 = 1 and an
                // even mix. The a <= 0 case above avoids dividing by zero.
                auto mix = [&](float f, float o) { return (f * over + o * under * (1 - over)) / a; };
                texture->SetPixel(x, y, Byte(mix(fill.r, outline.r)), Byte(mix(fill.g, outline.g)),
                                  Byte(mix(fill.b, outline.b)), Byte(a));
            }
        }
        texture->MarkDirty();
        auto sprite = engine::Sprite::Whole(texture);
        sprite->name = texture->name;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace Quofen::Brevani
