#include "home/art/HomeArt.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"
#include "gamedata/items/UserProfileDatabase.h"

namespace Quofen::Tessiro {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;

// A square or oblong canvas painted in unit space: x from -1 to 1 across
// the width, y up, distances in the same units.
class Canvas {
public:
    Canvas(int width, int height) : m_tex(std::make_shared<engine::Texture>(width, height)), m_w(width), m_h(height) {}

    void Paint(const std::function<float(Vector2)>& shape, Color color) {
        const float half = m_w / 2.0f;
        UiArt::Paint(*m_tex,
                     [&](Vector2 px) {
                         const Vector2 p{px.x / half - 1.0f, (m_h / 2.0f - px.y) / half};
                         return shape(p) * half;
                     },
                     color);
    }
    // Every painted pixel darkened and turned grey (a locked item).
    void Lock() {
        uint32_t* px = m_tex->pixels();
        for (int i = 0; i < m_w * m_h; ++i) {
            auto* d = reinterpret_cast<uint8_t*>(&px[i]);
            const int grey = (d[0] * 30 + d[1] * 59 + d[2] * 11) / 100;
            d[0] = d[1] = d[2] = static_cast<uint8_t>(grey * 55 / 100);
        }
        m_tex->MarkDirty();
    }
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name, float border = 0) {
        return UiArt::FromTexture(m_tex, name, border);
    }
    // Half height in unit space.
    float HalfHeight() const { return static_cast<float>(m_h) / m_w; }

private:
    std::shared_ptr<engine::Texture> m_tex;
    int m_w, m_h;
};

float Box(Vector2 p, Vector2 c, Vector2 h) { return Sdf::RoundBox(p, c, h, 0); }

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// ---------------------------------------------------------------- theme pieces

std::shared_ptr<engine::Sprite> CounterBar(bool xmas) {
    Canvas c(256, 96);
    const float hh = c.HalfHeight();
    const Color body = xmas ? Color::Hex(0xB8282E) : Color::Hex(0x2B2E52);
    c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, hh); }, body);
    c.Paint([&](Vector2 p) { return Sdf::Intersect(Sdf::RoundBox(p, {0, 0}, {1, hh}, hh), -(p.y - hh * 0.1f)); },
            Color::Hex(0xFFFFFF, 0.10f));
    if (xmas) {
        // A cap of snow along the top edge, dripping in round lumps.
        c.Paint([&](Vector2 p) {
            float d = Sdf::Intersect(Sdf::RoundBox(p, {0, 0}, {1, hh}, hh), -(p.y - hh * 0.55f));
            for (int i = 0; i < 6; ++i) d = Sdf::Union(d, Sdf::Circle(p, {-0.78f + i * 0.31f, hh * 0.5f}, 0.075f + (i % 2) * 0.03f));
            return Sdf::Intersect(d, Sdf::RoundBox(p, {0, 0}, {1, hh}, hh));
        }, Color::white());
    }
    return c.Sprite(xmas ? "coin_bar_xmas" : "coin_bar_default", 44);
}

std::shared_ptr<engine::Sprite> NavLong(bool xmas) {
    Canvas c(512, 48);
    const float hh = c.HalfHeight();
    if (!xmas) {
        c.Paint([&](Vector2 p) { return Box(p, {0, hh - 0.012f}, {1, 0.012f}); }, Color::Hex(0xFF4F8B, 0.9f));
        c.Paint([&](Vector2 p) { return Box(p, {0, hh - 0.05f}, {1, 0.03f}); }, Color::Hex(0xFF4F8B, 0.18f));
    } else {
        c.Paint([&](Vector2 p) {
            float d = Box(p, {0, hh - 0.03f}, {1, 0.03f});
            for (int i = 0; i < 16; ++i)
                d = Sdf::Union(d, Sdf::Circle(p, {-0.97f + i * 0.129f, hh - 0.05f}, 0.028f + (i % 3) * 0.01f));
            return d;
        }, Color::white());
    }
    return c.Sprite(xmas ? "nav_long_xmas" : "nav_long_default");
}

