/*
 * Draws the song list's stars, hearts, play buttons, record disks and covers from distance
 * functions instead of image files. EnsureRegistered ties each resource path to a factory, and has
 * to run before those paths are loaded. Work is put off twice: the factory makes the sprite when
 * the path is asked for, and the texture is painted when first drawn. When the UI runtime's
 * generation changes, the paths are registered again and sprites made earlier are retired.
 */
#include "gameplay/songlist/SongArt.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiRuntime.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"
#include "framework/config/GameDataFilePath.h"

namespace Quofen::Tessiro::UI {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;

// Colour pairs of the house palette, one per art index.
struct Pair {
    // Disks and covers fill their ground with b and paint the motif over it in a.
    Color a, b;
};
const Pair PAIRS[] = {
    {Color::Hex(0xFF4F8B), Color::Hex(0x3A2D6B)}, {Color::Hex(0x2EC4B6), Color::Hex(0x1B1F3B)},
    {Color::Hex(0xFFC83D), Color::Hex(0xFF4F8B)}, {Color::Hex(0x8A4FFF), Color::Hex(0x2EC4B6)},
    {Color::Hex(0x3D7BFF), Color::Hex(0xFFC83D)}, {Color::Hex(0xD08C5B), Color::Hex(0x1B1F3B)},
    {Color::Hex(0x00E5FF), Color::Hex(0x8A4FFF)}, {Color::Hex(0xFF7AB6), Color::Hex(0x22223B)},
};
// Indexes wrap around this count of 8, so index 9 takes the colours of entry 1.
constexpr int PAIR_COUNT = sizeof(PAIRS) / sizeof(PAIRS[0]);

// The geometric motif of an index, in a unit square (0..1, y down) scaled to
// the texture: stripes, rings, triangles or dots.
void Motif(Texture& tex, int index, Color c, std::function<float(Vector2)> clip) {
    // The shapes return a distance in pixels that is negative inside and positive outside.
    // Intersecting with clip keeps the motif within the disk or cover it decorates.
    const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    const float s = std::min(w, h);
    const int kind = index % 4;
    auto shape = [&](Vector2 p) -> float {
        switch (kind) {
            case 0: { // diagonal stripes
                const float period = s / 5.0f;
                float t = std::fmod(p.x + p.y, period);
                if (t < 0) t += period;
                // On a 180-pixel texture the period is 36 and t from 9 to 27 is painted, so
                // stripes and gaps are equally wide.
                return std::fabs(t - period / 2) - period / 4;
            }
            case 1: { // rings around an off-centre point
                // With y pointing down, this centre lies towards the lower left. For 180 pixels
                // the rings repeat every 30 and are 12 wide.
                const Vector2 c0{w * 0.3f, h * 0.7f};
                const float period = s / 6.0f;
                float d = Vector2::Distance(p, c0);
                float t = std::fmod(d, period);
                return std::fabs(t - period / 2) - period / 5;
            }
            case 2: // two big triangles
                // One triangle stands on the bottom edge with its peak at 60% of the width; the
                // other hangs from the top edge and runs down the right side.
                return Sdf::Union(Sdf::Polygon(p, {{0, h}, {w * 0.6f, h * 0.2f}, {w, h}}),
                                  Sdf::Polygon(p, {{w * 0.1f, 0}, {w, 0}, {w, h * 0.45f}}));
            default: { // a grid of dots
                const float period = s / 4.0f;
                // Folds each point into its own cell with the origin at the cell's centre, so one
                // circle test draws all the dots. At 180 pixels the cells are 45 wide and the dots
                // have a radius of 11.25.
                Vector2 q{std::fmod(p.x, period) - period / 2, std::fmod(p.y, period) - period / 2};
                return q.Magnitude() - period / 4;
            }
        }
    };
    UiArt::Paint(tex, [&](Vector2 p) { return Sdf::Intersect(shape(p), clip(p)); }, c);
}

std::shared_ptr<engine::Sprite> Wrap(std::shared_ptr<Texture> tex, const std::string& name) {
    tex->name = name;
    auto sprite = engine::Sprite::Whole(tex, 100);
    sprite->name = name;
    return sprite;
}

// The art below is painted when first drawn (Texture::Painted): a song list
// holds every song's art but shows a few.

// A record: a disk in the index's colours with its motif and a centre hole.
std::shared_ptr<engine::Sprite> Disk(int index) {
    constexpr int D = 180;
    // The painter runs after this function has returned, so it must capture index by value. The
    // other painters below do the same with their parameters.
    auto tex = Texture::Painted(D, D, [index](Texture& t) {
        const Pair& pair = PAIRS[index % PAIR_COUNT];
        const Vector2 c{D / 2.0f, D / 2.0f};
        // A radius of 89 leaves one pixel free at the border, so the round edge is not cut off by
        // the texture.
        auto disk = [&](Vector2 p) { return Sdf::Circle(p, c, D / 2.0f - 1); };
        UiArt::Paint(t, disk, pair.b);
        Motif(t, index, pair.a, disk);
        // Later paints cover earlier ones: a white label of radius 30.6 goes over the motif, then
        // the dark hole of radius 9 over the label.
        UiArt::Paint(t, [&](Vector2 p) { return Sdf::Circle(p, c, D * 0.17f); }, Color::Hex(0xFFFFFF));
        UiArt::Paint(t, [&](Vector2 p) { return Sdf::Circle(p, c, D * 0.05f); }, Color::Hex(0x22223B));
    });
    return Wrap(tex, "disk");
}

// A square cover with rounded corners; `width` x `height` for posters.
std::shared_ptr<engine::Sprite> Cover(int index, int width, int height, float radius, const std::string& name) {
    auto tex = Texture::Painted(width, height, [index, width, height, radius](Texture& t) {
        const Pair& pair = PAIRS[index % PAIR_COUNT];
        const Vector2 half{width / 2.0f, height / 2.0f};
        auto box = [&](Vector2 p) { return Sdf::RoundBox(p, half, half, radius); };
        UiArt::Paint(t, box, pair.b);
        // The motif is one step ahead of the colours, so a cover and a disk with the same index
        // share a colour pair but not a pattern.
        Motif(t, index + 1, pair.a, box);
        // A music note in white, the cover's mark.
        const float k = std::min(width, height) * 0.22f;
        const Vector2 at{width * 0.5f, height * 0.5f};
        UiArt::Paint(t, [&](Vector2 p) {
            // Changes pixels into units of k around the centre and turns y upwards, so the note
            // keeps its proportions at any cover size.
            const Vector2 q{(p.x - at.x) / k, (at.y - p.y) / k};
            const float head = Sdf::Circle(q, {-0.3f, -0.55f}, 0.38f);
            const float stem = Sdf::RoundBox(q, {0.02f, 0.2f}, {0.08f, 0.75f}, 0.02f);
            const float flag = Sdf::RoundBox(q, {0.32f, 0.82f}, {0.32f, 0.12f}, 0.05f);
            // Multiplying by k turns the distance back into pixels, the unit the painter works in;
            // k is 39.6 on a 180-pixel cover.
            return Sdf::Union(Sdf::Union(head, stem), flag) * k;
        }, Color::Hex(0xFFFFFF, 0.92f));
    });
    return Wrap(tex, name);
}

// A five-pointed star in a square of `size`.
std::shared_ptr<engine::Sprite> Star(int size, Color color) {
    auto tex = Texture::Painted(size, size, [size, color](Texture& t) {
        std::vector<Vector2> points;
        const float k = size / 2.0f;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top and moves 36 degrees per step. Even steps give the outer tips and
            // odd ones the inner corners; at size 64 their radii are 30.4 and 13.44.
            const float a = engine::Mathf::PI / 2 + static_cast<float>(i) * engine::Mathf::PI / 5;
            const float r = (i % 2 == 0 ? 0.95f : 0.42f) * k;
            points.push_back({k + r * std::cos(a), k - r * std::sin(a)});
        }
        UiArt::Paint(t, [&](Vector2 p) { return Sdf::Polygon(p, points); }, color);
    });
    return Wrap(tex, "star");
}

