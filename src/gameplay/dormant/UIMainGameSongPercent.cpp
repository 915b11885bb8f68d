/*
 * Drives the song bar and the effects that play when a star or crown is earned. Both animation
 * routines first ask SetFor for the objects of the right kind, then show effects, swap the mark's
 * sprite and report back through the callback. Objects used after a wait are held as engine refs,
 * because they may be destroyed meanwhile.
 */
#include "gameplay/dormant/UIMainGameSongPercent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>

namespace Quofen::Brevani {

namespace {
constexpr int FIRST_CROWN_STAR = 4;
void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
} // namespace

void UIMainGameSongPercent::UpdatePercent(float percent) {
    if (m_sliSongPercent) m_sliSongPercent->SetValue(percent);
}

UIMainGameSongPercent::MarkSet UIMainGameSongPercent::SetFor(int currentStar, int targetStar) const {
    // Star 3 still takes the star set and star 4 the first crown set. An index outside the images
    // gives a null target, which the routines accept.
    const bool star = currentStar < FIRST_CROWN_STAR;
    const auto& images = star ? m_imgStar : m_imgCrown;
    engine::ui::Image* target =
        targetStar >= 0 && targetStar < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(targetStar)].Get()
                                                                         : nullptr;
    if (star) return {m_vfxStarCompleted.Get(), m_objStarAppear.Get(), m_tranVfxStar.Get(), target, m_sprStarCompleted};
    return {m_vfxCrownCompleted.Get(), m_objCrownAppear.Get(), m_tranVfxCrown.Get(), target, m_sprCrownCompleted};
}

engine::Routine UIMainGameSongPercent::IEAnimationTakeStar(int currentStar, int targetStar,
                                                           std::function<void()> onCompletedAnim) {
    MarkSet set = SetFor(currentStar, targetStar);
    engine::Ref<engine::GameObject> moving(set.vfxMoving), appear(set.objAppear), completed(set.vfxCompleted);
    engine::Ref<engine::ui::Image> target(set.target);
    // Back to the parent's origin, since an earlier run left the effect on its mark. This must
    // precede reading the goal, which falls back to the effect's own position when there is no
    // mark.
    if (moving) moving->transform()->localPosition = {};
    const engine::Vector3 goal = target ? target->transform()->position()
                                        : (moving ? moving->transform()->position() : engine::Vector3{});
    Show(appear.Get(), true);
    co_await engine::WaitForSeconds(m_timeAnimationStarAppear);
    const engine::Vector3 from = moving ? moving->transform()->position() : goal;
    for (float t = 0.0f; t < m_timeAnimationStarMove;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // The ratio is capped at 1, so a long last frame lands on the goal: at 1.2 s of a 1 s move
        // the effect sits exactly on the mark.
        if (moving)
            moving->transform()->SetPosition(
                engine::Vector3::Lerp(from, goal, std::min(t / std::max(m_timeAnimationStarMove, 1e-6f), 1.0f)));
    }
    if (target && set.completed) target->sprite = set.completed;
    if (completed) {
        completed->transform()->SetPosition(goal);
        completed->SetActive(true);
    }
    Show(appear.Get(), false);
    // The completed effect stays for two holds of 0.5 s, with the callback between them.
    co_await engine::WaitForSeconds(COMPLETED_HOLD_SECONDS);
    if (onCompletedAnim) onCompletedAnim();
    co_await engine::WaitForSeconds(COMPLETED_HOLD_SECONDS);
    Show(completed.Get(), false);
}

engine::Routine UIMainGameSongPercent::IEAnimationTakeStarNew(int currentStar, int targetStar,
                                                              std::function<void()> onCompletedAnim) {
    MarkSet set = SetFor(currentStar, targetStar);
    engine::Ref<engine::GameObject> completed(set.vfxCompleted);
    if (set.target && set.completed) set.target->sprite = set.completed;
    if (completed) {
        if (set.target) completed->transform()->SetPosition(set.target->transform()->position());
        completed->SetActive(true);
    }
    co_await engine::WaitForSeconds(SHORT_FORM_SECONDS);
    // Unlike the long form, the callback runs after the effect is hidden.
    Show(completed.Get(), false);
    if (onCompletedAnim) onCompletedAnim();
}

} // namespace Quofen::Brevani
