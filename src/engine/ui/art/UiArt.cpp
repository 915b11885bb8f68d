/*
 * Turns signed distance functions into white or coloured sprites and hands them to Resources under
 * fixed paths. EnsureRegistered notices a new App by its generation number and passes a maker for
 * each shared path to RegisterPath; when a maker runs, it returns a sprite at once, with a texture
 * whose pixels are filled in by a stored lambda later. Most of those lambdas go through
 * PaintTrueDistance, which skips whole squares of pixels, while soft shapes set their pixels one
 * by one. The state kept between calls is the set of paths already made and the last generation
 * registered.
 */
#include "engine/ui/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiRuntime.h"
#include "engine/ui/art/Sdf.h"

namespace engine::ui {
namespace {

using V = Vector2;

// Clamps before scaling, so out-of-range input ends at 0 or 255 instead of wrapping, and rounds to
// nearest: 0.5 * 255 = 127.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); }

// Names both the texture and the sprite and puts the same slicing border on all four sides. The
// texture must not be null, as it is dereferenced at once.
std::shared_ptr<Sprite> Wrap(std::shared_ptr<Texture> tex, const std::string& name, float border = 0) {
    tex->name = name;
    auto s = Sprite::Whole(tex, 100);
    s->name = name;
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

// Ten points 36 degrees apart, alternating between the outer and inner radius. The first is an
// outer one at 90 degrees, so with y up a tip points straight up.
std::vector<V> Star(float outer, float inner, V c = {0, 0}) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI / 2 + i * Mathf::PI / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<V> HeartOutline() {
    std::vector<V> pts;
    for (int i = 0; i < 72; ++i) {
        float t = i * 2 * Mathf::PI / 72;
        // The exponent is a whole number, so pow accepts a negative sine and keeps its sign; that
        // gives the left half of the heart.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Shifts and scales the curve into icon units. The raw y runs from -17 to about 11.9, so
        // adding 2.5 centres it, and dividing by 17.5 gives about -0.83 to 0.82.
        pts.push_back({x / 17.5f, (y + 2.5f) / 17.5f});
    }
    return pts;
}

// Each tooth gives four points at fixed fractions of its step: up from the inner radius, along the
// outer one, and down again, with the rest of the step as the valley. For 8 teeth the step is 45
// degrees, so the first tooth's top runs from 8.1 to 22.5 degrees and its foot ends at 30.6.
std::vector<V> GearOutline(int teeth, float outer, float inner) {
    std::vector<V> pts;
    for (int i = 0; i < teeth; ++i) {
        float a0 = i * 2 * Mathf::PI / teeth;
        float step = 2 * Mathf::PI / teeth;
        float angles[4] = {a0, a0 + step * 0.18f, a0 + step * 0.5f, a0 + step * 0.68f};
        float radii[4] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k) pts.push_back({radii[k] * std::cos(angles[k]), radii[k] * std::sin(angles[k])});
    }
    return pts;
}

}  // namespace

// It runs once per pixel, so outlines are built once, not per call.
float UiArt::IconDistance(IconGlyph g, V p) {
    // Subtracting a constant from a distance, as many cases do, grows the shape by that much and
    // rounds its outer corners. Sizes must leave room for it: the play tip at 0.8 ends at 0.9.
    switch (g) {
        case IconGlyph::Star: {
            // A five-pointed star reaches further above its centre than below (0.98 against about
            // 0.79), so the centre is lowered by 0.06 to balance it.
            static const std::vector<V> star = Star(0.98f, 0.42f, {0, -0.06f});
            return Sdf::Polygon(p, star) - 0.02f;
        }
        case IconGlyph::Coin: {
            float disc = Sdf::Circle(p, {0, 0}, 0.92f);
            float groove = Sdf::Ring(p, {0, 0}, 0.68f, 0.06f);
            float mark = Sdf::RoundBox(p, {0, 0}, {0.12f, 0.36f}, 0.08f);
            // Groove and mark are cut out rather than shaded, so whatever lies behind the icon
            // shows through them.
            return Sdf::Cut(Sdf::Cut(disc, groove), mark);
        }
        case IconGlyph::Lock: {
            float body = Sdf::RoundBox(p, {0, -0.32f}, {0.7f, 0.55f}, 0.14f);
            // The second term is negative above y = 0.28, so the intersection keeps the upper half
            // of the ring. The legs start at the arc's ends with the same half width and run down
            // into the body, whose top is at 0.23.
            float arc = Sdf::Intersect(Sdf::Ring(p, {0, 0.28f}, 0.42f, 0.12f), -(p.y - 0.28f));
            float legs = Sdf::Union(Sdf::Capsule(p, {-0.42f, 0.28f}, {-0.42f, -0.1f}, 0.12f),
                                    Sdf::Capsule(p, {0.42f, 0.28f}, {0.42f, -0.1f}, 0.12f));
            float hole = Sdf::Union(Sdf::Circle(p, {0, -0.24f}, 0.13f), Sdf::RoundBox(p, {0, -0.46f}, {0.06f, 0.18f}, 0.04f));
            return Sdf::Cut(Sdf::Union(body, Sdf::Union(arc, legs)), hole);
        }
        case IconGlyph::Play: {
            static const std::vector<V> play = {{-0.5f, -0.72f}, {0.8f, 0}, {-0.5f, 0.72f}};
            return Sdf::Polygon(p, play) - 0.1f;
        }
        case IconGlyph::Heart: {
            static const std::vector<V> heart = HeartOutline();
            return Sdf::Polygon(p, heart) - 0.02f;
        }
        case IconGlyph::Gear: {
            static const std::vector<V> gear = GearOutline(8, 0.95f, 0.7f);
            return Sdf::Cut(Sdf::Polygon(p, gear) - 0.03f, Sdf::Circle(p, {0, 0}, 0.3f));
        }
        case IconGlyph::Trophy: {
            // The bowl is the half of the circle below y = 0.3, the mirror of the cut used for the
            // lock's arc. It reaches down to -0.25 and so overlaps the stem, whose top is at
            // -0.18.
            float cup = Sdf::Union(Sdf::RoundBox(p, {0, 0.55f}, {0.55f, 0.33f}, 0.06f),
                                   Sdf::Intersect(Sdf::Circle(p, {0, 0.3f}, 0.55f), p.y - 0.3f));
            float handles = Sdf::Union(Sdf::Ring(p, {-0.58f, 0.45f}, 0.24f, 0.07f), Sdf::Ring(p, {0.58f, 0.45f}, 0.24f, 0.07f));
            float stem = Sdf::RoundBox(p, {0, -0.38f}, {0.1f, 0.2f}, 0.03f);
            float base = Sdf::RoundBox(p, {0, -0.72f}, {0.45f, 0.14f}, 0.06f);
            return Sdf::Union(Sdf::Union(cup, handles), Sdf::Union(stem, base));
        }
        case IconGlyph::Search:
            return Sdf::Union(Sdf::Ring(p, {-0.16f, 0.16f}, 0.5f, 0.13f), Sdf::Capsule(p, {0.24f, -0.24f}, {0.78f, -0.78f}, 0.15f));
        case IconGlyph::Bag: {
            float body = Sdf::RoundBox(p, {0, -0.22f}, {0.76f, 0.64f}, 0.14f);
            float handle = Sdf::Intersect(Sdf::Ring(p, {0, 0.42f}, 0.34f, 0.1f), -(p.y - 0.42f));
            float legs = Sdf::Union(Sdf::Capsule(p, {-0.34f, 0.42f}, {-0.34f, 0.2f}, 0.1f),
                                    Sdf::Capsule(p, {0.34f, 0.42f}, {0.34f, 0.2f}, 0.1f));
            float holes = Sdf::Union(Sdf::Circle(p, {-0.34f, 0.14f}, 0.08f), Sdf::Circle(p, {0.34f, 0.14f}, 0.08f));
            // The holes are cut from the body before the handle is added. Cutting them last would
            // bite into the ends of the legs, which overlap them.
            return Sdf::Union(Sdf::Cut(body, holes), Sdf::Union(handle, legs));
        }
        case IconGlyph::Swords: {
            // Multiplying x by s = -1 mirrors the blade and reverses the order in which its
            // outline turns. Sdf::Polygon takes its sign from edge crossings, so either order
            // works.
            auto bladeOutline = [](float s) {
                return std::vector<V>{{0.62f * s, 0.86f}, {0.86f * s, 0.86f}, {0.86f * s, 0.62f}, {-0.26f * s, -0.46f},
                                      {-0.46f * s, -0.26f}};
            };
            // The order matters: index 0 holds s = 1 and index 1 holds s = -1, which is how the
            // loop below picks its blade.
            static const std::vector<V> blades[2] = {bladeOutline(1.0f), bladeOutline(-1.0f)};
            float d = 1e9f;
            for (float s : {1.0f, -1.0f}) {
                // Blade with a pointed tip, a cross guard, the grip and a round pommel.
                V base{-0.34f * s, -0.34f};
                float blade = Sdf::Polygon(p, blades[s > 0 ? 0 : 1]) - 0.01f;
                d = Sdf::Union(d, blade);
                d = Sdf::Union(d, Sdf::Capsule(p, {-0.66f * s, -0.12f}, {-0.12f * s, -0.66f}, 0.09f));  // guard
                d = Sdf::Union(d, Sdf::Capsule(p, base, {-0.7f * s, -0.7f}, 0.09f));
                d = Sdf::Union(d, Sdf::Circle(p, {-0.8f * s, -0.8f}, 0.13f));
            }
            return d;
        }
        case IconGlyph::House: {
            static const std::vector<V> roofOutline = {{-0.95f, 0.02f}, {0, 0.9f}, {0.95f, 0.02f}};
            float roof = Sdf::Polygon(p, roofOutline) - 0.04f;
            float body = Sdf::RoundBox(p, {0, -0.42f}, {0.64f, 0.5f}, 0.08f);
            float door = Sdf::RoundBox(p, {0, -0.62f}, {0.17f, 0.3f}, 0.06f);
            // Door and body both end at y = -0.92, so the opening reaches the floor.
            return Sdf::Cut(Sdf::Union(roof, body), door);
        }
        case IconGlyph::Check:
            // The two strokes share an end point, and their round caps form the joint there.
            return Sdf::Union(Sdf::Capsule(p, {-0.7f, 0.02f}, {-0.22f, -0.5f}, 0.15f),
                              Sdf::Capsule(p, {-0.22f, -0.5f}, {0.72f, 0.55f}, 0.15f));
        case IconGlyph::Close:
            return Sdf::Union(Sdf::Capsule(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.14f),
                              Sdf::Capsule(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.14f));
        case IconGlyph::Back:
            return Sdf::Union(Sdf::Capsule(p, {0.35f, 0.7f}, {-0.35f, 0}, 0.15f), Sdf::Capsule(p, {-0.35f, 0}, {0.35f, -0.7f}, 0.15f));
        case IconGlyph::Plus:
            return Sdf::Union(Sdf::Capsule(p, {0, -0.72f}, {0, 0.72f}, 0.15f), Sdf::Capsule(p, {-0.72f, 0}, {0.72f, 0}, 0.15f));
        case IconGlyph::Music: {
            float heads = Sdf::Union(Sdf::Circle(p, {-0.52f, -0.55f}, 0.26f), Sdf::Circle(p, {0.5f, -0.4f}, 0.26f));
            float stems = Sdf::Union(Sdf::Capsule(p, {-0.3f, -0.55f}, {-0.3f, 0.62f}, 0.07f), Sdf::Capsule(p, {0.72f, -0.4f}, {0.72f, 0.78f}, 0.07f));
            // The beam's sides lie at x = -0.37 and 0.79, the outer sides of the stems (-0.3 -
            // 0.07 and 0.72 + 0.07), so its ends are flush with them.
            static const std::vector<V> beamOutline = {{-0.37f, 0.5f}, {0.79f, 0.68f}, {0.79f, 0.9f}, {-0.37f, 0.72f}};
            float beam = Sdf::Polygon(p, beamOutline);
            return Sdf::Union(heads, Sdf::Union(stems, beam));
        }
        case IconGlyph::Pause:
            return Sdf::Union(Sdf::RoundBox(p, {-0.35f, 0}, {0.18f, 0.72f}, 0.08f), Sdf::RoundBox(p, {0.35f, 0}, {0.18f, 0.72f}, 0.08f));
        case IconGlyph::Video: {
            float body = Sdf::RoundBox(p, {-0.18f, 0}, {0.62f, 0.5f}, 0.14f);
            static const std::vector<V> lensOutline = {{0.44f, -0.06f}, {0.95f, -0.42f}, {0.95f, 0.42f}, {0.44f, 0.06f}};
            static const std::vector<V> playOutline = {{-0.4f, -0.25f}, {0.08f, 0}, {-0.4f, 0.25f}};
            float lens = Sdf::Polygon(p, lensOutline) - 0.04f;
            float play = Sdf::Polygon(p, playOutline);
            return Sdf::Cut(Sdf::Union(body, lens), play);
        }
        case IconGlyph::Crown: {
            static const std::vector<V> crown = {{-0.85f, -0.45f}, {-0.9f, 0.45f}, {-0.45f, 0.05f}, {0, 0.7f},
                                                 {0.45f, 0.05f},   {0.9f, 0.45f},  {0.85f, -0.45f}};
            // The grown crown ends at y = -0.48 and the band starts at -0.53, which leaves a clear
            // line of 0.05 units, about 3 pixels in a 128 pixel icon.
            return Sdf::Union(Sdf::Polygon(p, crown) - 0.03f, Sdf::RoundBox(p, {0, -0.65f}, {0.85f, 0.12f}, 0.05f));
        }
        case IconGlyph::Gift: {
            float box = Sdf::RoundBox(p, {0, -0.32f}, {0.7f, 0.55f}, 0.08f);
            float lid = Sdf::RoundBox(p, {0, 0.32f}, {0.85f, 0.16f}, 0.06f);
            float ribbon = Sdf::RoundBox(p, {0, -0.1f}, {0.09f, 0.8f}, 0.02f);
            float bows = Sdf::Union(Sdf::Ring(p, {-0.28f, 0.66f}, 0.2f, 0.07f), Sdf::Ring(p, {0.28f, 0.66f}, 0.2f, 0.07f));
            // The ribbon is a gap through box and lid; the bows join afterwards so that it does
            // not cut them.
            return Sdf::Union(Sdf::Cut(Sdf::Union(box, lid), ribbon), bows);
        }
    }
    // Reached by a glyph without a case above. The value is so far outside that nothing gets
    // painted.
    return 1e9f;
}

namespace {

// Straight-alpha "over" of colour at the coverage of a pixel `distancePx`
// from the shape's edge.
void BlendOver(uint32_t& pixel, float distancePx, Color color) {
    float cover = Sdf::Coverage(distancePx);
    if (cover <= 0) return;
    // Writing through bytes fixes the order in memory as red, green, blue, alpha, whatever the
    // byte order of the machine.
    uint8_t* d = reinterpret_cast<uint8_t*>(&pixel);
    float sa = color.a * cover, da = d[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    // Dividing by the resulting alpha keeps the stored colour straight. Opaque white at coverage
    // 0.5 over a clear pixel gives sa = 0.5 and oa = 0.5, so the colour stays 255 and only alpha
    // drops to 128; without the division edges would turn grey.
    auto mix = [&](float s, uint8_t dc) { return (s * sa + dc / 255.0f * da * (1 - sa)) / oa; };
    d[0] = Byte(mix(color.r, d[0]));
    d[1] = Byte(mix(color.g, d[1]));
    d[2] = Byte(mix(color.b, d[2]));
    d[3] = Byte(oa);
}

// Paint for the shapes made here, whose distances are true distances (or
// bounds that grow no faster, as unions and cut-outs of them are): a square
// of pixels whose centre lies far enough outside the shape is all clear and
// one far enough inside is all covered, so most pixels of an icon never
// evaluate their distance; squares on the edge split in four. The margin
// keeps the result the same to the bit as evaluating every pixel.
template <class Distance>
class TrueDistancePainter {
public:
    // Keeps a reference to the distance and a raw pointer to the pixels, so the painter must not
    // outlive either.
    TrueDistancePainter(Texture& tex, const Distance& distance, Color color)
        : m_px(tex.pixels()), m_w(tex.width()), m_h(tex.height()), m_distance(distance), m_color(color),
          m_opaque{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)} {}

    void Paint() {
        for (int y = 0; y < m_h; y += TOP)
            for (int x = 0; x < m_w; x += TOP) Square(x, y, TOP);
    }

private:
    // Squares halve from 16 to 8 to 4, so TOP must be SMALLEST times a power of two for the four
    // parts to cover their parent exactly.
    static constexpr int TOP = 16, SMALLEST = 4;

    void Square(int x0, int y0, int size) {
        // The last squares of a row or column may stick out of the texture. Those wholly outside
        // stop here; the rest are clipped by x1 and y1.
        if (x0 >= m_w || y0 >= m_h) return;
        // From the square's centre to its farthest pixel centre, plus a pixel
        // of margin over the half pixel where coverage starts.
        const float reach = std::sqrt(2.0f) * (size - 1) / 2 + 1.5f;
        const float centre = m_distance(V{x0 + size / 2.0f, y0 + size / 2.0f});
        // For size 16 the reach is 10.61 + 1.5 = 12.11. A centre 12.2 outside leaves each pixel
        // centre at least 1.59 outside, well past the 0.5 where coverage ends, so one evaluation
        // settles 256 pixels. This holds because the distance changes by at most one per pixel
        // moved.
        if (centre > reach) return;
        const int x1 = std::min(x0 + size, m_w), y1 = std::min(y0 + size, m_h);
        if (centre < -reach) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) Covered(m_px[y * m_w + x]);
            return;
        }
        if (size > SMALLEST) {
            const int half = size / 2;
            Square(x0, y0, half);
            Square(x0 + half, y0, half);
            Square(x0, y0 + half, half);
            Square(x0 + half, y0 + half, half);
            return;
        }
        // Only the smallest squares near an edge get here, and each pixel is measured at its own
        // centre.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) BlendOver(m_px[y * m_w + x], m_distance(V{x + 0.5f, y + 0.5f}), m_color);
    }

