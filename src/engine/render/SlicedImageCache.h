#pragma once
// A sliced sprite drawn once into an image of its own, at one size and one
// tint, so that a panel standing still is one plain blended copy a frame
// instead of nine scaled and tinted ones. For SDL's software renderer, where
// each of those nine costs a scratch image and a slow tinted blend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class SlicedImageCache {
public:
    // One piece: where it comes from in the texture (pixels, rows top down)
    // and where it goes in the panel's image (pixels from its top-left).
    struct Piece {
        int srcX, srcY, srcW, srcH;
        int x, y, w, h;
    };

    // The panel's image, tint applied, for exactly these pieces on a w x h
    // image; null the first time they are asked for (a size in motion is not
    // worth keeping), when the caller draws the pieces itself.
    Texture* Get(Texture& texture, const std::vector<Piece>& pieces, int w, int h, Color tint);

private:
    std::vector<int64_t> m_key;
    std::shared_ptr<Texture> m_image;
};

}  // namespace engine
