/*
 * Scatters snowflake images over its own rectangle and lets them fall in a loop. Build fixes a
 * size, speed, sway and start for each flake, and Update moves them every frame, reusing the same
 * images.
 */
#include "home/theme/UISnowFx.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "home/art/HomeArt.h"

namespace Quofen::Tessiro::UI {

void UISnowFx::Build() {
    auto* area = gameObject()->transformAs<engine::ui::RectTransform>();
    m_flakes.clear();
    for (int i = 0; i < FLAKES; ++i) {
        // A scattered but fixed pattern.
        const float u = std::fmod(i * 0.61803398f, 1.0f), v = std::fmod(i * 0.41421356f + 0.13f, 1.0f);
        const float size = 18 + 26 * std::fmod(i * 0.7320508f, 1.0f);
        auto* img = engine::ui::UiFactory::CreateImage("Flake", area, HomeArt::SNOWFLAKE,
                                                       engine::Color::Hex(0xFFFFFF, 0.55f + 0.4f * v), {size, size});
        // Lets taps pass through to the controls beneath.
        img->raycastTarget = false;
        auto* rt = img->rectTransform();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->pivot = {0.5f, 0.5f};
        m_flakes.push_back({rt, 60 + 90 * v, 20 + 30 * u, u * 6.283f, 40 + u * 1000});
        rt->SetAnchoredPosition({m_flakes.back().x, -v * 1900});
    }
}

void UISnowFx::Update() {
    const float dt = engine::Time::deltaTime();
    m_time += dt;
    auto* area = gameObject()->transformAs<engine::ui::RectTransform>();
    const float height = area ? area->size().y : 1920;
    for (Flake& f : m_flakes) {
        engine::Vector2 p = f.rect->anchoredPosition();
        p.y -= f.speed * dt;
        // The largest flake reaches under 22 from its centre, so a 40 margin hides the jump back
        // to the top.
        if (p.y < -height - 40) p.y = 40;
        // Computed from the fixed column, so the sway does not add up into drift.
        p.x = f.x + f.sway * std::sin(m_time * 0.8f + f.phase);
        f.rect->SetAnchoredPosition(p);
    }
}

}  // namespace Quofen::Tessiro::UI
