#pragma once
// What one rendered frame is: the camera's background, the world sprites in
// sorting order (then depth), then the overlays (UI canvases) in their order.
#include <functional>

#include "engine/core/Object.h"

namespace engine {

class Renderer;

class RenderSystem {
public:
    static void DrawFrame(Renderer& renderer);
    // owner: the overlay goes when its owner is destroyed.
    static int AddOverlay(const Object* owner, int order, std::function<void(Renderer&)> draw);
    static void RemoveOverlay(int id);
};

}  // namespace engine