    // A fully covered pixel under an opaque colour is that colour, as
    // BlendOver would make it.
    void Covered(uint32_t& pixel) {
        // With alpha exactly 1 and full coverage, the old pixel drops out of the blend, so copying
        // the bytes prepared in the constructor gives the same result.
        if (m_color.a == 1) {
            std::memcpy(&pixel, m_opaque, sizeof pixel);
            return;
        }
        // Coverage is full from -0.5 inwards, so -1 gives it without evaluating the real distance.
        BlendOver(pixel, -1.0f, m_color);
    }

    uint32_t* m_px;
    int m_w, m_h;
    const Distance& m_distance;
    Color m_color;
    uint8_t m_opaque[4];
};

// The distance must be in pixels and grow by no more than one per pixel, or squares that touch the
// shape could be skipped; UiArt::Paint has no such condition. A sketch is left unpainted, since
// just its size and borders are wanted.
template <class Distance>
void PaintTrueDistance(Texture& tex, const Distance& distance, Color color) {
    if (tex.sketch()) return;
    TrueDistancePainter<Distance>(tex, distance, color).Paint();
    tex.MarkDirty();
}

// Paths whose maker has run since they were last registered, and which therefore have a sprite to
// retire.
std::set<std::string>& Made() {
    static std::set<std::string> made;
    return made;
}

