/*
 * Draws the emoji as signed-distance shapes and animates them. MakeEmoji paints a cat or a round
 * head layer by layer and lets PaintExpression add the features; EnsureRegistered binds each
 * drawing to its sprite path. Data pairs every number with a skin and a clip of the same name,
 * BuildView creates an image driven by that shared data, and Show switches a view to a number. A
 * number therefore has to agree across sprite path, skin and clip.
 */
#include "pvp/chat/EmojiArt.h"

#include <cmath>
#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"
#include "pvp/PvPConstant.h"

namespace Quofen {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;

constexpr int SIZE = 160;

// Painting in unit space: x and y from -1 to 1, y up.
class Face {
public:
    // One texture collects the layers, so a later Paint call covers an earlier one where they
    // overlap.
    Face() : m_tex(std::make_shared<engine::Texture>(SIZE, SIZE)) {}
    void Paint(const std::function<float(Vector2)>& shape, Color color) {
        const float half = SIZE / 2.0f;
        // Pixel rows run downwards while shapes use y up: with half = 80, pixel (160, 0) maps to
        // (1, 1) and (80, 80) to the centre. The distance is scaled back by half so that
        // UiArt::Paint receives it in pixels.
        UiArt::Paint(*m_tex, [&](Vector2 px) { return shape({px.x / half - 1.0f, (half - px.y) / half}) * half; },
                     color);
    }
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name) { return UiArt::FromTexture(m_tex, name); }

private:
    std::shared_ptr<engine::Texture> m_tex;
};

const Color INK = Color::Hex(0x3B2A20);

// The lower part of a ring (a smile) or its upper part (a frown).
float Arc(Vector2 p, Vector2 c, float r, float w, bool smile) {
    const float ring = Sdf::Ring(p, c, r, w);
    // Cuts the ring at 0.35 r from its centre. A smile centred at y = -0.1 with r = 0.3 keeps what
    // lies below -0.205; a frown is the mirror image.
    return Sdf::Intersect(ring, smile ? p.y - (c.y - r * 0.35f) : (c.y + r * 0.35f) - p.y);
}

float Heart(Vector2 p, Vector2 c, float s) {
    // Two circles form the lobes and a downward triangle the point, about 2.1 s wide and 1.9 s
    // high, so s sets the scale and c stays near the middle.
    return Sdf::Union(Sdf::Union(Sdf::Circle(p, {c.x - s * 0.5f, c.y + s * 0.25f}, s * 0.55f),
                                 Sdf::Circle(p, {c.x + s * 0.5f, c.y + s * 0.25f}, s * 0.55f)),
                      Sdf::Polygon(p, {{c.x - s * 1.02f, c.y + s * 0.05f}, {c.x, c.y - s * 1.1f},
                                       {c.x + s * 1.02f, c.y + s * 0.05f}}));
}

float Dots(Vector2 p, float y, float r) { return Sdf::Union(Sdf::Circle(p, {-0.3f, y}, r), Sdf::Circle(p, {0.3f, y}, r)); }

