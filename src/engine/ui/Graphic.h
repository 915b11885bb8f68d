#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether it
// catches pointer events, and the mapping from its rectangle to the screen.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void SetAlpha(float a) { color.a = a; }

    // Draws with the context's alpha and clip. Called by the canvas.
    virtual void Draw(const DrawContext& ctx) = 0;
    // Whether a screen point falls on this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;
    // The size this graphic would like for layout; negative: no preference.
    virtual Vector2 PreferredSize() const { return {-1, -1}; }

    // A 4x4 white texture for solid colours (rotates and tints like a sprite).
    static Texture& WhiteTexture();

protected:
    // Screen position of local point p = origin + ax * p.x + ay * p.y.
    struct ScreenMap {
        Vector2 origin, ax, ay;
        Vector2 operator()(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
        float unitsX() const { return ax.Magnitude(); }
        float unitsY() const { return ay.Magnitude(); }
    };
    ScreenMap MapToScreen(const DrawContext& ctx) const;
    // Whether the local rectangle lands wholly outside what this frame can
    // show (the target and the masks' clip): a long scrolled list records
    // and caches only the rows in view.
    static bool OutOfView(const DrawContext& ctx, const ScreenMap& map, const Rect& local);
    // Draws src of texture over the local rectangle; snap rounds the screen
    // position to whole pixels (crisp text).
    static void DrawQuad(const DrawContext& ctx, const ScreenMap& map, Texture& texture, const Rect& src,
                         const Rect& local, Color tint, bool snap = false);
    Color Tint(const DrawContext& ctx) const { return color.WithAlpha(color.a * ctx.alpha); }
};

}  // namespace engine::ui