std::shared_ptr<engine::Sprite> NavShort(bool xmas) {
    Canvas c(128, 128);
    if (!xmas) {
        c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0}, 0.55f, 0.24f)); }, Color::Hex(0xFFC83D));
    } else {
        // Holly: two leaves and three berries.
        c.Paint([](Vector2 p) {
            return Sdf::Union(Sdf::Capsule(p, {-0.7f, -0.1f}, {-0.1f, 0.1f}, 0.2f),
                              Sdf::Capsule(p, {0.7f, -0.1f}, {0.1f, 0.1f}, 0.2f));
        }, Color::Hex(0x2E9E5B));
        c.Paint([](Vector2 p) {
            return Sdf::Union(Sdf::Circle(p, {0, 0.22f}, 0.17f),
                              Sdf::Union(Sdf::Circle(p, {-0.2f, -0.02f}, 0.17f), Sdf::Circle(p, {0.2f, -0.02f}, 0.17f)));
        }, Color::Hex(0xE23D3D));
    }
    return c.Sprite(xmas ? "nav_short_xmas" : "nav_short_default");
}

std::shared_ptr<engine::Sprite> PlayButton(Color body, Color edge, bool xmas, const std::string& name) {
    Canvas c(192, 96);
    const float hh = c.HalfHeight();
    c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, hh); }, edge);
    c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0.06f}, {1, hh - 0.06f}, hh - 0.06f); }, body);
    if (xmas)
        c.Paint([&](Vector2 p) {
            float d = 1e9f;
            for (int i = 0; i < 5; ++i) d = Sdf::Union(d, Sdf::Circle(p, {-0.8f + i * 0.4f, hh - 0.06f}, 0.09f));
            return Sdf::Intersect(d, Sdf::RoundBox(p, {0, 0}, {1, hh}, hh));
        }, Color::white());
    return c.Sprite(name, 40);
}

std::shared_ptr<engine::Sprite> Snowflake() {
    Canvas c(64, 64);
    c.Paint([](Vector2 p) {
        float d = Sdf::Circle(p, {0, 0}, 0.22f);
        for (int i = 0; i < 6; ++i) {
            const float a = i * engine::Mathf::PI / 3;
            d = Sdf::Union(d, Sdf::Capsule(p, {0, 0}, {0.85f * std::cos(a), 0.85f * std::sin(a)}, 0.09f));
        }
        return d;
    }, Color::white());
    return c.Sprite("snowflake");
}

std::shared_ptr<engine::Sprite> XMasTree() {
    Canvas c(256, 320);
    c.Paint([](Vector2 p) { return Box(p, {0, -1.05f}, {0.12f, 0.14f}); }, Color::Hex(0x7A4A2A));
    c.Paint([](Vector2 p) {
        float d = Sdf::Polygon(p, {{-0.95f, -0.9f}, {0.95f, -0.9f}, {0, -0.1f}});
        d = Sdf::Union(d, Sdf::Polygon(p, {{-0.75f, -0.35f}, {0.75f, -0.35f}, {0, 0.4f}}));
        d = Sdf::Union(d, Sdf::Polygon(p, {{-0.55f, 0.15f}, {0.55f, 0.15f}, {0, 0.9f}}));
        return d;
    }, Color::Hex(0x2E9E5B));
    const Vector2 balls[] = {{-0.4f, -0.65f}, {0.35f, -0.55f}, {-0.1f, -0.1f}, {0.3f, 0.25f}, {-0.25f, 0.45f}};
    for (size_t i = 0; i < std::size(balls); ++i)
        c.Paint([&](Vector2 p) { return Sdf::Circle(p, balls[i], 0.08f); },
                i % 2 ? Color::Hex(0xFFC83D) : Color::Hex(0xE23D3D));
    c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.98f}, 0.2f, 0.09f)); }, Color::Hex(0xFFC83D));
    return c.Sprite("xmas_tree");
}

// ---------------------------------------------------------------- avatars

enum class Ears { Cat, Round, Long, Floppy, None, Mouse };

struct AvatarLook {
    Color background, face, inner, eyes;
    Ears ears;
    bool patches;  // panda eye patches
    bool muzzle;
};