void RegisterPath(const std::string& path, std::function<std::shared_ptr<Sprite>()> make) {
    // A path that was registered but never made is left alone, as loading it here would make a
    // sprite just to retire it. The load must come before RegisterSprite below, while the path
    // still leads to the old sprite.
    if (Made().count(path)) {
        // The cached sprite belongs to the previous App's renderer: keep it
        // out of reach instead of freeing it.
        UiRuntime::Retire(Resources::LoadSprite(path));
        Made().erase(path);
    }
    // Path and maker are captured by copy because the lambda runs long after this call has
    // returned.
    Resources::RegisterSprite(path, [path, make] {
        Made().insert(path);
        return make();
    });
}

// A new glyph must be added here as well as to the enum, IconDistance and IconName; without an
// entry here its path is never registered.
const IconGlyph ALL_GLYPHS[] = {IconGlyph::Star, IconGlyph::Coin,   IconGlyph::Lock,   IconGlyph::Play,  IconGlyph::Heart,
                                IconGlyph::Gear, IconGlyph::Trophy, IconGlyph::Search, IconGlyph::Bag,   IconGlyph::Swords,
                                IconGlyph::House, IconGlyph::Check, IconGlyph::Close,  IconGlyph::Back,  IconGlyph::Plus,
                                IconGlyph::Music, IconGlyph::Pause, IconGlyph::Video,  IconGlyph::Crown, IconGlyph::Gift};

}  // namespace

