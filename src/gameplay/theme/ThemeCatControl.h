#pragma once

#include "gameplay/ports/IGameplayEvents.h"
#include "gameplay/theme/IThemeControl.h"

#include <string>
#include <vector>

namespace engine::anim {
class SkeletonAnimation;
}

namespace Quofen::Brevani {

// The band of four cats of a theme background, one per column: a cat plays
// its action animation while its column is pressed or held and goes back to
// idle afterwards.
class ThemeCatControl : public IThemeControl {
public:
    static constexpr float PRESS_SECONDS = 0.35f;

    // One entry per column (set in the background template).
    std::vector<engine::Ref<engine::anim::SkeletonAnimation>> m_listAnimationCat;
    std::vector<std::string> m_listAnimationIdle;
    std::vector<std::string> m_listAnimationAction;
    std::vector<engine::Ref<engine::GameObject>> m_objVFX;
    engine::Ref<engine::GameObject> m_animationCat;

    void OnPress(int column);
    void OnHold(int column);
    void OnExitHold(int column);
    // The animation track 0 of cat `column` plays now ("" when none).
    std::string CurrentAnimation(int column) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAction(int column, bool action);
    engine::Routine BackToIdle(int column);
    bool Valid(int column) const;

    std::vector<IGameplayEvents::Token> m_listeners;
};

} // namespace Quofen::Brevani