const AvatarLook AVATARS[12] = {
    {Color::Hex(0xFF4F8B), Color::Hex(0xFFE3EC), Color::Hex(0xFF9DBA), Color::Hex(0x22223B), Ears::Cat, false, false},
    {Color::Hex(0x2EC4B6), Color::Hex(0xC8875A), Color::Hex(0xE8B48C), Color::Hex(0x22223B), Ears::Round, false, true},
    {Color::Hex(0x8A4FFF), Color::Hex(0xFFFFFF), Color::Hex(0xFFB3C8), Color::Hex(0x22223B), Ears::Long, false, false},
    {Color::Hex(0xFFC83D), Color::Hex(0xFFFFFF), Color::Hex(0x2B2E52), Color::Hex(0x22223B), Ears::Round, true, false},
    {Color::Hex(0x3D7BFF), Color::Hex(0xF08A3C), Color::Hex(0xFFFFFF), Color::Hex(0x22223B), Ears::Cat, false, true},
    {Color::Hex(0xFF7AB6), Color::Hex(0xB8B9D6), Color::Hex(0xFFB3C8), Color::Hex(0x22223B), Ears::Mouse, false, false},
    {Color::Hex(0x22A094), Color::Hex(0x9C6B4A), Color::Hex(0xD9B08C), Color::Hex(0x22223B), Ears::Floppy, false, true},
    {Color::Hex(0xD08C5B), Color::Hex(0x6DD36F), Color::Hex(0xB6F0A8), Color::Hex(0x22223B), Ears::None, false, false},
    {Color::Hex(0x5B3DB8), Color::Hex(0x3A3A4A), Color::Hex(0xFFFFFF), Color::Hex(0x22223B), Ears::Cat, false, true},
    {Color::Hex(0x00B8D9), Color::Hex(0xFFD54F), Color::Hex(0xFF9F1C), Color::Hex(0x22223B), Ears::None, false, false},
    {Color::Hex(0xE23D3D), Color::Hex(0xA7A9B8), Color::Hex(0xE6E6EE), Color::Hex(0x22223B), Ears::Round, false, true},
    {Color::Hex(0x1F6F4A), Color::Hex(0xFFFFFF), Color::Hex(0xE23D3D), Color::Hex(0x22223B), Ears::Floppy, false, false},
};

std::shared_ptr<engine::Sprite> Avatar(int index, bool locked) {
    const AvatarLook& a = AVATARS[index % 12];
    Canvas c(192, 192);
    c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.98f); }, a.background);
    c.Paint([](Vector2 p) { return Sdf::Circle(p, {-0.3f, 0.45f}, 0.5f); }, Color::Hex(0xFFFFFF, 0.12f));
    // Ears behind the head.
    auto ears = [&](Vector2 p) -> float {
        switch (a.ears) {
            case Ears::Cat:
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
            case Ears::None: return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.2f), Sdf::Circle(p, {0.25f, 0.42f}, 0.2f));
        }
        return 1e9f;
    };
    auto head = [](Vector2 p) { return Sdf::Circle(p, {0, -0.05f}, 0.56f); };
    auto clipped = [&](std::function<float(Vector2)> f) {
        return [f](Vector2 p) { return Sdf::Intersect(f(p), Sdf::Circle(p, {0, 0}, 0.98f)); };
    };
    c.Paint(clipped(ears), a.ears == Ears::Floppy ? a.inner : a.face);
    c.Paint(clipped(head), a.face);
    if (a.ears == Ears::Cat || a.ears == Ears::Mouse || a.ears == Ears::Long) {
        c.Paint(clipped([&](Vector2 p) {
            switch (a.ears) {
                case Ears::Cat:
                    return Sdf::Union(Sdf::Polygon(p, {{-0.52f, 0.3f}, {-0.3f, 0.42f}, {-0.48f, 0.66f}}),
                                      Sdf::Polygon(p, {{0.52f, 0.3f}, {0.48f, 0.66f}, {0.3f, 0.42f}}));
                case Ears::Mouse: return Sdf::Union(Sdf::Circle(p, {-0.5f, 0.45f}, 0.17f), Sdf::Circle(p, {0.5f, 0.45f}, 0.17f));
                default:
                    return Sdf::Union(Sdf::Capsule(p, {-0.22f, 0.45f}, {-0.29f, 0.8f}, 0.06f),
                                      Sdf::Capsule(p, {0.22f, 0.45f}, {0.29f, 0.8f}, 0.06f));
            }
        }), a.inner);
    }
    if (a.patches)
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.22f, 0.0f}, 0.15f), Sdf::Circle(p, {0.22f, 0.0f}, 0.15f)); },
                a.inner);
    if (a.muzzle) c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, -0.28f}, 0.24f); }, a.inner);
    if (a.ears == Ears::None && index % 12 == 7) {
        // A frog: the eyes sit on top of the head.
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.12f), Sdf::Circle(p, {0.25f, 0.42f}, 0.12f)); },
                Color::white());
        c.Paint([&](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.25f, 0.42f}, 0.06f), Sdf::Circle(p, {0.25f, 0.42f}, 0.06f)); },
                a.eyes);
    } else {
        c.Paint([&](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.22f, 0.0f}, 0.075f), Sdf::Circle(p, {0.22f, 0.0f}, 0.075f)); },
                a.patches ? Color::white() : a.eyes);
        c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.2f, 0.03f}, 0.025f), Sdf::Circle(p, {0.24f, 0.03f}, 0.025f)); },
                a.patches ? a.eyes : Color::white());
    }
    if (a.ears == Ears::None && index % 12 == 9) {
        // A chick: a beak in place of the nose.
        c.Paint([&](Vector2 p) { return Sdf::Polygon(p, {{-0.12f, -0.16f}, {0.12f, -0.16f}, {0, -0.32f}}); }, a.inner);
    } else {
        c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, -0.17f}, {0.07f, 0.045f}, 0.04f); }, a.eyes);
        c.Paint([&](Vector2 p) {
            return Sdf::Intersect(Sdf::Ring(p, {0, -0.2f}, 0.12f, 0.022f), p.y + 0.24f);
        }, a.eyes);
    }
    // Cheeks.
    c.Paint([](Vector2 p) { return Sdf::Union(Sdf::Circle(p, {-0.36f, -0.2f}, 0.07f), Sdf::Circle(p, {0.36f, -0.2f}, 0.07f)); },
            Color::Hex(0xFF7AB6, 0.45f));
    if (locked) c.Lock();
    return c.Sprite("avatar_" + std::to_string(index + 1) + (locked ? "_locked" : ""));
}