// The ten expressions, painted over a head of either set.
void PaintExpression(Face& f, int expression, bool cat) {
    // Cat features sit lower, which brings the mouth onto the muzzle that MakeEmoji paints around
    // y = -0.34.
    const float eyeY = cat ? 0.0f : 0.12f;
    const float mouthY = cat ? -0.32f : -0.22f;
    switch (expression) {
        case 0:  // smile
            f.Paint([&](Vector2 p) { return Dots(p, eyeY, 0.09f); }, INK);
            f.Paint([&](Vector2 p) { return Arc(p, {0, mouthY + 0.12f}, 0.3f, 0.05f, true); }, INK);
            break;
        case 1:  // laughing
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Arc(p, {-0.3f, eyeY - 0.04f}, 0.12f, 0.04f, false),
                                  Arc(p, {0.3f, eyeY - 0.04f}, 0.12f, 0.04f, false));
            }, INK);
            f.Paint([&](Vector2 p) {
                return Sdf::Intersect(Sdf::Circle(p, {0, mouthY + 0.08f}, 0.32f), p.y - (mouthY + 0.08f));
            }, INK);
            f.Paint([&](Vector2 p) {
                // The tongue is clipped by a circle of radius 0.3 inside the mouth's 0.32, so a
                // thin dark rim remains below it.
                return Sdf::Intersect(Sdf::Circle(p, {0, mouthY - 0.14f}, 0.14f), Sdf::Circle(p, {0, mouthY + 0.08f}, 0.3f));
            }, Color::Hex(0xFF6F91));
            break;
        case 2:  // in love
            f.Paint([&](Vector2 p) { return Sdf::Union(Heart(p, {-0.3f, eyeY}, 0.13f), Heart(p, {0.3f, eyeY}, 0.13f)); },
                    Color::Hex(0xE8344E));
            f.Paint([&](Vector2 p) { return Arc(p, {0, mouthY + 0.12f}, 0.26f, 0.05f, true); }, INK);
            break;
        case 3:  // wink
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Sdf::Circle(p, {-0.3f, eyeY}, 0.09f),
                                  Sdf::Capsule(p, {0.18f, eyeY}, {0.42f, eyeY}, 0.04f));
            }, INK);
            f.Paint([&](Vector2 p) { return Arc(p, {0.05f, mouthY + 0.12f}, 0.28f, 0.05f, true); }, INK);
            break;
        case 4:  // cool
            f.Paint([&](Vector2 p) {
                // The bridge runs from -0.1 to 0.1 and so overlaps the lenses, whose inner edges
                // lie at 0.08 either side.
                return Sdf::Union(Sdf::Union(Sdf::RoundBox(p, {-0.3f, eyeY}, {0.22f, 0.12f}, 0.08f),
                                             Sdf::RoundBox(p, {0.3f, eyeY}, {0.22f, 0.12f}, 0.08f)),
                                  Sdf::Capsule(p, {-0.1f, eyeY + 0.04f}, {0.1f, eyeY + 0.04f}, 0.03f));
            }, Color::Hex(0x1B1B2F));
            f.Paint([&](Vector2 p) { return Sdf::Capsule(p, {-0.12f, mouthY}, {0.2f, mouthY + 0.06f}, 0.045f); }, INK);
            break;
        case 5:  // surprised
            f.Paint([&](Vector2 p) { return Dots(p, eyeY + 0.02f, 0.12f); }, INK);
            f.Paint([&](Vector2 p) { return Sdf::Circle(p, {0, mouthY - 0.02f}, 0.13f); }, INK);
            break;
        case 6:  // sad
            f.Paint([&](Vector2 p) { return Dots(p, eyeY, 0.08f); }, INK);
            // A frown arches above its centre, so the centre moves down by 0.18 to keep the mouth
            // at about the same height.
            f.Paint([&](Vector2 p) { return Arc(p, {0, mouthY - 0.18f}, 0.24f, 0.05f, false); }, INK);
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Sdf::Circle(p, {0.34f, eyeY - 0.22f}, 0.07f),
                                  Sdf::Polygon(p, {{0.28f, eyeY - 0.19f}, {0.34f, eyeY - 0.06f}, {0.40f, eyeY - 0.19f}}));
            }, Color::Hex(0x4FA3FF));
            break;
        case 7:  // angry
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Sdf::Capsule(p, {-0.46f, eyeY + 0.24f}, {-0.16f, eyeY + 0.12f}, 0.045f),
                                  Sdf::Capsule(p, {0.46f, eyeY + 0.24f}, {0.16f, eyeY + 0.12f}, 0.045f));
            }, INK);
            f.Paint([&](Vector2 p) { return Dots(p, eyeY - 0.04f, 0.08f); }, INK);
            f.Paint([&](Vector2 p) { return Arc(p, {0, mouthY - 0.2f}, 0.22f, 0.05f, false); }, INK);
            break;
        case 8:  // sleepy
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Arc(p, {-0.3f, eyeY + 0.06f}, 0.12f, 0.035f, true),
                                  Arc(p, {0.3f, eyeY + 0.06f}, 0.12f, 0.035f, true));
            }, INK);
            f.Paint([&](Vector2 p) { return Sdf::Circle(p, {0.05f, mouthY}, 0.07f); }, INK);
            // Three strokes form a Z at the upper right; the coordinates are fixed and ignore
            // eyeY.
            f.Paint([&](Vector2 p) {
                return Sdf::Union(Sdf::Union(Sdf::Capsule(p, {0.5f, 0.78f}, {0.72f, 0.78f}, 0.035f),
                                             Sdf::Capsule(p, {0.72f, 0.78f}, {0.5f, 0.56f}, 0.035f)),
                                  Sdf::Capsule(p, {0.5f, 0.56f}, {0.72f, 0.56f}, 0.035f));
            }, Color::Hex(0x6C7BFF));
            break;
        default:  // tongue out
            f.Paint([&](Vector2 p) { return Dots(p, eyeY, 0.09f); }, INK);
            f.Paint([&](Vector2 p) {
                return Sdf::Intersect(Sdf::RoundBox(p, {0.08f, mouthY - 0.12f}, {0.12f, 0.16f}, 0.12f), -(p.y - mouthY));
            }, Color::Hex(0xFF6F91));
            f.Paint([&](Vector2 p) { return Sdf::Capsule(p, {-0.22f, mouthY}, {0.26f, mouthY}, 0.045f); }, INK);
            break;
    }
}