// These names are also the last part of the resource path, so changing one changes the path that
// IconPath returns.
const char* UiArt::IconName(IconGlyph g) {
    switch (g) {
        case IconGlyph::Star: return "star";
        case IconGlyph::Coin: return "coin";
        case IconGlyph::Lock: return "lock";
        case IconGlyph::Play: return "play";
        case IconGlyph::Heart: return "heart";
        case IconGlyph::Gear: return "gear";
        case IconGlyph::Trophy: return "trophy";
        case IconGlyph::Search: return "search";
        case IconGlyph::Bag: return "bag";
        case IconGlyph::Swords: return "swords";
        case IconGlyph::House: return "house";
        case IconGlyph::Check: return "check";
        case IconGlyph::Close: return "close";
        case IconGlyph::Back: return "back";
        case IconGlyph::Plus: return "plus";
        case IconGlyph::Music: return "music";
        case IconGlyph::Pause: return "pause";
        case IconGlyph::Video: return "video";
        case IconGlyph::Crown: return "crown";
        case IconGlyph::Gift: return "gift";
    }
    return "unknown";
}

std::string UiArt::IconPath(IconGlyph g) { return std::string("UI/Icons/") + IconName(g); }

// Evaluates the distance at each pixel, which is slower than PaintTrueDistance but also works for
// distances that grow faster than true ones. It blends over what is there, so repeated calls build
// up layers.
void UiArt::Paint(Texture& tex, const std::function<float(Vector2)>& distance, Color color) {
    if (tex.sketch()) return;
    uint32_t* px = tex.pixels();
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) BlendOver(px[y * tex.width() + x], distance({x + 0.5f, y + 0.5f}), color);
    tex.MarkDirty();
}

