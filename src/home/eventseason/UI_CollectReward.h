#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Quofen::Brevani::EventSeason {

// The claimed rewards shrinking away from the popup body before it closes:
// the body scales down while the icons pulse one after the other.
class UI_CollectReward : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> m_content;
    float m_tweenScaleDown = 0.85f;
    float m_tweenHitUp = 1.25f;
    float m_delayMove = 0.2f;
    float m_deltaMove = 0.15f;
    float m_tweenMove = 0.35f;

    void OnEnable() override;
    // No items: onCollectFinished at once.
    void CollectRewards(std::vector<engine::ui::RectTransform*> rewardItems, std::function<void()> onCollectFinished);

private:
    engine::Routine Play(std::vector<engine::Ref<engine::ui::RectTransform>> items, std::function<void()> done);
};

} // namespace Quofen::Brevani::EventSeason