// A heart, filled or as a 7-pixel outline.
std::shared_ptr<engine::Sprite> Heart(int size, bool filled, Color color) {
    auto tex = Texture::Painted(size, size, [size, filled, color](Texture& t) {
        const float k = size / 2.0f;
        auto heart = [k](Vector2 p) {
            const Vector2 q{(p.x - k) / k, (k - p.y) / k};
            const float lobes = Sdf::Union(Sdf::Circle(q, {-0.38f, 0.3f}, 0.42f), Sdf::Circle(q, {0.38f, 0.3f}, 0.42f));
            // The triangle's top edge runs through the two lobes, so their union closes into one
            // outline with the tip at the bottom.
            const float point = Sdf::Polygon(q, {{-0.77f, 0.18f}, {0.77f, 0.18f}, {0, -0.85f}});
            return Sdf::Union(lobes, point) * k;
        };
        // The outline paints where the heart's distance lies between -7.5 and -0.5. That band is 7
        // pixels wide and stays inside the filled shape.
        if (filled)
            UiArt::Paint(t, heart, color);
        else
            UiArt::Paint(t, [&](Vector2 p) { return std::fabs(heart(p) + 4) - 3.5f; }, color);
    });
    return Wrap(tex, "heart");
}

// A pill button over its darker edge, painted with x from -1 to 1 across
// its width and y up; the Christmas ones carry a snow trim along the top.
std::shared_ptr<engine::Sprite> PlayButton(Color body, Color edge, bool snow, const std::string& name) {
    constexpr int W = 192, H = 96;
    auto tex = Texture::Painted(W, H, [body, edge, snow](Texture& t) {
        const float half = W / 2.0f, hh = static_cast<float>(H) / W;
        auto paint = [&](const std::function<float(Vector2)>& shape, Color color) {
            UiArt::Paint(t,
                         [&](Vector2 px) {
                             // Both axes are divided by half the width, which keeps circles round.
                             // On the 192 by 96 texture y therefore runs from -0.5 to 0.5.
                             const Vector2 p{px.x / half - 1.0f, (H / 2.0f - px.y) / half};
                             return shape(p) * half;
                         },
                         color);
        };
        paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, hh); }, edge);
        // The body is 0.06 less in half height and moved up by as much, so the tops meet and a
        // strip of the edge colour 0.12 high, about 11.5 pixels, shows below.
        paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0.06f}, {1, hh - 0.06f}, hh - 0.06f); }, body);
        if (snow)
            paint([&](Vector2 p) {
                // Starts farther away than any real distance, so the first union simply yields the
                // first circle.
                float d = 1e9f;
                for (int i = 0; i < 5; ++i) d = Sdf::Union(d, Sdf::Circle(p, {-0.8f + i * 0.4f, hh - 0.06f}, 0.09f));
                // The snow circles reach up to 0.53, past the button's top at 0.5, so they are cut
                // to the pill's shape.
                return Sdf::Intersect(d, Sdf::RoundBox(p, {0, 0}, {1, hh}, hh));
            }, Color::white());
    });
    return UiArt::FromTexture(tex, name, 40);
}