std::shared_ptr<engine::Sprite> MakeEmoji(int number) {
    const bool cat = number > PvPConstant::EMOJI_DA;
    // Numbers start at 1 and repeat the ten faces: 8 and 18 both give 7, the angry one with the
    // redder fur or skin.
    const int expression = (number - 1) % 10;
    Face f;
    if (cat) {
        const Color fur = expression == 7 ? Color::Hex(0xF2704A) : Color::Hex(0xFFA552);
        f.Paint([](Vector2 p) {
            // Taking 0.03 off the distance grows the ears by that much and rounds their corners.
            return Sdf::Union(Sdf::Polygon(p, {{-0.86f, 0.1f}, {-0.72f, 0.96f}, {-0.22f, 0.62f}}),
                              Sdf::Polygon(p, {{0.86f, 0.1f}, {0.22f, 0.62f}, {0.72f, 0.96f}})) - 0.03f;
        }, fur);
        f.Paint([](Vector2 p) {
            return Sdf::Union(Sdf::Polygon(p, {{-0.72f, 0.32f}, {-0.66f, 0.78f}, {-0.38f, 0.56f}}),
                              Sdf::Polygon(p, {{0.72f, 0.32f}, {0.38f, 0.56f}, {0.66f, 0.78f}}));
        }, Color::Hex(0xFFD6C2));
        // Painted after the ears so that the head covers their lower ends.
        f.Paint([](Vector2 p) { return Sdf::RoundBox(p, {0, -0.05f}, {0.82f, 0.7f}, 0.62f); }, fur);
        f.Paint([](Vector2 p) { return Sdf::Circle(p, {0, -0.34f}, 0.32f); }, Color::Hex(0xFFE7D6));
        // Whiskers.
        f.Paint([](Vector2 p) {
            float d = 1e9f;
            // Four whiskers, fanning outwards: the two on a side start 0.12 apart and end 0.264
            // apart, because dy is multiplied by 2.2 at the tip.
            for (float s : {-1.0f, 1.0f})
                for (float dy : {-0.06f, 0.06f})
                    d = Sdf::Union(d, Sdf::Capsule(p, {s * 0.42f, -0.22f + dy}, {s * 0.78f, -0.18f + dy * 2.2f}, 0.018f));
            return d;
        }, Color::Hex(0x7A4A2A, 0.7f));
        f.Paint([](Vector2 p) { return Sdf::Polygon(p, {{-0.07f, -0.12f}, {0.07f, -0.12f}, {0, -0.2f}}); },
                Color::Hex(0xE8607A));
    } else {
        const Color skin = expression == 7 ? Color::Hex(0xFF8A5B) : Color::Hex(0xFFCC3D);
        // The darker disc shows as a rim: the lighter one is smaller and raised by 0.03, leaving
        // 0.03 at the top and 0.09 at the bottom.
        f.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.94f); }, Color::Hex(0xE09A1C));
        f.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0.03f}, 0.88f); }, skin);
        f.Paint([](Vector2 p) { return Sdf::Circle(p, {-0.36f, 0.46f}, 0.22f); }, Color::Hex(0xFFFFFF, 0.25f));
        if (expression == 0 || expression == 2 || expression == 3)
            f.Paint([](Vector2 p) {
                return Sdf::Union(Sdf::Circle(p, {-0.56f, -0.14f}, 0.13f), Sdf::Circle(p, {0.56f, -0.14f}, 0.13f));
            }, Color::Hex(0xFF7A8A, 0.45f));
    }
    // Comes last, or the head would cover the eyes and mouth.
    PaintExpression(f, expression, cat);
    return f.Sprite("emoji_" + std::to_string(number));
}