// ---------------------------------------------------------------- frames

std::shared_ptr<engine::Sprite> Frame(int index, bool locked) {
    Canvas c(224, 224);
    // The avatar shows through a hole of radius 0.8; the ring sits on it.
    auto ring = [](float r, float w) { return [r, w](Vector2 p) { return Sdf::Ring(p, {0, 0}, r, w); }; };
    const Color gold = Color::Hex(0xFFC83D), silver = Color::Hex(0xC9D1D9);
    switch (index % 8) {
        case 0: c.Paint(ring(0.84f, 0.06f), Color::white()); break;
        case 1:
            c.Paint(ring(0.85f, 0.08f), Color::Hex(0xFF4F8B));
            c.Paint(ring(0.85f, 0.025f), Color::Hex(0xFFB3C8));
            break;
        case 2:
            c.Paint(ring(0.85f, 0.07f), Color::Hex(0x2EC4B6));
            for (int i = 0; i < 12; ++i) {
                const float a = i * engine::Mathf::PI / 6;
                c.Paint([a](Vector2 p) { return Sdf::Circle(p, {0.85f * std::cos(a), 0.85f * std::sin(a)}, 0.045f); },
                        Color::white());
            }
            break;
        case 3:
            c.Paint(ring(0.85f, 0.075f), gold);
            c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.86f}, 0.2f, 0.09f)); }, gold);
            c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.86f}, 0.11f, 0.05f)); }, Color::white());
            break;
        case 4:
            c.Paint(ring(0.83f, 0.04f), Color::Hex(0x8A4FFF));
            c.Paint(ring(0.93f, 0.035f), Color::Hex(0xD9C6FF));
            break;
        case 5:
            c.Paint(ring(0.85f, 0.05f), gold);
            for (int i = 0; i < 18; ++i) {
                if (i == 4 || i == 5) continue;  // the laurel opens at the top
                const float a = engine::Mathf::PI / 2 + (i - 4.5f) * engine::Mathf::PI / 9;
                const Vector2 at{0.9f * std::cos(a), 0.9f * std::sin(a)};
                c.Paint([at](Vector2 p) { return Sdf::Capsule(p, at * 0.96f, at * 1.06f, 0.05f); }, Color::Hex(0x6DD36F));
            }
            break;
        case 6:
            c.Paint(ring(0.86f, 0.08f), Color::white());
            for (int i = 0; i < 16; ++i) {
                const float a0 = i * engine::Mathf::PI / 8;
                c.Paint([a0](Vector2 p) {
                    const float a = std::atan2(p.y, p.x);
                    float da = std::remainder(a - a0, engine::Mathf::PI / 4);
                    return Sdf::Intersect(Sdf::Ring(p, {0, 0}, 0.86f, 0.08f), std::fabs(da) * 0.86f - 0.08f);
                }, Color::Hex(0xE23D3D));
            }
            break;
        default:
            c.Paint(ring(0.85f, 0.07f), gold);
            c.Paint(ring(0.85f, 0.025f), silver);
            c.Paint([](Vector2 p) {
                return Sdf::Polygon(p, {{-0.36f, 0.78f}, {0.36f, 0.78f}, {0.42f, 1.0f}, {0.2f, 0.88f}, {0, 1.02f},
                                        {-0.2f, 0.88f}, {-0.42f, 1.0f}});
            }, gold);
            break;
    }
    if (locked) c.Lock();
    return c.Sprite("frame_" + std::to_string(index + 1) + (locked ? "_locked" : ""));
}

