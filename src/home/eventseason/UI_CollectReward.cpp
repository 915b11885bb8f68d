/*
 * Plays the claim animation as a routine and reports its end through a callback. Where no
 * animation can run, the callback comes at once, so a caller may hang its closing step on it.
 */
#include "home/eventseason/UI_CollectReward.h"

#include "engine/ui/RectTransform.h"

namespace Quofen::Brevani::EventSeason {

void UI_CollectReward::OnEnable()
{
    // Play leaves the body scaled down, so the next showing has to restore the full size.
    if (m_content)
        m_content->localScale = engine::Vector3::one();
}

void UI_CollectReward::CollectRewards(std::vector<engine::ui::RectTransform*> rewardItems,
                                      std::function<void()> onCollectFinished)
{
    if (rewardItems.empty() || !isActiveAndEnabled()) {
        if (onCollectFinished)
            onCollectFinished();
        return;
    }
    // The routine outlives this call, so it gets references that can be checked again instead of
    // raw pointers.
    std::vector<engine::Ref<engine::ui::RectTransform>> items(rewardItems.begin(), rewardItems.end());
    // Play received a copy of the callback, so it can still be called here when the routine does
    // not start.
    if (!StartRoutine(Play(std::move(items), onCollectFinished)) && onCollectFinished)
        onCollectFinished();
}

engine::Routine UI_CollectReward::Play(std::vector<engine::Ref<engine::ui::RectTransform>> items,
                                       std::function<void()> done)
{
    if (m_content)
        m_content->localScale = engine::Vector3(m_tweenScaleDown, m_tweenScaleDown, 1);
    co_await engine::WaitForSeconds(m_delayMove);
    for (auto& item : items) {
        // An icon may be gone by the time its turn comes; it is then skipped without its wait.
        if (auto* rt = item.Get()) {
            rt->localScale = engine::Vector3(m_tweenHitUp, m_tweenHitUp, 1);
            co_await engine::WaitForSeconds(m_deltaMove);
            rt->localScale = engine::Vector3::one();
        }
    }
    // With the default times three icons take 0.2 + 3 * 0.15 + 0.35 = 1 second until the callback.
    co_await engine::WaitForSeconds(m_tweenMove);
    if (done)
        done();
}

} // namespace Quofen::Brevani::EventSeason
