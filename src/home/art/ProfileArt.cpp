/*
 * Draws the player's avatars, frames and flags in code. An avatar is composed from a row of a
 * table of looks, a frame from a numbered case, and a flag from a branch chosen by its name. All
 * three paint on an ArtCanvas from back to front, so the order of the Paint calls decides what
 * covers what. An id outside the known looks wraps round to an existing one, and an unknown flag
 * name gets a plain badge, so a sprite is drawn in either case. The locked form is the finished
 * picture turned grey.
 */
#include "home/art/ProfileArt.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "home/art/ArtCanvas.h"

namespace Quofen::Tessiro::Art {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;

// Wraps an id into 0 to count - 1. With 16 looks, id 17 gives 1; id -1 leaves a remainder of -1 in
// C++, which the second line lifts to 15. The count must not be 0.
int LookIndex(int32_t id, int count) {
    const int r = static_cast<int>(id % count);
    return r < 0 ? r + count : r;
}

// ---------------------------------------------------------------- avatars

enum class Ears { Cat, Round, Long, Floppy, None, Mouse };
// Patches also swaps the colours of eye and glint, and OnTop moves the eyes up onto two bumps
// added to the head.
enum class Eyes { Plain, Patches, OnTop };
// This choice reaches beyond the nose: Beak adds bumps to the head, Carrot adds a body and a coal
// mouth, and only Button and Red come with a smile.
enum class Nose { Button, Beak, Snout, Red, Carrot };
// Antlers are painted before the head and the two hats after it; TopHat also brings the scarf.
enum class Hat { None, Santa, Antlers, TopHat };

// One avatar's colours and parts. The inner colour serves several of them: the inside of cat,
// mouse and long ears, the whole of floppy ears, eye patches, muzzle, beak and snout. The eyes
// colour is also used for the button nose, the nostrils and the smile.
struct AvatarLook {
    Color background, face, inner, eyes;
    Ears ears;
    Eyes eyeStyle;
    bool muzzle;
    Nose nose;
    Hat hat;
};

// Stands above AVATARS because its rows copy this value, and objects in one source file are
// initialised in the order they are defined.
const Color INK = Color::Hex(0x22223B);

// Indexed by avatar id.
const AvatarLook AVATARS[] = {
    // 0 hamster
    {Color::Hex(0xFF9F1C), Color::Hex(0xF5D7A1), Color::Hex(0xFFFFFF), INK, Ears::Round, Eyes::Plain, true, Nose::Button, Hat::None},
    // 1 cat
    {Color::Hex(0xFF4F8B), Color::Hex(0xFFE3EC), Color::Hex(0xFF9DBA), INK, Ears::Cat, Eyes::Plain, false, Nose::Button, Hat::None},
    // 2 bear
    {Color::Hex(0x2EC4B6), Color::Hex(0xC8875A), Color::Hex(0xE8B48C), INK, Ears::Round, Eyes::Plain, true, Nose::Button, Hat::None},
    // 3 rabbit
    {Color::Hex(0x8A4FFF), Color::Hex(0xFFFFFF), Color::Hex(0xFFB3C8), INK, Ears::Long, Eyes::Plain, false, Nose::Button, Hat::None},
    // 4 panda
    {Color::Hex(0xFFC83D), Color::Hex(0xFFFFFF), Color::Hex(0x2B2E52), INK, Ears::Round, Eyes::Patches, false, Nose::Button, Hat::None},
    // 5 fox
    {Color::Hex(0x3D7BFF), Color::Hex(0xF08A3C), Color::Hex(0xFFFFFF), INK, Ears::Cat, Eyes::Plain, true, Nose::Button, Hat::None},
    // 6 mouse
    {Color::Hex(0xFF7AB6), Color::Hex(0xB8B9D6), Color::Hex(0xFFB3C8), INK, Ears::Mouse, Eyes::Plain, false, Nose::Button, Hat::None},
    // 7 dog
    {Color::Hex(0x22A094), Color::Hex(0x9C6B4A), Color::Hex(0xD9B08C), INK, Ears::Floppy, Eyes::Plain, true, Nose::Button, Hat::None},
    // 8 frog
    {Color::Hex(0xD08C5B), Color::Hex(0x6DD36F), Color::Hex(0xB6F0A8), INK, Ears::None, Eyes::OnTop, false, Nose::Button, Hat::None},
    // 9 black cat
    {Color::Hex(0x5B3DB8), Color::Hex(0x3A3A4A), Color::Hex(0xFFFFFF), INK, Ears::Cat, Eyes::Plain, true, Nose::Button, Hat::None},
    // 10 chick
    {Color::Hex(0x00B8D9), Color::Hex(0xFFD54F), Color::Hex(0xFF9F1C), INK, Ears::None, Eyes::Plain, false, Nose::Beak, Hat::None},
    // 11 koala in a Santa hat
    {Color::Hex(0xE23D3D), Color::Hex(0xA7A9B8), Color::Hex(0xE6E6EE), INK, Ears::Round, Eyes::Plain, true, Nose::Button, Hat::Santa},
    // 12 puppy
    {Color::Hex(0x1F6F4A), Color::Hex(0xFFFFFF), Color::Hex(0xE23D3D), INK, Ears::Floppy, Eyes::Plain, false, Nose::Button, Hat::None},
    // 13 pig
    {Color::Hex(0x6DD36F), Color::Hex(0xFFB3C8), Color::Hex(0xFF7AB6), INK, Ears::Cat, Eyes::Plain, false, Nose::Snout, Hat::None},
    // 14 reindeer
    {Color::Hex(0x0E3B2E), Color::Hex(0x9C6B4A), Color::Hex(0xD9B08C), INK, Ears::Floppy, Eyes::Plain, true, Nose::Red, Hat::Antlers},
    // 15 snowman
    {Color::Hex(0x1F3C88), Color::Hex(0xFFFFFF), Color::Hex(0xE6EEF8), INK, Ears::None, Eyes::Plain, false, Nose::Carrot, Hat::TopHat},
};
// Counted from the table, so a new row is picked up by itself. It also moves the wrap: id 16 shows
// row 0 now, but would show a seventeenth row once there is one.
constexpr int AVATAR_LOOKS = static_cast<int>(std::size(AVATARS));

std::shared_ptr<engine::Sprite> DrawAvatar(int32_t id, bool locked) {
    // A reference into the static table, so the painting lambdas can use it throughout.
    const AvatarLook& a = AVATARS[LookIndex(id, AVATAR_LOOKS)];
    ArtCanvas c(192, 192);
    // Wraps a shape so that it is cut off at the badge's disc. A long ear needs this: its end is
    // centred about 0.90 from the middle and has radius 0.13, so it would reach 1.03, past the
    // disc's 0.98.
    auto clipped = [](std::function<float(Vector2)> f) {
        return [f](Vector2 p) { return Sdf::Intersect(f(p), Sdf::Circle(p, {0, 0}, 0.98f)); };
    };
    c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.98f); }, a.background);
    c.Paint([](Vector2 p) { return Sdf::Circle(p, {-0.3f, 0.45f}, 0.5f); }, Color::Hex(0xFFFFFF, 0.12f));
    if (a.hat == Hat::Antlers) {
        // Antlers behind the head: a stem and two tines each side.
        const Color antler = Color::Hex(0xD9B08C);
        c.Paint(clipped([](Vector2 p) {
            // A distance so large that it means nothing is here; the first union replaces it.
            float d = 1e9f;
            // The sign mirrors the same three strokes to the left and the right.
            for (float s : {-1.0f, 1.0f}) {
                d = Sdf::Union(d, Sdf::Capsule(p, {s * 0.3f, 0.35f}, {s * 0.5f, 0.85f}, 0.06f));
                d = Sdf::Union(d, Sdf::Capsule(p, {s * 0.4f, 0.6f}, {s * 0.68f, 0.66f}, 0.05f));
                d = Sdf::Union(d, Sdf::Capsule(p, {s * 0.46f, 0.76f}, {s * 0.3f, 0.9f}, 0.045f));
            }
            return d;
        }), antler);
    }
    // Ears behind the head.
    auto ears = [&](Vector2 p) -> float {
        // Gives the distance to both ears as one shape. They run down into the head, which is
        // painted later and hides their roots.
        switch (a.ears) {
            case Ears::Cat:
                // Subtracting 0.04 from the distance grows the triangles by that much and rounds
                // their corners.
                return Sdf::Union(Sdf::Polygon(p, {{-0.62f, 0.2f}, {-0.2f, 0.42f}, {-0.5f, 0.82f}}),
                                  Sdf::Polygon(p, {{0.62f, 0.2f}, {0.5f, 0.82f}, {0.2f, 0.42f}})) - 0.04f;
            case Ears::Round: return Sdf::Union(Sdf::Circle(p, {-0.45f, 0.5f}, 0.2f), Sdf::Circle(p, {0.45f, 0.5f}, 0.2f));
            case Ears::Mouse: return Sdf::Union(Sdf::Circle(p, {-0.5f, 0.45f}, 0.3f), Sdf::Circle(p, {0.5f, 0.45f}, 0.3f));
            case Ears::Long:
                return Sdf::Union(Sdf::Capsule(p, {-0.2f, 0.3f}, {-0.3f, 0.85f}, 0.13f),
                                  Sdf::Capsule(p, {0.2f, 0.3f}, {0.3f, 0.85f}, 0.13f));
            case Ears::Floppy:
                return Sdf::Union(Sdf::Capsule(p, {-0.5f, 0.3f}, {-0.62f, -0.15f}, 0.16f),
                                  Sdf::Capsule(p, {0.5f, 0.3f}, {0.62f, -0.15f}, 0.16f));
            case Ears::None:
                // Without ears, the frog and the chick still get two bumps on top of the head; the
                // frog's carry its eyes. Other earless looks, such as the snowman, get a distance
                // too large to paint anything.
                if (a.eyeStyle != Eyes::OnTop && a.nose != Nose::Beak) return 1e9f;
                return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.2f), Sdf::Circle(p, {0.25f, 0.42f}, 0.2f));
        }
        // Reached only by a value outside the enum; it paints nothing.
        return 1e9f;
    };
    auto head = [](Vector2 p) { return Sdf::Circle(p, {0, -0.05f}, 0.56f); };
    // Floppy ears hang beside the head, so they take the inner colour to stand out from it; the
    // others match the face.
    c.Paint(clipped(ears), a.ears == Ears::Floppy ? a.inner : a.face);
    if (a.nose == Nose::Carrot) {
        // A snowman: a body under the head.
        c.Paint(clipped([](Vector2 p) { return Sdf::Circle(p, {0, -0.95f}, 0.6f); }), a.face);
    }
    // Goes over the ears and the snowman's body, so it must come after both and before any part of
    // the face.
    c.Paint(clipped(head), a.face);
    // A smaller shape within each outer ear. Round ears have none, which leaves the inner colour
    // of a look like the panda free for its eye patches.
    if (a.ears == Ears::Cat || a.ears == Ears::Mouse || a.ears == Ears::Long) {
        c.Paint(clipped([&](Vector2 p) {
            switch (a.ears) {
                case Ears::Cat:
                    return Sdf::Union(Sdf::Polygon(p, {{-0.52f, 0.3f}, {-0.3f, 0.42f}, {-0.48f, 0.66f}}),
                                      Sdf::Polygon(p, {{0.52f, 0.3f}, {0.48f, 0.66f}, {0.3f, 0.42f}}));
                case Ears::Mouse: return Sdf::Union(Sdf::Circle(p, {-0.5f, 0.45f}, 0.17f), Sdf::Circle(p, {0.5f, 0.45f}, 0.17f));
                // Only Long can arrive here, because the surrounding condition has let in just
                // three kinds.
                default:
                    return Sdf::Union(Sdf::Capsule(p, {-0.22f, 0.45f}, {-0.29f, 0.8f}, 0.06f),
                                      Sdf::Capsule(p, {0.22f, 0.45f}, {0.29f, 0.8f}, 0.06f));
            }
        }), a.inner);
    }
    // Painted before the eyes, which would otherwise be covered: the patches have twice the eyes'
    // radius.
    if (a.eyeStyle == Eyes::Patches)
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.22f, 0.0f}, 0.15f), Sdf::Circle(p, {0.22f, 0.0f}, 0.15f)); },
                a.inner);
    // Must come before the nose and the smile, which lie on top of it.
    if (a.muzzle) c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, -0.28f}, 0.24f); }, a.inner);
    if (a.eyeStyle == Eyes::OnTop) {
        // The whites have radius 0.12 and sit at the centres of the head's bumps of radius 0.2,
        // leaving a rim of face colour.
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.12f), Sdf::Circle(p, {0.25f, 0.42f}, 0.12f)); },
                Color::white());
        c.Paint([&](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.06f), Sdf::Circle(p, {0.25f, 0.42f}, 0.06f)); },
                a.eyes);
    } else {
        // On dark patches an ink eye would hardly show, so the eye turns white and its small inner
        // dot takes the eye colour.
        const bool patches = a.eyeStyle == Eyes::Patches;
        c.Paint([&](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.22f, 0.0f}, 0.075f), Sdf::Circle(p, {0.22f, 0.0f}, 0.075f)); },
                patches ? Color::white() : a.eyes);
        // Both glints lie 0.02 to the right of their eye's centre (-0.22 to -0.2, 0.22 to 0.24),
        // so they are shifted alike and not mirrored.
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.2f, 0.03f}, 0.025f), Sdf::Circle(p, {0.24f, 0.03f}, 0.025f)); },
                patches ? a.eyes : Color::white());
    }
    auto smile = [&] {
        // Keeps only the part of the ring below y = -0.24, which leaves an arc curving upwards at
        // its ends.
        c.Paint([&](Vector2 p) { return Sdf::Intersect(Sdf::Ring(p, {0, -0.2f}, 0.12f, 0.022f), p.y + 0.24f); }, a.eyes);
    };
    // A beak or a snout takes the place of the mouth, so those cases do not call smile.
    switch (a.nose) {
        case Nose::Beak:
            c.Paint([&](Vector2 p) { return Sdf::Polygon(p, {{-0.12f, -0.16f}, {0.12f, -0.16f}, {0, -0.32f}}); }, a.inner);
            break;
        case Nose::Snout:
            // The snout goes first and its two nostrils on top.
            c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, -0.2f}, {0.16f, 0.11f}, 0.1f); }, a.inner);
            c.Paint([&](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.06f, -0.2f}, 0.03f), Sdf::Circle(p, {0.06f, -0.2f}, 0.03f)); },
                    a.eyes);
            break;
        case Nose::Red:
            c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, -0.17f}, 0.08f); }, Color::Hex(0xE23D3D));
            smile();
            break;
        case Nose::Carrot:
            // The tip lies at x = 0.3 and the base near the middle, so the carrot points to the
            // right.
            c.Paint([](Vector2 p) { return Sdf::Polygon(p, {{-0.03f, -0.1f}, {-0.03f, -0.22f}, {0.3f, -0.19f}}); },
                    Color::Hex(0xFF9F1C));
            // Coal for a mouth.
            for (int i = 0; i < 5; ++i)
                c.Paint([i](Vector2 p) {
                    // Five lumps from 216 to 324 degrees in steps of 27, round a point slightly
                    // above the mouth; the middle one falls at 270 degrees, the lowest point.
                    const float a = engine::Mathf::PI * (1.2f + i * 0.15f);
                    return Sdf::Circle(p, {0.22f * std::cos(a), -0.12f + 0.22f * std::sin(a)}, 0.025f);
                }, INK);
            break;
        case Nose::Button:
            c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, -0.17f}, {0.07f, 0.045f}, 0.04f); }, a.eyes);
            smile();
            break;
    }
    // Cheeks.
    c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.36f, -0.2f}, 0.07f), Sdf::Circle(p, {0.36f, -0.2f}, 0.07f)); },
            Color::Hex(0xFF7AB6, 0.45f));
    if (a.hat == Hat::Santa) {
        const Color red = Color::Hex(0xE23D3D);
        c.Paint(clipped([](Vector2 p) {
            // The cone's tip is bent over to the right, and the circle fills out the crown above
            // the forehead.
            return Sdf::Union(Sdf::Polygon(p, {{-0.5f, 0.36f}, {0.5f, 0.36f}, {0.2f, 0.8f}, {0.62f, 0.62f}, {0.05f, 0.92f}}),
                              Sdf::Circle(p, {0, 0.5f}, 0.3f));
        }), red);
        // The white trim follows the red so that it covers the hat's lower edge.
        c.Paint(clipped([](Vector2 p) { return Sdf::Capsule(p, {-0.5f, 0.36f}, {0.5f, 0.36f}, 0.09f); }), Color::white());
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0.66f, 0.6f}, 0.1f); }, Color::white());
    } else if (a.hat == Hat::TopHat) {
        c.Paint(clipped([](Vector2 p) {
            // The crown spans y from 0.42 to 0.90 and the wider brim is centred on its lower edge.
            return Sdf::Union(Box(p, {0, 0.66f}, {0.28f, 0.24f}), Sdf::RoundBox(p, {0, 0.42f}, {0.46f, 0.05f}, 0.04f));
        }), INK);
        // As wide as the crown and from 0.46 to 0.56, so the ribbon sits just over the brim.
        c.Paint(clipped([](Vector2 p) { return Box(p, {0, 0.51f}, {0.28f, 0.05f}); }), Color::Hex(0xE23D3D));
        // A scarf.
        c.Paint(clipped([](Vector2 p) {
            return Sdf::Union(Sdf::RoundBox(p, {0, -0.6f}, {0.45f, 0.08f}, 0.07f), Sdf::RoundBox(p, {0.28f, -0.78f}, {0.08f, 0.18f}, 0.06f));
        }), Color::Hex(0xE23D3D));
    }
    // Has to be the last step on the canvas: anything painted afterwards would keep its colours.
    if (locked) c.Lock();
    // The name uses the id as given, not the wrapped one, so ids 0 and 16 look alike but have
    // different names.
    return c.Sprite("avatar_" + std::to_string(id) + (locked ? "_locked" : ""));
}