// The shapes below are painted when first drawn (Texture::Painted), not
// when a screen that shows them is built.
std::shared_ptr<Sprite> UiArt::RoundedRect(int w, int h, float r, float border) {
    // The size is captured by value because painting happens after this call has returned. Half
    // the size serves as both centre and half extent, so the shape fills the texture; with r = 0
    // the outermost pixel centres lie 0.5 inside and are fully covered.
    auto tex = Texture::Painted(w, h, [w, h, r](Texture& t) {
        V half{w / 2.0f, h / 2.0f};
        PaintTrueDistance(t, [&](V p) { return Sdf::RoundBox(p, half, half, r); }, Color::white());
    });
    return Wrap(tex, "rounded", border);
}

std::shared_ptr<Sprite> UiArt::Shadow(int size, float r, float blur) {
    auto tex = Texture::Painted(size, size, [size, r, blur](Texture& t) {
        V half{size / 2.0f, size / 2.0f};
        // The box is inset by the blur so that the fall-off ends at the texture's edge: alpha is 0
        // at a distance of +blur, 0.5 on the outline and 1 at -blur. The blur must be above 0, as
        // it is a divisor below.
        V inner{half.x - blur, half.y - blur};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = Sdf::RoundBox({x + 0.5f, y + 0.5f}, half, inner, r);
                // Smooth fall-off across the blur width.
                float a = Mathf::Clamp01(0.5f - d / (2 * blur));
                a = a * a * (3 - 2 * a);
                t.SetPixel(x, y, 255, 255, 255, Byte(a));
            }
    });
    // The border must hold the whole curved corner, which takes blur + r pixels. For 192, 40 and
    // 20 that is 60, and the border of 80 still leaves 32 pixels in the middle to stretch.
    return Wrap(tex, "shadow", r + blur * 2);
}

