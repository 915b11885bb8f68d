/*
 * Runs the claw machine as a cycle of reset and press. A reset picks random looks and holds the
 * animations at their start; a press releases get and shuffle together, then the hook after a
 * delay, and calls the reward action after a second delay. Timers drive these steps, not the
 * animations' completion events, so the durations must suit the animations.
 */
#include "home/xmas/ClawMachine.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "home/xmas/XMasRandom.h"

namespace Quofen::Tessiro {

void ClawMachine::Init(std::function<void()> onTakeReward)
{
    m_onTakeReward = std::move(onTakeReward);
    if (auto* shuffle = shuffleAnim.Get())
        shuffle->state().Complete.Connect(this, [this](engine::anim::TrackEntry& e) { OnCompleteShuffleAnimation(e); });
    ResetAllStates();
}

void ClawMachine::Freeze(engine::anim::SkeletonAnimation* anim, bool frozen)
{
    if (!anim)
        return;
    // Works on the entry now on track 0, so callers set the animation before freezing it.
    if (auto entry = anim->state().GetCurrent(0))
        entry->timeScale = frozen ? 0.0f : 1.0f;
}

void ClawMachine::ResetAllStates()
{
    ++m_generation;
    m_playing = false;
    if (auto* get = getAnim.Get()) {
        get->SetToSetupPose();
        get->state().SetAnimation(0, GET_ANIMATION, false);
        Freeze(get, true);
    }
    if (auto* shuffle = shuffleAnim.Get()) {
        shuffle->SetSkin(SHUFFLE_SKIN + std::to_string(XMasRandom::Range(1, SHUFFLE_SKIN_COUNT)));
        shuffle->SetToSetupPose();
        shuffle->state().SetAnimation(0, SHUFFLE_ANIMATION, false);
        Freeze(shuffle, true);
    }
    // One index picks both the egg and the hook skin, so EGG_COLORS and HOOK_COLORS must keep the
    // same order and length: index 2 gives "do" and "hook-egg-r".
    const int egg = XMasRandom::Range(0, static_cast<int>(EGG_COLORS.size()) - 1);
    m_eggSkinName = EGG_COLORS[static_cast<size_t>(egg)];
    m_hookAnimation = std::string(HOOK_ANIMATION) +
                      HOOK_STATES[static_cast<size_t>(XMasRandom::Range(0, static_cast<int>(HOOK_STATES.size()) - 1))];
    if (auto* hook = hookAnim.Get()) {
        hook->SetSkin(HOOK_SKIN + std::string(HOOK_COLORS[static_cast<size_t>(egg)]));
        hook->SetToSetupPose();
        hook->state().SetAnimation(0, m_hookAnimation, false);
        Freeze(hook, true);
    }
}

std::string ClawMachine::ClickGet()
{
    m_playing = true;
    Freeze(getAnim.Get(), false);
    Freeze(shuffleAnim.Get(), false);
    // Both delayed steps compare this with m_generation, so a reset in between cancels the rest of
    // the press.
    const int generation = m_generation;
    engine::Tween::DelayedCall(
        this, shuffleDuration,
        [this, generation] {
            if (generation != m_generation)
                return;
            Freeze(hookAnim.Get(), false);
            // With the default durations the reward comes 1.2 + 1.4 = 2.6 after the press.
            engine::Tween::DelayedCall(
                this, hookDuration,
                [this, generation] {
                    if (generation != m_generation)
                        return;
                    // Cleared before the reward action, which therefore sees IsPlaying as false.
                    m_playing = false;
                    if (m_onTakeReward)
                        m_onTakeReward();
                },
                true);
        },
        true);
    return m_eggSkinName;
}

void ClawMachine::OnCompleteShuffleAnimation(engine::anim::TrackEntry&)
{
    // The eggs come to rest where the shuffle left them until the next reset.
    Freeze(shuffleAnim.Get(), true);
}

void ClawMachine::OnCompleteHookAnimation(engine::anim::TrackEntry&)
{
    if (m_onTakeReward)
        m_onTakeReward();
}

} // namespace Quofen::Tessiro