// ---------------------------------------------------------------- flags

std::shared_ptr<engine::Sprite> Flag(const std::string& code) {
    Canvas c(192, 128);
    const float hh = c.HalfHeight();
    auto all = [hh](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, 0.1f); };
    auto within = [all](std::function<float(Vector2)> f) {
        return [f, all](Vector2 p) { return Sdf::Intersect(f(p), all(p)); };
    };
    auto hStripes = [&](std::vector<Color> colours, std::vector<float> weights = {}) {
        if (weights.empty()) weights.assign(colours.size(), 1);
        float total = 0;
        for (float w : weights) total += w;
        float top = hh;
        for (size_t i = 0; i < colours.size(); ++i) {
            const float h = 2 * hh * weights[i] / total;
            const float mid = top - h / 2;
            c.Paint(within([mid, h](Vector2 p) { return Box(p, {0, mid}, {1.1f, h / 2 + 0.003f}); }), colours[i]);
            top -= h;
        }
    };
    auto vStripes = [&](std::vector<Color> colours) {
        const float w = 2.0f / colours.size();
        for (size_t i = 0; i < colours.size(); ++i) {
            const float mid = -1 + w * (i + 0.5f);
            c.Paint(within([mid, w](Vector2 p) { return Box(p, {mid, 0}, {w / 2 + 0.003f, 1}); }), colours[i]);
        }
    };
    const Color red = Color::Hex(0xD7263D), white = Color::white(), blue = Color::Hex(0x1F3C88),
                green = Color::Hex(0x138A4A), yellow = Color::Hex(0xFFCE33), black = Color::Hex(0x222222);
    if (code == "flag_us") {
        std::vector<Color> s;
        for (int i = 0; i < 7; ++i) s.push_back(i % 2 ? white : red);
        hStripes(s);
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
        hStripes({red, white, Color::Hex(0x2D2A4A), white, red}, {1, 1, 2, 1, 1});
    } else if (code == "flag_in") {
        hStripes({Color::Hex(0xFF9933), white, Color::Hex(0x138808)});
        c.Paint([](Vector2 p) { return Sdf::Ring(p, {0, 0}, 0.17f, 0.025f); }, Color::Hex(0x000080));
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.04f); }, Color::Hex(0x000080));
    } else if (code == "flag_jp") {
        c.Paint(all, white);
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.36f); }, Color::Hex(0xBC002D));
    } else if (code == "flag_kr") {
        c.Paint(all, white);
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Circle(p, {0, 0}, 0.32f), -p.y); }, Color::Hex(0x0047A0));
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Circle(p, {0, 0}, 0.32f), p.y); }, Color::Hex(0xCD2E3A));
        const Vector2 bars[] = {{-0.62f, 0.42f}, {0.62f, 0.42f}, {-0.62f, -0.42f}, {0.62f, -0.42f}};
        for (Vector2 b : bars)
            for (int k = -1; k <= 1; ++k)
                c.Paint([=](Vector2 p) { return Sdf::Capsule(p, {b.x - 0.12f, b.y + k * 0.07f}, {b.x + 0.12f, b.y + k * 0.07f}, 0.022f); },
                        black);
    } else if (code == "flag_br") {
        c.Paint(all, Color::Hex(0x009B3A));
        c.Paint([hh](Vector2 p) { return Sdf::Polygon(p, {{-0.82f, 0}, {0, hh - 0.1f}, {0.82f, 0}, {0, -hh + 0.1f}}); },
                Color::Hex(0xFEDF00));
        c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.3f); }, Color::Hex(0x002776));
        c.Paint([](Vector2 p) { return Sdf::Intersect(Sdf::Ring(p, {0.1f, -0.4f}, 0.45f, 0.03f), Sdf::Circle(p, {0, 0}, 0.3f)); },
                white);
    } else if (code == "flag_hk") {
        c.Paint(all, Color::Hex(0xDE2910));
        for (int i = 0; i < 5; ++i) {
            const float a = engine::Mathf::PI / 2 + i * 2 * engine::Mathf::PI / 5;
            c.Paint([a](Vector2 p) {
                return Sdf::Capsule(p, {0.06f * std::cos(a), 0.06f * std::sin(a)}, {0.3f * std::cos(a), 0.3f * std::sin(a)}, 0.09f);
            }, white);
        }
    } else if (code == "flag_gb") {
        c.Paint(all, Color::Hex(0x012169));
        auto diag = [hh](float w) {
            return [hh, w](Vector2 p) {
                return Sdf::Union(Sdf::Capsule(p, {-1, -hh}, {1, hh}, w), Sdf::Capsule(p, {-1, hh}, {1, -hh}, w));
            };
        };
        c.Paint(within(diag(0.13f)), white);
        c.Paint(within(diag(0.05f)), Color::Hex(0xC8102E));
        c.Paint(within([](Vector2 p) { return Sdf::Union(Box(p, {0, 0}, {1.1f, 0.17f}), Box(p, {0, 0}, {0.17f, 1})); }), white);
        c.Paint(within([](Vector2 p) { return Sdf::Union(Box(p, {0, 0}, {1.1f, 0.1f}), Box(p, {0, 0}, {0.1f, 1})); }),
                Color::Hex(0xC8102E));
    } else {
        // A flag not drawn yet: a plain badge.
        c.Paint(all, Color::Hex(0x8E8FA8));
    }
    return c.Sprite(code);
}

}  // namespace

