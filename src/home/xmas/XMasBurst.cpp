/*
 * Animates a ring of sparkle images with tweens. Play shows the object and starts a round through
 * Burst; when the first sparkle has faded, the round either starts again or ends in Stop. Stop
 * kills the running tweens before hiding the object.
 */
#include "home/xmas/XMasBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quofen::Tessiro {

void XMasBurst::Play()
{
    m_playing = true;
    gameObject()->SetActive(true);
    Burst();
}

void XMasBurst::Stop()
{
    m_playing = false;
    for (auto& ref : sparkles)
        if (auto* image = ref.Get()) {
            engine::Tween::Kill(image->rectTransform());
            engine::Tween::Kill(image);
        }
    gameObject()->SetActive(false);
}

void XMasBurst::Burst()
{
    const size_t n = sparkles.size();
    for (size_t i = 0; i < n; ++i) {
        auto* image = sparkles[i].Get();
        if (!image)
            continue;
        auto* rt = image->rectTransform();
        // Spreads the sparkles evenly around the circle, turned by 0.3 radians. With eight of them
        // the step is 45 degrees; odd ones fly only 70% as far, 182 instead of the default 260.
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
        const float r = radius * (i % 2 ? 0.7f : 1.0f);
        // Tweens left from an unfinished round would fight the new ones, so they are killed before
        // the sparkle is reset to the centre, small and opaque.
        engine::Tween::Kill(rt);
        engine::Tween::Kill(image);
        rt->SetAnchoredPosition({0, 0});
        rt->localScale = {0.4f, 0.4f, 1};
        image->color.a = 1;
        engine::Tween::AnchorPos(rt, {r * std::cos(a), r * std::sin(a)}, duration).SetEase(engine::Ease::OutQuad);
        engine::Tween::Scale(rt, 1.0f, duration * 0.5f).SetEase(engine::Ease::OutBack);
        auto fade = engine::Tween::Fade(image, 0.0f, duration).SetEase(engine::Ease::InQuad);
        // All fades last equally long, so one callback is enough to end the round; slot 0 must
        // hold an image for it to exist. The Ref lets the callback notice a burst that is gone,
        // and m_playing one that was stopped.
        if (i == 0) {
            engine::Ref<XMasBurst> self(this);
            fade.OnComplete([self] {
                auto* burst = self.Get();
                if (!burst || !burst->m_playing)
                    return;
                if (burst->loop)
                    burst->Burst();
                else
                    burst->Stop();
            });
        }
    }
}

} // namespace Quofen::Tessiro
