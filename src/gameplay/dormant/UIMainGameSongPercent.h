#pragma once

#include "engine/core/Behaviour.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui

namespace Quofen::Brevani {

class UIMainGameController;

// A song-progress bar with star and crown marks; no scene of the game shows it.
class UIMainGameSongPercent : public engine::Behaviour {
public:
    static inline float m_timeAnimationStarAppear = 1.0f;
    static inline float m_timeAnimationStarMove = 1.0f;

    engine::Ref<UIMainGameController> m_uiController;
    engine::Ref<engine::ui::Slider> m_sliSongPercent;
    engine::Ref<engine::GameObject> m_objSongPercentFillHandle;
    engine::Ref<engine::GameObject> m_vfxStarCompleted, m_objStarAppear, m_tranVfxStar;
    std::array<engine::Ref<engine::ui::Image>, 3> m_imgStar;
    std::shared_ptr<engine::Sprite> m_sprStarCompleted;
    engine::Ref<engine::GameObject> m_vfxCrownCompleted, m_objCrownAppear, m_tranVfxCrown;
    std::array<engine::Ref<engine::ui::Image>, 3> m_imgCrown;
    std::shared_ptr<engine::Sprite> m_sprCrownCompleted;

    static constexpr float COMPLETED_HOLD_SECONDS = 0.5f;
    static constexpr float SHORT_FORM_SECONDS = 1.0f;

    void UpdatePercent(float percent);
    void ProcessShowStar(bool) {}
    void AnimationTakeStar() {}

    // Stars 1 to 3 use the star marks, later ones the crown marks; targetStar
    // is the index (0 to 2) of the mark that is earned.
    // The effect appears, flies to the mark, the mark turns completed, then
    // onCompletedAnim runs and the completed effect goes.
    engine::Routine IEAnimationTakeStar(int currentStar, int targetStar, std::function<void()> onCompletedAnim);
    // The short form: the mark turns completed with its effect for a second.
    engine::Routine IEAnimationTakeStarNew(int currentStar, int targetStar, std::function<void()> onCompletedAnim);

private:
    struct MarkSet {
        engine::GameObject* vfxCompleted;
        engine::GameObject* objAppear;
        engine::GameObject* vfxMoving;
        engine::ui::Image* target;
        std::shared_ptr<engine::Sprite> completed;
    };
    MarkSet SetFor(int currentStar, int targetStar) const;
};

} // namespace Quofen::Brevani