void HomeArt::EnsureRegistered() {
    static uint64_t registered = 0;
    UiArt::EnsureRegistered();
    const uint64_t gen = UiArt::Generation();
    if (gen == registered) return;
    registered = gen;
    UiArt::Register(COIN_BAR_DEFAULT, [] { return CounterBar(false); });
    UiArt::Register(COIN_BAR_XMAS, [] { return CounterBar(true); });
    UiArt::Register(NAV_LONG_DEFAULT, [] { return NavLong(false); });
    UiArt::Register(NAV_LONG_XMAS, [] { return NavLong(true); });
    UiArt::Register(NAV_SHORT_DEFAULT, [] { return NavShort(false); });
    UiArt::Register(NAV_SHORT_XMAS, [] { return NavShort(true); });
    UiArt::Register(BTN_PLAY_DEFAULT, [] { return PlayButton(Color::Hex(0xFF4F8B), Color::Hex(0xD93A72), false, "btn_play_default"); });
    UiArt::Register(BTN_PLAY_XMAS, [] { return PlayButton(Color::Hex(0xE23D3D), Color::Hex(0xA82A2A), true, "btn_play_xmas"); });
    UiArt::Register(BTN_ADS_PLAY_DEFAULT,
                    [] { return PlayButton(Color::Hex(0x2EC4B6), Color::Hex(0x22A094), false, "btn_ads_play_default"); });
    UiArt::Register(BTN_ADS_PLAY_XMAS,
                    [] { return PlayButton(Color::Hex(0x2E9E5B), Color::Hex(0x1F6F4A), true, "btn_ads_play_xmas"); });
    UiArt::Register(SNOWFLAKE, Snowflake);
    UiArt::Register(XMAS_TREE, XMasTree);
    // The pictures the profile catalogue names, in catalogue order.
    const auto& catalogue = UserProfileDatabase::Instance();
    for (size_t i = 0; i < catalogue.ListAvatar.size(); ++i) {
        const auto& item = catalogue.ListAvatar[i];
        const int look = static_cast<int>(i);
        UiArt::Register(item.TextureActive, [look] { return Avatar(look, false); });
        UiArt::Register(item.TextureLocked, [look] { return Avatar(look, true); });
    }
    for (size_t i = 0; i < catalogue.ListFrame.size(); ++i) {
        const auto& item = catalogue.ListFrame[i];
        const int look = static_cast<int>(i);
        UiArt::Register(item.TextureActive, [look] { return Frame(look, false); });
        UiArt::Register(item.TextureLocked, [look] { return Frame(look, true); });
    }
    for (const std::string& flag : catalogue.ListFlag)
        UiArt::Register(std::string(FLAG_FOLDER) + flag, [flag] { return Flag(flag); });
}

}  // namespace Quofen::Tessiro