// ---------------------------------------------------------------- frames

constexpr int FRAME_LOOKS = 17;

std::shared_ptr<engine::Sprite> DrawFrame(int32_t id, bool locked) {
    ArtCanvas c(224, 224);
    // The avatar shows through a hole of radius 0.8; the ring sits on it.
    auto ring = [](float r, float w) { return [r, w](Vector2 p) { return Sdf::Ring(p, {0, 0}, r, w); }; };
    // Calls paint at count evenly spaced points on a circle, starting at angle phase and going
    // anticlockwise, since y points up. It passes the point, its angle and its index. With a count
    // of 8 and a phase of a quarter turn, the first point is at the top and the next 45 degrees to
    // its left.
    auto around = [](int count, float radius, float phase, auto&& paint) {
        for (int i = 0; i < count; ++i) {
            const float a = phase + i * 2 * engine::Mathf::PI / count;
            paint(Vector2{radius * std::cos(a), radius * std::sin(a)}, a, i);
        }
    };
    const Color gold = Color::Hex(0xFFC83D), silver = Color::Hex(0xC9D1D9);
    // Looks 0 to 15 have their own case and 16 falls to the default. FRAME_LOOKS must match: if it
    // is raised without a new case, the added ids all get the default frame.
    switch (LookIndex(id, FRAME_LOOKS)) {
        case 0:
            c.Paint(ring(0.86f, 0.07f), Color::Hex(0x2B2E52));
            // A thin ring at the same radius as the wide one leaves a light line along the middle
            // of the dark band.
            c.Paint(ring(0.86f, 0.02f), Color::Hex(0xB8B9D6));
            break;
        case 1: c.Paint(ring(0.84f, 0.06f), Color::white()); break;
        case 2:
            c.Paint(ring(0.85f, 0.08f), Color::Hex(0xFF4F8B));
            c.Paint(ring(0.85f, 0.025f), Color::Hex(0xFFB3C8));
            break;
        case 3:
            c.Paint(ring(0.85f, 0.07f), Color::Hex(0x2EC4B6));
            // Twelve beads, 30 degrees apart.
            around(12, 0.85f, 0, [&](Vector2 at, float, int) {
                c.Paint([at](Vector2 p) { return Sdf::Circle(p, at, 0.045f); }, Color::white());
            });
            break;
        case 4:
            c.Paint(ring(0.85f, 0.075f), gold);
            c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.86f}, 0.2f, 0.09f)); }, gold);
            // A smaller star at the same centre, so the gold one remains visible as its outline.
            c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.86f}, 0.11f, 0.05f)); }, Color::white());
            break;
        case 5:
            c.Paint(ring(0.83f, 0.04f), Color::Hex(0x8A4FFF));
            c.Paint(ring(0.93f, 0.035f), Color::Hex(0xD9C6FF));
            break;
        case 6:
            c.Paint(ring(0.85f, 0.05f), gold);
            for (int i = 0; i < 18; ++i) {
                if (i == 4 || i == 5) continue;  // the laurel opens at the top
                // Leaves stand 20 degrees apart. The offset of 4.5 puts numbers 4 and 5 at 80 and
                // 100 degrees; with those two skipped, the gap runs from 60 to 120 degrees, evenly
                // about the top.
                const float a = engine::Mathf::PI / 2 + (i - 4.5f) * engine::Mathf::PI / 9;
                const Vector2 at{0.9f * std::cos(a), 0.9f * std::sin(a)};
                // Scaling the point moves it along its radius, so a leaf points outwards, from
                // about 0.86 to 0.95 before its rounded ends.
                c.Paint([at](Vector2 p) { return Sdf::Capsule(p, at * 0.96f, at * 1.06f, 0.05f); }, Color::Hex(0x6DD36F));
            }
            break;
        case 7:
            c.Paint(ring(0.86f, 0.08f), Color::white());
            for (int i = 0; i < 16; ++i) {
                const float a0 = i * engine::Mathf::PI / 8;
                c.Paint([a0](Vector2 p) {
                    const float a = std::atan2(p.y, p.x);
                    // The angle to the nearest stripe of a set spaced 45 degrees apart. The
                    // remainder stays within 22.5 degrees either way, so the jump of atan2 from pi
                    // to -pi leaves no seam.
                    float da = std::remainder(a - a0, engine::Mathf::PI / 4);
                    // Multiplying by the ring's radius turns the angle into a length along it, so
                    // a stripe extends 0.08 to each side of its middle.
                    return Sdf::Intersect(Sdf::Ring(p, {0, 0}, 0.86f, 0.08f), std::fabs(da) * 0.86f - 0.08f);
                }, Color::Hex(0xE23D3D));
            }
            break;
        case 8:
            c.Paint(ring(0.85f, 0.07f), gold);
            c.Paint(ring(0.85f, 0.025f), silver);
            c.Paint([](Vector2 p) {
                // A crown whose base overlaps the ring: peaks at x = -0.42, 0 and 0.42, with dips
                // at -0.2 and 0.2 between them.
                return Sdf::Polygon(p, {{-0.36f, 0.78f}, {0.36f, 0.78f}, {0.42f, 1.0f}, {0.2f, 0.88f}, {0, 1.02f},
                                        {-0.2f, 0.88f}, {-0.42f, 1.0f}});
            }, gold);
            break;
        case 9:
            c.Paint(ring(0.83f, 0.035f), Color::Hex(0xFF4F8B));
            c.Paint(ring(0.92f, 0.035f), Color::Hex(0x2EC4B6));
            break;
        case 10:
            c.Paint(ring(0.85f, 0.03f), gold);
            around(24, 0.85f, 0, [&](Vector2 at, float, int i) {
                // Large beads at even places and small ones at odd; the count must stay even, or
                // two large ones would meet where the circle closes.
                c.Paint([at, i](Vector2 p) { return Sdf::Circle(p, at, i % 2 ? 0.03f : 0.05f); }, gold);
            });
            break;
        case 11:
            // Gems set in a silver band.
            c.Paint(ring(0.86f, 0.07f), silver);
            around(8, 0.86f, engine::Mathf::PI / 2, [&](Vector2 at, float, int i) {
                const Color gems[] = {Color::Hex(0x00E5FF), Color::Hex(0xFF4FD8), Color::Hex(0x8A4FFF), Color::Hex(0x6DD36F)};
                c.Paint([at](Vector2 p) {
                    // A diamond, 0.2 tall and 0.16 wide, kept upright wherever it sits on the
                    // ring.
                    return Sdf::Polygon(p, {{at.x, at.y + 0.1f}, {at.x + 0.08f, at.y}, {at.x, at.y - 0.1f}, {at.x - 0.08f, at.y}});
                }, gems[i % 4]);
            });
            break;
        case 12:
            c.Paint(ring(0.85f, 0.05f), Color::Hex(0xFF7AB6));
            around(8, 0.86f, engine::Mathf::PI / 2, [&](Vector2 at, float, int) {
                c.Paint([at](Vector2 p) {
                    // A heart is two round lobes over a triangle that points down. It is built
                    // from offsets in x and y, so the hearts stay upright and do not turn with the
                    // ring.
                    const float lobes = Sdf::Union(Sdf::Circle(p, {at.x - 0.045f, at.y + 0.02f}, 0.05f),
                                                   Sdf::Circle(p, {at.x + 0.045f, at.y + 0.02f}, 0.05f));
                    return Sdf::Union(lobes, Sdf::Polygon(p, {{at.x - 0.09f, at.y + 0.005f}, {at.x + 0.09f, at.y + 0.005f},
                                                              {at.x, at.y - 0.1f}}));
                }, Color::Hex(0xE23D3D));
            });
            break;
        case 13:
            // A holly wreath: leaves all round with berries between.
            around(20, 0.86f, 0, [&](Vector2 at, float a, int i) {
                // The direction of the circle at this point, 0.09 long, so each leaf lies along
                // the wreath and overlaps its neighbours.
                const Vector2 along{-std::sin(a) * 0.09f, std::cos(a) * 0.09f};
                c.Paint([at, along](Vector2 p) { return Sdf::Capsule(p, at - along, at + along, 0.055f); },
                        i % 2 ? Color::Hex(0x2E9E5B) : Color::Hex(0x1F6F4A));
            });
            // Leaves stand every 18 degrees and berries every 36, starting at 9: a berry falls
            // midway between leaves 0 and 1, the next between 2 and 3.
            around(10, 0.86f, engine::Mathf::PI / 20, [&](Vector2 at, float, int) {
                c.Paint([at](Vector2 p) { return Sdf::Circle(p, at, 0.04f); }, Color::Hex(0xE23D3D));
            });
            break;
        case 14:
            // Ice with snowflakes.
            c.Paint(ring(0.86f, 0.07f), Color::Hex(0x9ED8F5));
            around(6, 0.86f, engine::Mathf::PI / 2, [&](Vector2 at, float, int) {
                c.Paint([at](Vector2 p) {
                    float d = Sdf::Circle(p, at, 0.03f);
                    // Three strokes are enough for six arms, because each runs through the centre
                    // to both sides.
                    for (int k = 0; k < 3; ++k) {
                        const float b = k * engine::Mathf::PI / 3;
                        const Vector2 arm{0.1f * std::cos(b), 0.1f * std::sin(b)};
                        d = Sdf::Union(d, Sdf::Capsule(p, at - arm, at + arm, 0.018f));
                    }
                    return d;
                }, Color::white());
            });
            break;
        case 15:
            // A rainbow in six arcs.
            for (int i = 0; i < 6; ++i) {
                const Color bands[] = {Color::Hex(0xFF3B3B), Color::Hex(0xFF9F1C), Color::Hex(0xFFC83D),
                                       Color::Hex(0x6DD36F), Color::Hex(0x3D7BFF), Color::Hex(0x8A4FFF)};
                const float mid = i * engine::Mathf::PI / 3;
                c.Paint([mid](Vector2 p) {
                    // Taking the remainder by a full turn gives the shorter way round. For the
                    // band at 300 degrees, atan2 reports -60; the difference of -360 becomes 0.
                    const float da = std::fabs(std::remainder(std::atan2(p.y, p.x) - mid, 2 * engine::Mathf::PI));
                    // Negative within 30 degrees of the band's middle, so six bands of 60 degrees
                    // close the ring. The radius again turns the angle into a length.
                    return Sdf::Intersect(Sdf::Ring(p, {0, 0}, 0.86f, 0.07f), (da - engine::Mathf::PI / 6) * 0.86f);
                }, bands[i]);
            }
            break;
        default:
            // Look 16: a thin blue ring with eight gold stars, the first at the top.
            c.Paint(ring(0.85f, 0.04f), Color::Hex(0x3D7BFF));
            around(8, 0.86f, engine::Mathf::PI / 2, [&](Vector2 at, float, int) {
                c.Paint([at](Vector2 p) { return Sdf::Polygon(p, StarPoints(at, 0.11f, 0.05f)); }, gold);
            });
            break;
    }
    // Comes after the switch so that it greys whichever frame was drawn.
    if (locked) c.Lock();
    return c.Sprite("frame_" + std::to_string(id) + (locked ? "_locked" : ""));
}

