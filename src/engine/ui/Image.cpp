/*
 * Draws a sprite or plain colour over the graphic's rectangle, with an optional second sprite
 * faded in on top. Draw culls and decides which sprites to show, DrawSprite picks the path for the
 * image type, and simple or cut fills end in one DrawQuad. Bordered sprites go through DrawSliced,
 * which first tries to paint its pieces as one cached image and otherwise draws them as separate
 * quads. Partial radial fills use a texture whose alpha carries the sweep, kept until the fill
 * settings or the source change.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A failed load still replaces the old sprite with null, and the image then draws as a plain
// colour.
bool Image::SetSprite(const std::string& path) {
    sprite = Resources::LoadSprite(path);
    return sprite != nullptr;
}

float Image::SpritePixelsPerUnit() const {
    float ppu = sprite ? sprite->pixelsPerUnit / 100.0f : 1.0f;
    float s = ppu * pixelsPerUnitMultiplier;
    // Zero, negative and non-finite scales become 1, because callers divide by the result. At a
    // scale of 2, a 40 pixel border takes 20 canvas units.
    return s > 0 && std::isfinite(s) ? s : 1.0f;
}

Vector2 Image::PreferredSize() const {
    // No sprite asks for zero size, unlike the base class, whose negative size means no
    // preference.
    if (!sprite) return {0, 0};
    float s = SpritePixelsPerUnit();
    return {sprite->width / s, sprite->height / s};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        Vector2 p = PreferredSize();
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, p.x);
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, p.y);
    }
}

void Image::Draw(const DrawContext& ctx) {
    Color tint = Tint(ctx);
    if (tint.a <= 0) return;
    ScreenMap map = MapToScreen(ctx);
    // Every kind of image draws inside its rectangle.
    if (RectTransform* rt = rectTransform(); rt && OutOfView(ctx, map, rt->rect())) return;
    // At full blend the main sprite is skipped altogether, so the blend sprite uses the main panel
    // image here.
    if (blendSprite && blendFactor >= 1) {
        DrawSprite(ctx, map, blendSprite, tint);
        return;
    }
    // The main sprite keeps its full alpha under the blend: with tint alpha 0.8 and factor 0.5,
    // the second sprite goes over it at 0.4.
    DrawSprite(ctx, map, sprite, tint);
    if (blendSprite && blendFactor > 0) {
        // The blend sprite keeps its own panel image: the main one's is still
        // to be drawn this frame.
        m_drawingBlend = true;
        DrawSprite(ctx, map, blendSprite, tint.WithAlpha(tint.a * blendFactor));
        m_drawingBlend = false;
    }
}

void Image::DrawSprite(const DrawContext& ctx, const ScreenMap& map, const std::shared_ptr<Sprite>& sp, Color tint) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Texture* tex = sp && sp->texture ? sp->texture.get() : &WhiteTexture();
    // Without a texture the whole white texture is the source, and the sliced paths below are
    // passed over.
    Rect src = sp && sp->texture ? Rect{sp->x, sp->y, sp->width, sp->height}
                                 : Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    if (type == ImageType::Sliced && sp && sp->texture) {
        DrawSliced(ctx, map, *sp, *tex, tint, r);
        return;
    }
    bool hasBorders = sp && sp->texture && (sp->borderLeft + sp->borderRight + sp->borderTop + sp->borderBottom) > 0;
    if (type == ImageType::Filled && hasBorders && fillMethod != FillMethod::Radial360) {
        // A sliced sprite fills by growing (a pill bar keeps its round ends).
        float a = Mathf::Clamp01(std::isfinite(fillAmount) ? fillAmount : 0);
        if (a <= 0) return;
        float s = SpritePixelsPerUnit();
        if (fillMethod == FillMethod::Horizontal) {
            // The bar never gets narrower than its two end borders, unless the rectangle itself
            // is: with borders of 20 and 20 on a width of 200, a fill of 0.1 gives 40, not 20, and
            // 0.5 gives 100.
            float w = std::max((sp->borderLeft + sp->borderRight) / s, r.width * a);
            w = std::min(w, r.width);
            r = fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        } else {
            float h = std::max((sp->borderBottom + sp->borderTop) / s, r.height * a);
            h = std::min(h, r.height);
            r = fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        }
        DrawSliced(ctx, map, *sp, *tex, tint, r);
        return;
    }
    if (preserveAspect && src.width > 0 && src.height > 0 && r.width > 0 && r.height > 0) {
        float aspect = src.width / src.height;
        // A rectangle too wide for the sprite loses width, otherwise height, and the pivot shares
        // out the spare room. A 200x100 sprite in 300x100 draws 200 wide, moved right by 50 at
        // pivot 0.5.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h};
        }
    }
    if (type == ImageType::Filled) {
        float a = Mathf::Clamp01(std::isfinite(fillAmount) ? fillAmount : 0);
        if (a <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) {
                // Rectangle and source are cut by the same share, so the sprite is cropped, not
                // squeezed: at 0.25 both keep their right quarter.
                r = {r.x + r.width * (1 - a), r.y, r.width * a, r.height};
                src = {src.x + src.width * (1 - a), src.y, src.width * a, src.height};
            } else {
                r.width *= a;
                src.width *= a;
            }
        } else if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) {
                r = {r.x, r.y + r.height * (1 - a), r.width, r.height * a};
                // Texture rows run downwards, so the top part is the first rows and src.y stays;
                // filling from the bottom has to move src.y instead.
                src.height *= a;
            } else {
                r.height *= a;
                src = {src.x, src.y + src.height * (1 - a), src.width, src.height * a};
            }
        } else if (a < 1) {
            // Only a partial sweep needs the masked texture; a full one falls through to the plain
            // quad.
            Texture& masked = RadialTexture(sp.get());
            DrawQuad(ctx, map, masked, {0, 0, static_cast<float>(masked.width()), static_cast<float>(masked.height())},
                     r, tint);
            return;
        }
    }
    DrawQuad(ctx, map, *tex, src, r, tint);
}

void Image::DrawSliced(const DrawContext& ctx, const ScreenMap& map, Sprite& sp, Texture& tex, Color tint, Rect r) {
    float s = SpritePixelsPerUnit();
    float L = sp.borderLeft / s, R = sp.borderRight / s, B = sp.borderBottom / s, T = sp.borderTop / s;
    // Borders wider than the rectangle shrink together.
    if (L + R > r.width && L + R > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5; the middle column is
        // then empty and gets skipped below.
        float k = r.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > r.height && B + T > 0) {
        float k = r.height / (B + T);
        B *= k;
        T *= k;
    }
    // Cut lines of the 3x3 grid: local ones use the scaled borders, source ones the borders in
    // texture pixels. Both arrays must keep the same order, as one index picks the cell in each.
    float xs[4] = {r.x, r.x + L, r.xMax() - R, r.xMax()};
    float ys[4] = {r.y, r.y + B, r.yMax() - T, r.yMax()};
    float sxs[4] = {sp.x, sp.x + sp.borderLeft, sp.x + sp.width - sp.borderRight, sp.x + sp.width};
    // Texture rows run top to bottom; local y runs bottom to top.
    float sys[4] = {sp.y + sp.height, sp.y + sp.height - sp.borderBottom, sp.y + sp.borderTop, sp.y};
    Slice slices[9];
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // sys falls as the row index rises, so the next entry is the source's upper edge: row
            // 0 takes the last borderBottom rows.
            Rect src{sxs[col], sys[row + 1], sxs[col + 1] - sxs[col], sys[row] - sys[row + 1]};
            if (local.width <= 0 || local.height <= 0 || src.width <= 0 || src.height <= 0) continue;
            slices[count++] = {local, src};
        }
    // True means the panel is dealt with, even if nothing was visible; false leaves the pieces to
    // be drawn one by one.
    if (DrawSlicedImage(ctx, map, tex, tint, slices, count)) return;
    for (int i = 0; i < count; ++i) DrawQuad(ctx, map, tex, slices[i].src, slices[i].local, tint);
}

// The nine pieces land where DrawQuad would put them (edges on whole pixels),
// but in one image of the panel kept while its size and tint stand.
bool Image::DrawSlicedImage(const DrawContext& ctx, const ScreenMap& map, Texture& tex, Color tint, const Slice* slices,
                            int sliceCount) {
    if (!ctx.renderer || !ctx.renderer->software()) return false;
    if (map.ax.y != 0 || map.ay.x != 0 || map.ax.x <= 0 || map.ay.y <= 0) return false;  // turned or mirrored
    struct Placed {
        Rect src;
        float x0, y0, x1, y1;
    };
    Placed placed[9];
    int count = 0;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (int i = 0; i < sliceCount; ++i) {
        const Rect& local = slices[i].local;
        Vector2 c = map(local.center());
        float w = map.unitsX() * local.width, h = map.unitsY() * local.height;
        if (w < 0.01f || h < 0.01f) continue;
        float x0 = std::round(c.x - w / 2), y0 = std::round(c.y - h / 2);
        float x1 = std::round(c.x - w / 2 + w), y1 = std::round(c.y - h / 2 + h);
        if (x1 <= x0 || y1 <= y0) continue;
        placed[count++] = {slices[i].src, x0, y0, x1, y1};
        left = count == 1 ? x0 : std::min(left, x0);
        bottom = count == 1 ? y0 : std::min(bottom, y0);
        right = count == 1 ? x1 : std::max(right, x1);
        top = count == 1 ? y1 : std::max(top, y1);
    }
    // Every piece was too small to cover a pixel, and DrawQuad would skip them too, so this counts
    // as done.
    if (count == 0) return true;
    // Far outside the screen float positions stop being whole pixels.
    if (std::fabs(left) > 1e6f || std::fabs(bottom) > 1e6f || std::fabs(right) > 1e6f || std::fabs(top) > 1e6f) return false;
    std::vector<SlicedImageCache::Piece> pieces;
    pieces.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Placed& p = placed[i];
        // Positions count from the image's top left with rows downwards: with top at 100, a piece
        // whose upper edge is 90 starts at row 10. A panel moved by whole pixels therefore yields
        // the same pieces.
        pieces.push_back({static_cast<int>(p.src.x), static_cast<int>(p.src.y), static_cast<int>(p.src.width),
                          static_cast<int>(p.src.height), static_cast<int>(p.x0 - left), static_cast<int>(top - p.y1),
                          static_cast<int>(p.x1 - p.x0), static_cast<int>(p.y1 - p.y0)});
    }
    const int width = static_cast<int>(right - left), height = static_cast<int>(top - bottom);
    // The tint goes into the image here, which is why the draw below passes none. Main and blend
    // sprites need separate caches as both are drawn in one frame.
    Texture* image = (m_drawingBlend ? m_slicedBlendImage : m_slicedImage).Get(tex, pieces, width, height, tint);
    if (!image) return false;
    ctx.renderer->DrawTexture(*image, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                              {left, bottom, static_cast<float>(width), static_cast<float>(height)});
    return true;
}

Texture& Image::RadialTexture(Sprite* sp) {
    // Rounding to thousandths lets tiny changes of a moving fill reuse the texture: 0.1232 and
    // 0.1234 both become 0.123.
    float amount = std::round(Mathf::Clamp01(fillAmount) * 1000) / 1000;
    const void* source = sp ? static_cast<const void*>(sp) : static_cast<const void*>(&WhiteTexture());
    if (m_radial && amount == m_radialAmount && source == m_radialSource && fillOrigin == m_radialOrigin &&
        fillClockwise == m_radialClockwise)
        return *m_radial;
    Texture* tex = sp && sp->texture ? sp->texture.get() : nullptr;
    int sx = tex ? static_cast<int>(sp->x) : 0, sy = tex ? static_cast<int>(sp->y) : 0;
    // A missing texture gives a 64x64 white square, which is then stretched over the rectangle.
    int w = tex ? static_cast<int>(sp->width) : 64, h = tex ? static_cast<int>(sp->height) : 64;
    if (!m_radial || m_radial->width() != w || m_radial->height() != h) m_radial = std::make_shared<Texture>(w, h);
    const float startAngles[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};  // bottom, right, top, left (y up)
    float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 2 * Mathf::PI;
    float cx = w / 2.0f, cy = h / 2.0f;
    uint32_t* out = m_radial->pixels();
    const uint32_t* in = tex ? tex->pixels() : nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);  // y up
            float ang = std::atan2(dy, dx) - start;
            if (fillClockwise) ang = -ang;
            // Adding two full turns keeps the value positive, so fmod lands in 0 to 2 pi.
            // Clockwise from the bottom, a pixel straight left has -1.5 pi and becomes 0.5 pi, a
            // quarter of the way round.
            ang = std::fmod(ang + 4 * Mathf::PI, 2 * Mathf::PI);
            // Angle times radius is a distance in pixels along the arc: at radius 20, a pixel 0.01
            // radians inside the sweep's end gets 0.2 + 0.5 = 0.7 cover. The minimum of 1 keeps
            // the centre from losing its scale.
            float radius = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
            // Soft edges a pixel wide at both ends of the sweep.
            float cover = Mathf::Clamp01((sweep - ang) * radius + 0.5f) * Mathf::Clamp01(ang * radius + 0.5f + 1);
            uint32_t px = in ? in[(sy + y) * tex->width() + (sx + x)] : 0xFFFFFFFFu;
            uint8_t* c = reinterpret_cast<uint8_t*>(&px);
            // Only the alpha byte is scaled; the colour bytes stay as they are in the source.
            c[3] = static_cast<uint8_t>(c[3] * cover);
            out[y * w + x] = px;
        }
    // The pixels were written directly through the pointer, so the texture has to be told that
    // they changed.
    m_radial->MarkDirty();
    m_radialAmount = amount;
    m_radialSource = source;
    m_radialOrigin = fillOrigin;
    m_radialClockwise = fillClockwise;
    return *m_radial;
}

}  // namespace engine::ui
