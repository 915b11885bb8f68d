#pragma once

#include "engine/core/Behaviour.h"

#include <array>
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

    void UpdatePercent(float percent);
    void ProcessShowStar(bool) {}
    void AnimationTakeStar() {}
};

} // namespace Quofen::Brevani