std::shared_ptr<Sprite> UiArt::Circle(int d) {
    auto tex = Texture::Painted(d, d, [d](Texture& t) {
        // The radius stops half a pixel short of the edge, so the smoothed rim fades to zero
        // inside the texture instead of being cut flat.
        PaintTrueDistance(t, [&](V p) { return Sdf::Circle(p, {d / 2.0f, d / 2.0f}, d / 2.0f - 0.5f); }, Color::white());
    });
    return Wrap(tex, "circle");
}

std::shared_ptr<Sprite> UiArt::Ring(int d, float width) {
    auto tex = Texture::Painted(d, d, [d, width](Texture& t) {
        // Sdf::Ring measures from the middle of the band, so the radius also gives up half the
        // width. For 128 and 10 the middle is at 58.5 and the rim at 63.5, the same as Circle's.
        PaintTrueDistance(
            t, [&](V p) { return Sdf::Ring(p, {d / 2.0f, d / 2.0f}, d / 2.0f - width / 2 - 0.5f, width / 2); },
            Color::white());
    });
    return Wrap(tex, "ring");
}

std::shared_ptr<Sprite> UiArt::SoftCircle(int d) {
    auto tex = Texture::Painted(d, d, [d](Texture& t) {
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                // Distance as a fraction of the radius: 0 at the centre, 1 at the rim, and above 1
                // in the corners, where alpha clamps to 0. Squaring it below makes the glow fall
                // quickly, to 0.25 halfway out.
                float r = Vector2::Distance({x + 0.5f, y + 0.5f}, {d / 2.0f, d / 2.0f}) / (d / 2.0f);
                float a = Mathf::Clamp01(1 - r);
                t.SetPixel(x, y, 255, 255, 255, Byte(a * a));
            }
    });
    return Wrap(tex, "soft_circle");
}

