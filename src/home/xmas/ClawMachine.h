#pragma once
// The claw machine of the Christmas popup: three skeletal animations (the
// claw's "get", the eggs shuffling, the hook lifting the egg to be won).
// Reset freezes them on a random look; a press plays them and calls the
// reward action when the hook has lifted its egg.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine::anim

namespace Quofen::Tessiro {

class ClawMachine : public engine::Behaviour {
public:
    static constexpr std::array<const char*, 3> HOOK_STATES{"", "2", "3"};
    static constexpr std::array<const char*, 5> HOOK_COLORS{"g", "p", "r", "v", "y"};
    static constexpr std::array<const char*, 5> EGG_COLORS{"xanhcay", "hong", "do", "tim", "vang"};
    static constexpr const char* GET_ANIMATION = "get";
    static constexpr const char* HOOK_ANIMATION = "hook";
    static constexpr const char* HOOK_SKIN = "hook-egg-";
    static constexpr const char* SHUFFLE_ANIMATION = "egg_shuffle";
    static constexpr const char* SHUFFLE_SKIN = "shuffle-";
    static constexpr int SHUFFLE_SKIN_COUNT = 4;

    engine::Ref<engine::anim::SkeletonAnimation> getAnim;
    engine::Ref<engine::anim::SkeletonAnimation> hookAnim;
    engine::Ref<engine::anim::SkeletonAnimation> shuffleAnim;
    float shuffleDuration = 1.2f;
    float hookDuration = 1.4f;
    float hookPlaybackTime = 0;  // not read

    void Init(std::function<void()> onTakeReward);
    void ResetAllStates();
    // Plays the machine; returns the colour of the egg to be won.
    std::string ClickGet();
    void OnCompleteShuffleAnimation(engine::anim::TrackEntry& trackEntry);
    // Only calls the reward action; nothing hooks it to the animation.
    void OnCompleteHookAnimation(engine::anim::TrackEntry& trackEntry);

    const std::string& EggSkinName() const { return m_eggSkinName; }
    bool IsPlaying() const { return m_playing; }

private:
    static void Freeze(engine::anim::SkeletonAnimation* anim, bool frozen);

    std::function<void()> m_onTakeReward;
    std::string m_eggSkinName;
    std::string m_hookAnimation = HOOK_ANIMATION;
    bool m_playing = false;
    // Bumped by every reset, so delayed steps of an earlier press do nothing.
    int m_generation = 0;
};

} // namespace Quofen::Tessiro