// Paths whose factory has run, which means a sprite may be cached for them. The set outlives a
// runtime generation, which is how RegisterPath finds the old sprites.
std::set<std::string>& Made() {
    static std::set<std::string> made;
    return made;
}

void RegisterPath(const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> make) {
    // Only a path already made is loaded here; loading one that was never used would build a
    // sprite just to retire it. This has to come before the new registration below.
    if (Made().count(path)) {
        // The cached sprite belongs to the previous App's renderer.
        engine::ui::UiRuntime::Retire(engine::Resources::LoadSprite(path));
        Made().erase(path);
    }
    engine::Resources::RegisterSprite(path, [path, make] {
        // Noted when the factory runs, not at registration, so paths nobody asked for stay out of
        // the set.
        Made().insert(path);
        return make();
    });
}

} // namespace

std::string SongArt::DiskPath(int index) { return "Textures/SongDisk/disk_" + std::to_string(index); }
std::string SongArt::CoverPath(int index) { return "Textures/SongCover/cover_" + std::to_string(index); }

void SongArt::EnsureRegistered() {
    static uint64_t registered = 0;
    const uint64_t gen = engine::ui::UiRuntime::Generation();
    // Repeated calls within one generation return at once. Generation 0 equals the initial value
    // of registered, so it is excluded here, or the first call could skip the work.
    if (gen == registered && gen != 0) return;
    registered = gen;
    RegisterPath(STAR_ON, [] { return Star(64, Color::Hex(0xFFC83D)); });
    RegisterPath(STAR_OFF, [] { return Star(64, Color::Hex(0x8E8FA8, 0.45f)); });
    // Both favourite states use the filled heart; only colour and opacity tell them apart.
    RegisterPath(FAVORITE_ON, [] { return Heart(64, true, Color::Hex(0xFF4F8B)); });
    RegisterPath(FAVORITE_OFF, [] { return Heart(64, true, Color::Hex(0x8E8FA8, 0.45f)); });
    RegisterPath(BTN_PLAY_DEFAULT, [] { return PlayButton(Color::Hex(0xFF4F8B), Color::Hex(0xD93A72), false, "btn_play_default"); });
    RegisterPath(BTN_PLAY_XMAS, [] { return PlayButton(Color::Hex(0xE23D3D), Color::Hex(0xA82A2A), true, "btn_play_xmas"); });
    RegisterPath(BTN_ADS_PLAY_DEFAULT,
                 [] { return PlayButton(Color::Hex(0x2EC4B6), Color::Hex(0x22A094), false, "btn_ads_play_default"); });
    RegisterPath(BTN_ADS_PLAY_XMAS,
                 [] { return PlayButton(Color::Hex(0x2E9E5B), Color::Hex(0x1F6F4A), true, "btn_ads_play_xmas"); });
    // The factory runs after the loop has moved on, so i is captured by value.
    for (int i = 0; i < DISK_COUNT; ++i) RegisterPath(DiskPath(i), [i] { return Disk(i); });
    // A radius of 90 on a 180-pixel square rounds the corners into a full circle.
    for (int i = 0; i < COVER_COUNT; ++i) RegisterPath(CoverPath(i), [i] { return Cover(i, 180, 180, 90, "cover"); });
    for (int id = 0; id < ALBUM_ART_COUNT; ++id) {
        const std::string n = std::to_string(id);
        // Stepping by 3 through 8 colour pairs gives eight consecutive ids eight different pairs.
        // Icon and cover share an index and so match, while the poster is two further on: for id 1
        // they use pair 3 and the poster pair 5.
        RegisterPath(GameDataFilePath::ALBUM_ICON + n, [id] { return Cover(id * 3, 320, 320, 40, "album_icon"); });
        RegisterPath(GameDataFilePath::ALBUM_COVER + n, [id] { return Cover(id * 3, 400, 400, 40, "album_cover"); });
        RegisterPath(GameDataFilePath::ALBUM_POSTER + n, [id] { return Cover(id * 3 + 2, 800, 1000, 40, "album_poster"); });
    }
}

} // namespace Quofen::Tessiro::UI