std::shared_ptr<Sprite> UiArt::VerticalGradient(Color top, Color bottom, int h) {
    auto tex = Texture::Painted(4, h, [top, bottom, h](Texture& t) {
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row exactly the bottom colour. A height of 1 would
            // divide by zero, so it takes the top colour.
            Color c = Color::Lerp(top, bottom, h > 1 ? y / static_cast<float>(h - 1) : 0);
            for (int x = 0; x < 4; ++x) t.SetPixel(x, y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        }
    });
    return Wrap(tex, "gradient");
}

std::shared_ptr<Sprite> UiArt::Icon(IconGlyph g, int size) {
    auto tex = Texture::Painted(size, size, [g, size](Texture& t) {
        float k = size / 2.0f;
        // Maps pixels to icon units and flips y, since rows count downwards: at size 128, pixel
        // position (96, 32) becomes (0.5, 0.5). The result is multiplied by k to be in pixels
        // again, which both the coverage and the skipping of squares rely on.
        PaintTrueDistance(t, [&](V p) { return UiArt::IconDistance(g, {(p.x - k) / k, (k - p.y) / k}) * k; },
                          Color::white());
    });
    return Wrap(tex, IconName(g));
}

void UiArt::Register(const std::string& path, std::function<std::shared_ptr<Sprite>()> make) {
    RegisterPath(path, [make = std::move(make)] { return PaintedWhenDrawn(make); });
}

