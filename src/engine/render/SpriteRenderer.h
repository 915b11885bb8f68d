#pragma once
// Draws a sprite (or, without one, a solid rectangle of `size`) at its
// object's position in the world.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sized, Sliced };

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool enabled = true;
    bool flipX = false, flipY = false;
    // Sized: drawn at `size` world units whatever the sprite's own size.
    // Sliced: the same, but the sprite's borders keep their size, so rounded
    // corners stay round on a tall tile.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};

    // World-space size before the transform's scale.
    Vector2 LocalSize() const;
    Rect WorldBounds() const;
};

}  // namespace engine
