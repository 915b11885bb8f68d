/*
 * Plays a two-step scale bounce, the second tween starting when the first completes.
 */
#include "home/widgets/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace Quofen::Tessiro {

void ButtonAnimation::Bounce(engine::Transform* target) const {
    const TweenConfig in = tweenIn;
    // The target may be destroyed during the first tween, so the callback checks a Ref and uses a
    // copy of tweenIn rather than this component.
    engine::Ref<engine::Transform> ref(target);
    engine::Tween::Scale(target, tweenOut.endValue, tweenOut.duration)
        .SetEase(tweenOut.ease)
        .OnComplete([ref, in] {
            if (engine::Transform* t = ref.Get()) engine::Tween::Scale(t, in.endValue, in.duration).SetEase(in.ease);
        });
}

void ButtonAnimation::OnClick() { Bounce(transform()); }

void ButtonAnimation::OnClickButton(engine::ui::Button* btn) {
    if (!btn) return;
    // Stops a bounce still running, which would otherwise compete for the same scale.
    engine::Tween::Kill(btn->transform());
    Bounce(btn->transform());
}

}  // namespace Quofen::Tessiro
