#pragma once
// The painting surface the home's code-drawn art shares: a canvas painted in
// unit space (x from -1 to 1 across the width, y up, distances in the same
// units), a greyed locked form, and small shape helpers.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"

namespace Quofen::Tessiro::Art {

class ArtCanvas {
public:
    ArtCanvas(int width, int height)
        : m_tex(std::make_shared<engine::Texture>(width, height)), m_w(width), m_h(height) {}

    void Paint(const std::function<float(engine::Vector2)>& shape, engine::Color color) {
        const float half = m_w / 2.0f;
        engine::ui::UiArt::Paint(*m_tex,
                                 [&](engine::Vector2 px) {
                                     const engine::Vector2 p{px.x / half - 1.0f, (m_h / 2.0f - px.y) / half};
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
        return engine::ui::UiArt::FromTexture(m_tex, name, border);
    }
    // Half height in unit space.
    float HalfHeight() const { return static_cast<float>(m_h) / m_w; }

private:
    std::shared_ptr<engine::Texture> m_tex;
    int m_w, m_h;
};

inline float Box(engine::Vector2 p, engine::Vector2 c, engine::Vector2 h) { return engine::ui::Sdf::RoundBox(p, c, h, 0); }

inline std::vector<engine::Vector2> StarPoints(engine::Vector2 c, float outer, float inner) {
    std::vector<engine::Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace Quofen::Tessiro::Art