engine::anim::Timeline Keys(engine::anim::TimelineProperty property, std::vector<std::pair<float, float>> keys) {
    engine::anim::Timeline t;
    t.bone = EmojiArt::FACE_PART;
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

}  // namespace

std::string EmojiArt::SpritePath(int number) { return "Emoji/" + std::to_string(number); }

void EmojiArt::EnsureRegistered() {
    for (int n = 1; n <= PvPConstant::TOTAL_EMOJI; ++n) UiArt::Register(SpritePath(n), [n] { return MakeEmoji(n); });
}

std::shared_ptr<engine::anim::SkeletonData> EmojiArt::Data() {
    // Built on the first call and then shared by all views, so a change to it would affect every
    // one.
    static const std::shared_ptr<engine::anim::SkeletonData> data = [] {
        auto d = std::make_shared<engine::anim::SkeletonData>();
        using P = engine::anim::TimelineProperty;
        for (int n = 1; n <= PvPConstant::TOTAL_EMOJI; ++n) {
            const std::string name = std::to_string(n);
            // Skin and clip share the name, which lets Show select both with one string.
            d->skins[name][FACE_PART] = SpritePath(n);
            // Each clip lasts 1.2, and its first and last keys hold the same value, so the loop
            // has no jump.
            auto& clip = d->AddAnimation(name, 1.2f);
            // Each expression moves its own way: a bounce, a wobble, a pulse or a shiver.
            switch ((n - 1) % 4) {
                // The cycle of four does not line up with the ten faces: number 1 bounces, while
                // 11, the same expression, pulses.
                case 0: clip.timelines.push_back(Keys(P::Y, {{0, 0}, {0.3f, 12}, {0.6f, 0}, {0.9f, 6}, {1.2f, 0}})); break;
                case 1: clip.timelines.push_back(Keys(P::Rotation, {{0, 0}, {0.3f, 10}, {0.9f, -10}, {1.2f, 0}})); break;
                case 2: clip.timelines.push_back(Keys(P::Scale, {{0, 1}, {0.3f, 1.12f}, {0.6f, 1}, {0.9f, 1.06f}, {1.2f, 1}})); break;
                default:
                    clip.timelines.push_back(Keys(P::X, {{0, 0}, {0.15f, -4}, {0.3f, 4}, {0.45f, -4}, {0.6f, 0}, {1.2f, 0}}));
                    break;
            }
        }
        return d;
    }();
    return data;
}

engine::anim::SkeletonAnimation* EmojiArt::BuildView(engine::ui::RectTransform* parent, const std::string& name, float size) {
    // Has to precede CreateImage, which asks for SpritePath(1).
    EnsureRegistered();
    engine::ui::RectTransform* root = engine::ui::UiFactory::CreateRect(name, parent);
    root->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    engine::ui::Image* face = engine::ui::UiFactory::CreateImage(FACE_PART, root, SpritePath(1), Color::white(), {size, size});
    face->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    face->raycastTarget = false;
    auto* view = root->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    view->skeletonData = Data();
    view->initialSkinName = "1";
    view->unscaledTime = true;
    return view;
}

void EmojiArt::Show(engine::anim::SkeletonAnimation* view, int number) {
    if (!view) return;
    // Numbers start at 1, so a chat index of 0 is shown as 1; names beyond TOTAL_EMOJI have no
    // skin or clip in Data.
    const std::string name = std::to_string(number);
    view->SetSkin(name);
    // Clears what the previous clip left behind, such as a half-finished rotation, before the new
    // one starts.
    view->SetToSetupPose();
    view->state().SetAnimation(0, name, true);
}

}  // namespace Quofen
