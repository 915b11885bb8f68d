#pragma once
// A sprite (or a plain colour) drawn over its rectangle: whole, nine-sliced
// by the sprite's borders, or partly filled (horizontal, vertical, radial).
// A sliced sprite that is Filled grows instead of being cut, so a pill bar
// keeps its round ends. A second sprite with a blend factor cross-fades over the first (the image
// blender of the home screen's themes).
#include <memory>
#include <string>

#include "engine/render/SlicedImageCache.h"
#include "engine/ui/Graphic.h"

namespace engine {
struct Sprite;
class Texture;
}  // namespace engine

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    // Sprite pixels per canvas unit are sprite.pixelsPerUnit / 100 times this.
    float pixelsPerUnitMultiplier = 1;

    std::shared_ptr<Sprite> blendSprite;
    float blendFactor = 0;

    // Loads a sprite by resource path (code-made art included); false when missing.
    bool SetSprite(const std::string& path);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // Slicing borders of the sprite in canvas units.
    float SpritePixelsPerUnit() const;

    void Draw(const DrawContext& ctx) override;
    Vector2 PreferredSize() const override;

private:
    void DrawSprite(const DrawContext& ctx, const ScreenMap& map, const std::shared_ptr<Sprite>& sp, Color tint);
    void DrawSliced(const DrawContext& ctx, const ScreenMap& map, Sprite& sp, Texture& tex, Color tint, Rect r);
    Texture& RadialTexture(Sprite* sp);

    struct Slice {
        Rect local, src;
    };
    bool DrawSlicedImage(const DrawContext& ctx, const ScreenMap& map, Texture& tex, Color tint, const Slice* slices,
                         int count);
    SlicedImageCache m_slicedImage;
    SlicedImageCache m_slicedBlendImage;
    bool m_drawingBlend = false;
    std::shared_ptr<Texture> m_radial;
    float m_radialAmount = -1;
    const void* m_radialSource = nullptr;
    int m_radialOrigin = -1;
    bool m_radialClockwise = true;
};

}  // namespace engine::ui