std::shared_ptr<Sprite> UiArt::PaintedWhenDrawn(const std::function<std::shared_ptr<Sprite>()>& make) {
    std::shared_ptr<Sprite> sketch;
    {
        // The scope must end before the sprite is used further; it covers just this first run of
        // the maker, which is wanted for its size, name and borders.
        Texture::SketchScope scope;
        sketch = make();
    }
    // Art whose texture was not made here (already painted lazily, or
    // borrowed) is handed on as it is.
    if (!sketch || !sketch->texture || !sketch->texture->sketch()) return sketch;
    const Texture& outline = *sketch->texture;
    // The maker is kept by copy until the first draw, so whatever it refers to must live that
    // long.
    auto tex = Texture::Painted(outline.width(), outline.height(), [make](Texture& t) {
        const auto made = make();
        const Texture* from = made && made->texture ? made->texture.get() : nullptr;
        // A second run that gives nothing, or another size, leaves the texture as it is; copying
        // would otherwise read or write past the end of a buffer.
        if (!from || from->width() != t.width() || from->height() != t.height()) return;
        std::memcpy(t.pixels(), from->pixels(), sizeof(uint32_t) * t.width() * t.height());
    });
    // Name and filtering are the texture settings carried over from the sketch; others that the
    // maker sets on its texture do not reach this one.
    tex->name = outline.name;
    tex->linearFilter = outline.linearFilter;
    // Copying the sketch keeps its borders and other sprite fields, so only the texture has to be
    // replaced.
    auto sprite = std::make_shared<Sprite>(*sketch);
    sprite->texture = std::move(tex);
    return sprite;
}

// The given texture itself takes on the name too, which matters if it is shared.
std::shared_ptr<Sprite> UiArt::FromTexture(std::shared_ptr<Texture> texture, const std::string& name, float border) {
    return Wrap(std::move(texture), name, border);
}

uint64_t UiArt::Generation() { return UiRuntime::Generation(); }

void UiArt::EnsureRegistered() {
    // Starts at the value Generation gives when no App is running, so a call before the first App
    // registers nothing. Later calls within one App end at the comparison.
    static uint64_t registered = 0;
    uint64_t gen = UiRuntime::Generation();
    if (gen == registered) return;
    registered = gen;
    RegisterPath(WHITE, [] { return RoundedRect(8, 8, 0, 0); });
    // The border of 48 is wider than the radius of 40, so the curve stays inside the corner
    // slices, and 128 - 96 = 32 pixels remain to stretch.
    RegisterPath(PANEL, [] { return RoundedRect(128, 128, 40, 48); });
    RegisterPath(PANEL_SHADOW, [] { return Shadow(192, 40, 20); });
    RegisterPath(ROUNDED_SMALL, [] { return RoundedRect(64, 64, 16, 20); });
    // Two spare pixels between the borders give the slices a middle to stretch.
    RegisterPath(PILL, [] { return RoundedRect(130, 130, 64, 64); });
    RegisterPath(CIRCLE, [] { return Circle(128); });
    RegisterPath(RING, [] { return Ring(128, 10); });
    RegisterPath(SOFT_CIRCLE, [] { return SoftCircle(128); });
    RegisterPath(GRADIENT_HOME, [] { return VerticalGradient(Color::Hex(0x1B1F3B), Color::Hex(0x3A2D6B), 256); });
    RegisterPath(GRADIENT_XMAS, [] { return VerticalGradient(Color::Hex(0x0E3B2E), Color::Hex(0x1F6F4A), 256); });
    // Both ends are white and just alpha changes; fading to a clear black would turn the middle
    // grey.
    RegisterPath(FADE_DOWN, [] { return VerticalGradient(Color::white(), Color::white().WithAlpha(0), 128); });
    for (IconGlyph g : ALL_GLYPHS) RegisterPath(IconPath(g), [g] { return Icon(g, 128); });
}

}  // namespace engine::ui
