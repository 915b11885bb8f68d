/*
 * Flattens a sliced panel into one image: Get stretches each piece into a surface, multiplies the
 * tint in and keeps the result. It holds one image at a time, under a key of everything that
 * shapes its pixels. A new key is only recorded; the second call with it draws, and later calls
 * reuse the image until the key changes.
 */
#include "engine/render/SlicedImageCache.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {
int Byte(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Texture* SlicedImageCache::Get(Texture& texture, const std::vector<Piece>& pieces, int w, int h, Color tint) {
    std::vector<int64_t> key = {static_cast<int64_t>(texture.serial()), static_cast<int64_t>(texture.version()),
                                texture.linearFilter ? 1 : 0, w, h, Byte(tint.r), Byte(tint.g), Byte(tint.b),
                                Byte(tint.a)};
    for (const Piece& p : pieces) key.insert(key.end(), {p.srcX, p.srcY, p.srcW, p.srcH, p.x, p.y, p.w, p.h});
    if (key != m_key) {
        m_key = std::move(key);
        m_image.reset();
        return nullptr;
    }
    if (m_image) return m_image.get();
    // Failures from here on store nothing, so the next call with the same key tries again.
    if (w <= 0 || h <= 0 || !texture.surface()) return nullptr;

    auto image = std::make_shared<Texture>(w, h);
    image->linearFilter = false;
    SDL_Surface* target = image->surface();
    SDL_Surface* source = texture.surface();
    if (!target) return nullptr;
    // Each piece is scaled on its own, as drawing it alone would.
    for (const Piece& p : pieces) {
        SDL_Rect from{p.srcX, p.srcY, p.srcW, p.srcH};
        SDL_Rect to{p.x, p.y, p.w, p.h};
        const bool scaled = p.srcW != p.w || p.srcH != p.h;
        const int ok = scaled && texture.linearFilter ? SDL_SoftStretchLinear(source, &from, target, &to)
                                                      : SDL_SoftStretch(source, &from, target, &to);
        if (ok != 0) return nullptr;
    }
    // The tint as SDL's blend applies it: each channel times the tint's.
    const int mod[4] = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(target->pixels) + y * target->pitch;
        // Pixels are four bytes in R, G, B, A order, so x % 4 picks the channel. A byte of 200
        // under a tint of 128 gives 25600 / 255, cut to 100.
        for (int x = 0; x < w * 4; ++x) row[x] = static_cast<uint8_t>(row[x] * mod[x % 4] / 255);
    }
    image->MarkDirty();
    m_image = std::move(image);
    return m_image.get();
}

}  // namespace engine
