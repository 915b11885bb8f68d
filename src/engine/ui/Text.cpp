/*
 * Measures and draws a label through TextCache, working in screen pixels and dividing results by
 * the scale to return to canvas units. A best-fit search picks the font size when enabled and
 * remembers its last answer. Draw builds one request, cuts the line count if truncating, then
 * places the rendered textures by alignment. Measuring takes its scale from the canvas, while
 * drawing takes it from the draw context.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextCache.h"

namespace engine::ui {

namespace {
// A scale of zero or worse (a canvas not yet laid out) measures as 1.
float UsableScale(float s) { return s > 0 && std::isfinite(s) ? s : 1; }
}  // namespace

float Text::PixelScale() const {
    Canvas* c = canvas();
    return UsableScale(c ? c->pixelsPerCanvasUnit() : 1);
}

// The alignment enum runs in rows of three, so the remainder is the column and the quotient the
// row: MiddleRight is 5, giving column 2 and row 1. Reordering the enum breaks both.
int Text::HAlign() const { return static_cast<int>(alignment) % 3; }

int Text::EffectiveFontSize() const { return resizeTextForBestFit ? EffectiveFontSize(PixelScale()) : fontSize; }

int Text::EffectiveFontSize(float s) const {
    if (!resizeTextForBestFit) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    Rect r = rt->rect();
    // Keeps the range valid: a minimum of 30 with a maximum of 20 searches only 30.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // The key must hold whatever can change the fit. A new setting that affects measuring has to
    // be added here, or a stale size is returned.
    std::string key = text + "|" + std::to_string(static_cast<int>(fontStyle)) + "|" + std::to_string(r.width) + "|" +
                      std::to_string(r.height) + "|" + std::to_string(s) + "|" + std::to_string(lo) + "|" +
                      std::to_string(hi) + "|" + std::to_string(lineSpacing) + "|" +
                      std::to_string(static_cast<int>(horizontalOverflow));
    if (key == m_fitKey) return m_fitSize;
    // Largest size whose wrapped block fits the rectangle.
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 10 and hi 11, rounding down would test 10
        // forever. From 10 to 40 it tries 25, then 33 if that fits. If nothing fits, the minimum
        // is the result.
        int mid = (lo + hi + 1) / 2;
        TextRequest q{text, fontStyle, static_cast<int>(std::lround(mid * s)), 0,
                      horizontalOverflow == HorizontalWrapMode::Wrap ? r.width * s : 0, HAlign(), lineSpacing, 0};
        TextLayout lay = TextCache::Layout(q);
        // Half a pixel of slack keeps rounding from rejecting a size that just fits.
        bool fits = lay.height <= r.height * s + 0.5f && lay.width <= r.width * s + 0.5f;
        if (fits) lo = mid;
        else hi = mid - 1;
    }
    m_fitKey = std::move(key);
    m_fitSize = lo;
    return lo;
}

void Text::AddElementInputs(LayoutInputs& in) const {
    in.Add(static_cast<uint64_t>(std::hash<std::string>{}(text)));
    in.Add(static_cast<uint64_t>(fontStyle) | static_cast<uint64_t>(alignment) << 8 |
           static_cast<uint64_t>(horizontalOverflow) << 16 | static_cast<uint64_t>(resizeTextForBestFit) << 24);
    // Going through uint32_t stops a negative size from sign-extending over the half that holds
    // the other value.
    in.Add(static_cast<uint64_t>(static_cast<uint32_t>(fontSize)) |
           static_cast<uint64_t>(static_cast<uint32_t>(resizeTextMinSize)) << 32);
    in.Add(static_cast<uint64_t>(static_cast<uint32_t>(resizeTextMaxSize)));
    in.Add(lineSpacing);
}

// Uses fontSize even with best fit on, since the fit depends on the rectangle. At scale 1.5 a size
// of 40 is laid out at 60 pixels, and a width of 300 pixels is reported as 200 units.
float Text::preferredWidth() const {
    float s = PixelScale();
    TextRequest q{text, fontStyle, static_cast<int>(std::lround(fontSize * s)), 0, 0, HAlign(), lineSpacing, 0};
    return TextCache::Layout(q).width / s;
}

float Text::preferredHeight() const {
    float s = PixelScale();
    RectTransform* rt = rectTransform();
    float wrap = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width * s : 0;
    TextRequest q{text, fontStyle, static_cast<int>(std::lround(EffectiveFontSize() * s)), 0, wrap, HAlign(),
                  lineSpacing, 0};
    return TextCache::Layout(q).height / s;
}

void Text::Draw(const DrawContext& ctx) {
    if (text.empty()) return;
    Color tint = Tint(ctx);
    if (tint.a <= 0) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const float s = UsableScale(ctx.pixelsPerCanvasUnit);
    TextRequest q;
    q.text = text;
    q.style = fontStyle;
    q.pixelSize = static_cast<int>(std::lround(EffectiveFontSize(s) * s));
    // A thin outline still gets one pixel: 0.3 units at scale 1 would round to none.
    q.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * s))) : 0;
    // Zero stands for no wrapping, so a rectangle with no width is raised to 1 to keep wrapping
    // on.
    q.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1.0f, r.width * s) : 0;
    q.hAlign = HAlign();
    q.lineSpacing = lineSpacing;
    // Lays out without a line limit first and sets one only on overflow. A 100 pixel height with a
    // 40 pixel line skip leaves 2 lines; at least one is kept however low the rectangle.
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        TextLayout lay = TextCache::Layout(q);
        if (lay.lineSkip > 0 && lay.height > r.height * s + 0.5f)
            q.maxLines = std::max(1, static_cast<int>((r.height * s) / lay.lineSkip));
    }
    auto rendered = TextCache::Render(q);
    if (!rendered || !rendered->fill) return;
    float w = rendered->width / s, h = rendered->height / s;
    int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float x = HAlign() == 0 ? r.x : HAlign() == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    // Y grows upward, so the upper row hangs from yMax.
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    ScreenMap map = MapToScreen(ctx);
    if (rendered->outline) {
        // The outline image extends past the fill by outlinePx on every side, so its quad grows by
        // the same margin. It is drawn first to lie beneath the fill.
        float o = rendered->outlinePx / s;
        Texture& ot = *rendered->outline;
        DrawQuad(ctx, map, ot, {0, 0, static_cast<float>(ot.width()), static_cast<float>(ot.height())},
                 {x - o, y - o, w + 2 * o, h + 2 * o}, outlineColor.WithAlpha(outlineColor.a * ctx.alpha), true);
    }
    Texture& ft = *rendered->fill;
    DrawQuad(ctx, map, ft, {0, 0, static_cast<float>(ft.width()), static_cast<float>(ft.height())}, {x, y, w, h}, tint,
             true);
}

}  // namespace engine::ui