// ---------------------------------------------------------------- flags

std::shared_ptr<engine::Sprite> DrawFlag(const std::string& code) {
    ArtCanvas c(192, 128);
    // 128 over 192, so y runs from -0.667 to 0.667.
    const float hh = c.HalfHeight();
    // The whole flag with its rounded corners, used both as a background to paint and as the
    // outline to clip to.
    auto all = [hh](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, 0.1f); };
    // Cuts a shape to the flag's outline. Bands and triangles are drawn past the edges on purpose
    // and rely on this for clean sides and round corners.
    auto within = [all](std::function<float(Vector2)> f) {
        return [f, all](Vector2 p) { return Sdf::Intersect(f(p), all(p)); };
    };
    // Paints bands from top to bottom, each as tall as its weight's share of the flag. Weights {1,
    // 2, 1} give heights of 0.333, 0.667 and 0.333. If weights are given, there must be one for
    // each colour, because they are read by the same index.
    auto hStripes = [&](std::vector<Color> colours, std::vector<float> weights = {}) {
        if (weights.empty()) weights.assign(colours.size(), 1);
        float total = 0;
        for (float w : weights) total += w;
        float top = hh;
        for (size_t i = 0; i < colours.size(); ++i) {
            const float h = 2 * hh * weights[i] / total;
            const float mid = top - h / 2;
            // Each half height is enlarged by 0.003 so that neighbouring bands overlap and no line
            // shows between them.
            c.Paint(within([mid, h](Vector2 p) { return Box(p, {0, mid}, {1.1f, h / 2 + 0.003f}); }), colours[i]);
            top -= h;
        }
    };
    // The same from left to right, sharing out the width of 2.
    auto vStripes = [&](std::vector<Color> colours, std::vector<float> weights = {}) {
        if (weights.empty()) weights.assign(colours.size(), 1);
        float total = 0;
        for (float w : weights) total += w;
        float left = -1;
        for (size_t i = 0; i < colours.size(); ++i) {
            // Shares of the width: weights {1, 3} give 0.5 and 1.5, with the border at x = -0.5.
            const float w = 2 * weights[i] / total;
            const float mid = left + w / 2;
            c.Paint(within([mid, w](Vector2 p) { return Box(p, {mid, 0}, {w / 2 + 0.003f, 1}); }), colours[i]);
            left += w;
        }
    };
    // A Nordic cross, its upright left of the middle.
    auto nordic = [&](Color field, Color cross, float halfWidth) {
        c.Paint(all, field);
        // Both arms run past the flag's edges and are clipped. The upright is centred at x = -0.3,
        // which anything laid over the cross has to repeat.
        c.Paint(within([halfWidth](Vector2 p) {
            return Sdf::Union(Box(p, {0, 0}, {1.1f, halfWidth}), Box(p, {-0.3f, 0}, {halfWidth, 1}));
        }), cross);
    };
    auto crescent = [&](Vector2 at, float r, Color colour) {
        // Cuts a circle of 0.82 of the radius, shifted right by 0.3 of it, out of the full one.
        // The cutter reaches 1.12 radii to the right, so the moon opens there, and leaves 0.48 of
        // a radius at its thickest on the left.
        c.Paint([at, r](Vector2 p) { return Sdf::Cut(Sdf::Circle(p, at, r), Sdf::Circle(p, {at.x + r * 0.3f, at.y}, r * 0.82f)); },
                colour);
    };
    const Color red = Color::Hex(0xD7263D), white = Color::white(), blue = Color::Hex(0x1F3C88),
                green = Color::Hex(0x138A4A), yellow = Color::Hex(0xFFCE33), black = Color::Hex(0x222222);
    if (code == "flag_us") {
        std::vector<Color> s;
        // An odd number of stripes starting with red, so the top and bottom ones are both red.
        for (int i = 0; i < 7; ++i) s.push_back(i % 2 ? white : red);
        hStripes(s);
        // Spans x from -1 to -0.1 and the upper half; painted over the stripes and before the dots
        // that stand for the stars.
        c.Paint(within([hh](Vector2 p) { return Box(p, {-0.55f, hh / 2}, {0.45f, hh / 2}); }), blue);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                c.Paint([=](Vector2 p) { return Sdf::Circle(p, {-0.88f + k * 0.22f, hh - 0.1f - r * 0.11f}, 0.03f); }, white);
    } else if (code == "flag_vn") {
        c.Paint(all, red);
        c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0}, 0.4f, 0.16f)); }, yellow);
    } else if (code == "flag_cn") {
        c.Paint(all, red);
        c.Paint([hh](Vector2 p) { return Sdf::Polygon(p, StarPoints({-0.62f, hh * 0.5f}, 0.24f, 0.1f)); }, yellow);
        for (int i = 0; i < 4; ++i)
            c.Paint([=](Vector2 p) {
                // The small stars step down by 0.13 each and alternate between x = -0.25 and
                // -0.17.
                return Sdf::Polygon(p, StarPoints({-0.25f + (i % 2) * 0.08f, hh * 0.85f - i * 0.13f}, 0.07f, 0.03f));
            }, yellow);
    } else if (code == "flag_fr") {
        vStripes({blue, white, red});
    } else if (code == "flag_it") {
        vStripes({green, white, red});
    } else if (code == "flag_mx") {
        vStripes({Color::Hex(0x006847), white, Color::Hex(0xCE1126)});
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.13f); }, Color::Hex(0x8B5A2B));
    } else if (code == "flag_de") {
        hStripes({black, Color::Hex(0xDD0000), yellow});
    } else if (code == "flag_ru") {
        hStripes({white, Color::Hex(0x0039A6), Color::Hex(0xD52B1E)});
    } else if (code == "flag_id") {
        hStripes({red, white});
    } else if (code == "flag_es") {
        hStripes({Color::Hex(0xAA151B), Color::Hex(0xF1BF00), Color::Hex(0xAA151B)}, {1, 2, 1});
    } else if (code == "flag_th") {
        // The weights add up to 7, so the middle band is twice as tall as each of the others.
        hStripes({red, white, Color::Hex(0x2D2A4A), white, red}, {1, 1, 2, 1, 1});
    } else if (code == "flag_in") {
        hStripes({Color::Hex(0xFF9933), white, Color::Hex(0x138808)});
        // The wheel is simplified to a rim and a hub.
        c.Paint([](Vector2 p) { return Sdf::Ring(p, {0, 0}, 0.17f, 0.025f); }, Color::Hex(0x000080));
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.04f); }, Color::Hex(0x000080));
    } else if (code == "flag_jp") {
        c.Paint(all, white);
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.36f); }, Color::Hex(0xBC002D));
    } else if (code == "flag_kr") {
        c.Paint(all, white);
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Circle(p, {0, 0}, 0.32f), -p.y); }, Color::Hex(0x0047A0));
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Circle(p, {0, 0}, 0.32f), p.y); }, Color::Hex(0xCD2E3A));
        // A group of three bars is placed near each corner; k shifts a bar 0.07 below or above the
        // group's centre.
        const Vector2 bars[] = {{-0.62f, 0.42f}, {0.62f, 0.42f}, {-0.62f, -0.42f}, {0.62f, -0.42f}};
        for (Vector2 b : bars)
            for (int k = -1; k <= 1; ++k)
                c.Paint([=](Vector2 p) { return Sdf::Capsule(p, {b.x - 0.12f, b.y + k * 0.07f}, {b.x + 0.12f, b.y + k * 0.07f}, 0.022f); },
                        black);
    } else if (code == "flag_br") {
        c.Paint(all, Color::Hex(0x009B3A));
        // The points stay 0.1 from the top and bottom edges, and 0.18 from the sides.
        c.Paint([hh](Vector2 p) { return Sdf::Polygon(p, {{-0.82f, 0}, {0, hh - 0.1f}, {0.82f, 0}, {0, -hh + 0.1f}}); },
                Color::Hex(0xFEDF00));
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.3f); }, Color::Hex(0x002776));
        // Part of a larger ring centred below the disc; limited to the disc, it becomes a curved
        // band that ends at the disc's edge.
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Ring(p, {0.1f, -0.4f}, 0.45f, 0.03f), Sdf::Circle(p, {0, 0}, 0.3f)); },
                white);
    } else if (code == "flag_hk") {
        c.Paint(all, Color::Hex(0xDE2910));
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart, the first pointing straight up.
            const float a = engine::Mathf::PI / 2 + i * 2 * engine::Mathf::PI / 5;
            c.Paint([a](Vector2 p) {
                return Sdf::Capsule(p, {0.06f * std::cos(a), 0.06f * std::sin(a)}, {0.3f * std::cos(a), 0.3f * std::sin(a)}, 0.09f);
            }, white);
        }
    } else if (code == "flag_gb") {
        c.Paint(all, Color::Hex(0x012169));
        // Two strokes from corner to corner; the width is a parameter because the white and the
        // red layer share the shape.
        auto diag = [hh](float w) {
            return [hh, w](Vector2 p) {
                return Sdf::Union(Sdf::Capsule(p, {-1, -hh}, {1, hh}, w), Sdf::Capsule(p, {-1, hh}, {1, -hh}, w));
            };
        };
        // The order matters: white diagonals, red diagonals, white cross, red cross. Each red
        // layer is narrower than the white under it, which leaves the white borders, and the
        // upright cross covers the diagonals where they meet.
        c.Paint(within(diag(0.13f)), white);
        c.Paint(within(diag(0.05f)), Color::Hex(0xC8102E));
        c.Paint(within([](Vector2 p) { return Sdf::Union(Box(p, {0, 0}, {1.1f, 0.17f}), Box(p, {0, 0}, {0.17f, 1})); }), white);
        c.Paint(within([](Vector2 p) { return Sdf::Union(Box(p, {0, 0}, {1.1f, 0.1f}), Box(p, {0, 0}, {0.1f, 1})); }),
                Color::Hex(0xC8102E));
    } else if (code == "flag_nl") {
        hStripes({Color::Hex(0xAE1C28), white, Color::Hex(0x21468B)});
    } else if (code == "flag_pl") {
        hStripes({white, Color::Hex(0xDC143C)});
    } else if (code == "flag_ua") {
        hStripes({Color::Hex(0x0057B7), Color::Hex(0xFFD700)});
    } else if (code == "flag_at") {
        hStripes({Color::Hex(0xC8102E), white, Color::Hex(0xC8102E)});
    } else if (code == "flag_hu") {
        hStripes({Color::Hex(0xCE2939), white, Color::Hex(0x477050)});
    } else if (code == "flag_co") {
        // The first band takes half the height and the other two a quarter each.
        hStripes({yellow, Color::Hex(0x003893), Color::Hex(0xCE1126)}, {2, 1, 1});
    } else if (code == "flag_ar") {
        hStripes({Color::Hex(0x74ACDF), white, Color::Hex(0x74ACDF)});
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.12f); }, Color::Hex(0xF6B40E));
    } else if (code == "flag_eg") {
        hStripes({Color::Hex(0xCE1126), white, black});
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.1f); }, Color::Hex(0xC09300));
    } else if (code == "flag_be") {
        vStripes({black, Color::Hex(0xFDDA24), Color::Hex(0xEF3340)});
    } else if (code == "flag_ie") {
        vStripes({Color::Hex(0x169B62), white, Color::Hex(0xFF883E)});
    } else if (code == "flag_ng") {
        vStripes({Color::Hex(0x008751), white, Color::Hex(0x008751)});
    } else if (code == "flag_ro") {
        vStripes({Color::Hex(0x002B7F), Color::Hex(0xFCD116), Color::Hex(0xCE1126)});
    } else if (code == "flag_pe") {
        vStripes({Color::Hex(0xD91023), white, Color::Hex(0xD91023)});
    } else if (code == "flag_ca") {
        vStripes({Color::Hex(0xD80621), white, Color::Hex(0xD80621)}, {1, 2, 1});
        c.Paint([](Vector2 p) {
            // The leaf is simplified to a five-pointed star with a short stem.
            return Sdf::Union(Sdf::Polygon(p, StarPoints({0, 0.03f}, 0.3f, 0.14f)), Box(p, {0, -0.3f}, {0.025f, 0.1f}));
        }, Color::Hex(0xD80621));
    } else if (code == "flag_pt") {
        vStripes({Color::Hex(0x006600), Color::Hex(0xFF0000)}, {2, 3});
        // Centred on the border between the bands: weights 2 and 3 make the first band 0.8 wide,
        // from -1 to -0.2.
        c.Paint([](Vector2 p) { return Sdf::Ring(p, {-0.2f, 0}, 0.2f, 0.04f); }, Color::Hex(0xFFE900));
    } else if (code == "flag_se") {
        nordic(Color::Hex(0x006AA7), Color::Hex(0xFECC00), 0.1f);
    } else if (code == "flag_fi") {
        nordic(white, Color::Hex(0x002F6C), 0.12f);
    } else if (code == "flag_dk") {
        nordic(Color::Hex(0xC8102E), white, 0.1f);
    } else if (code == "flag_no") {
        nordic(Color::Hex(0xBA0C2F), white, 0.14f);
        // A narrower cross at the same centre, -0.3, leaves 0.14 - 0.07 = 0.07 of white on each
        // side.
        c.Paint(within([](Vector2 p) {
            return Sdf::Union(Box(p, {0, 0}, {1.1f, 0.07f}), Box(p, {-0.3f, 0}, {0.07f, 1}));
        }), Color::Hex(0x00205B));
    } else if (code == "flag_ch") {
        c.Paint(all, Color::Hex(0xDA291C));
        c.Paint([](Vector2 p) { return Sdf::Union(Box(p, {0, 0}, {0.32f, 0.1f}), Box(p, {0, 0}, {0.1f, 0.32f})); }, white);
    } else if (code == "flag_tr") {
        c.Paint(all, Color::Hex(0xE30A17));
        crescent({-0.25f, 0}, 0.34f, white);
        c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0.25f, 0}, 0.14f, 0.06f)); }, white);
    } else if (code == "flag_sg") {
        hStripes({Color::Hex(0xEF3340), white});
        // Half of the half height is the middle of the upper band.
        crescent({-0.6f, hh / 2}, 0.2f, white);
    } else if (code == "flag_pk") {
        vStripes({white, Color::Hex(0x01411C)}, {1, 3});
        crescent({0.28f, 0}, 0.34f, white);
        // Placed up and to the right, towards the side where the crescent opens.
        c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0.5f, 0.16f}, 0.1f, 0.045f)); }, white);
    } else if (code == "flag_bd") {
        c.Paint(all, Color::Hex(0x006A4E));
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {-0.1f, 0}, 0.38f); }, Color::Hex(0xF42A41));
    } else if (code == "flag_sa") {
        c.Paint(all, Color::Hex(0x006C35));
        c.Paint([](Vector2 p) { return Sdf::Capsule(p, {-0.5f, -0.25f}, {0.5f, -0.25f}, 0.03f); }, white);
        c.Paint([](Vector2 p) { return Sdf::RoundBox(p, {0, 0.12f}, {0.55f, 0.12f}, 0.05f); }, Color::Hex(0xFFFFFF, 0.85f));
    } else if (code == "flag_ae") {
        hStripes({Color::Hex(0x00732F), white, black});
        // Covers x from -1 to -0.64 at full height, so it must follow the bands.
        c.Paint(within([](Vector2 p) { return Box(p, {-0.82f, 0}, {0.18f, 1}); }), Color::Hex(0xFF0000));
    } else if (code == "flag_gr") {
        std::vector<Color> s;
        // Nine stripes, beginning and ending with blue.
        for (int i = 0; i < 9; ++i) s.push_back(i % 2 ? white : Color::Hex(0x0D5EAF));
        hStripes(s);
        // The height of five of the nine stripes, about 0.741, so the square's lower edge meets
        // the edge of a stripe.
        const float q = 2 * hh * 5 / 9;
        c.Paint(within([hh, q](Vector2 p) { return Box(p, {-1 + q / 2, hh - q / 2}, {q / 2, q / 2}); }), Color::Hex(0x0D5EAF));
        c.Paint([hh, q](Vector2 p) {
            // The arms are a fifth of q thick, which is exactly one stripe.
            return Sdf::Union(Box(p, {-1 + q / 2, hh - q / 2}, {q / 2, q / 10}), Box(p, {-1 + q / 2, hh - q / 2}, {q / 10, q / 2}));
        }, white);
    } else if (code == "flag_cz") {
        hStripes({white, Color::Hex(0xD7141A)});
        // The triangle starts outside the flag and is clipped, so that it still fills the left
        // corners: at x = -1 its edges are at about 0.70, beyond the half height of 0.667.
        c.Paint(within([hh](Vector2 p) { return Sdf::Polygon(p, {{-1.1f, hh + 0.1f}, {0.02f, 0}, {-1.1f, -hh - 0.1f}}); }),
                Color::Hex(0x11457E));
    } else if (code == "flag_ph") {
        hStripes({Color::Hex(0x0038A8), Color::Hex(0xCE1126)});
        // Extended past the left edge for the same reason as the triangle above; the disc comes
        // after it.
        c.Paint(within([hh](Vector2 p) { return Sdf::Polygon(p, {{-1.1f, hh + 0.1f}, {-0.05f, 0}, {-1.1f, -hh - 0.1f}}); }),
                white);
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {-0.68f, 0}, 0.1f); }, Color::Hex(0xFCD116));
    } else if (code == "flag_tw") {
        c.Paint(all, Color::Hex(0xFE0000));
        // The upper left quarter, x from -1 to 0; the star below shares its centre.
        c.Paint(within([hh](Vector2 p) { return Box(p, {-0.5f, hh / 2}, {0.5f, hh / 2}); }), Color::Hex(0x000095));
        c.Paint([hh](Vector2 p) { return Sdf::Polygon(p, StarPoints({-0.5f, hh / 2}, 0.2f, 0.11f)); }, white);
    } else {
        // A flag not drawn yet: a plain badge.
        c.Paint(all, Color::Hex(0x8E8FA8));
    }
    // Named after the requested flag even when the plain badge was drawn.
    return c.Sprite(code);
}

}  // namespace

// Accepts any id, including a negative one, because the look is found by wrapping.
std::shared_ptr<engine::Sprite> ProfileArt::Avatar(int32_t id, bool locked) { return DrawAvatar(id, locked); }

std::shared_ptr<engine::Sprite> ProfileArt::Frame(int32_t id, bool locked) { return DrawFrame(id, locked); }

std::shared_ptr<engine::Sprite> ProfileArt::Flag(const std::string& flagName) { return DrawFlag(flagName); }

// The number of distinct avatars; ids that differ by a multiple of it look the same.
int ProfileArt::AvatarLookCount() { return AVATAR_LOOKS; }

// The matching count for frames; kept by hand, unlike the avatars' count.
int ProfileArt::FrameLookCount() { return FRAME_LOOKS; }

}  // namespace Quofen::Tessiro::Art
