#pragma once
// The Christmas candy board of the game scene: while the event runs, every
// star reached flies a candy from the star to the board's counter, which
// slides in, counts the candy over the stored ones and slides out again.
// Adding the game's candies to the record is the result screen's work.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/ui/TweenConfig.h"

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Quofen::Brevani {

class UICandyCollection : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> m_txtCandy;
    engine::Ref<engine::ui::RectTransform> m_board;
    Tessiro::TweenConfig m_boardTween{0, 0.3f, engine::Ease::OutBack};
    engine::Vector2 m_boardStartAnchorPosOffset{-320, 0};
    float m_delayHideBoardTime = 1.5f;
    engine::Ref<engine::Transform> m_candy;
    Tessiro::TweenConfig m_candyScaleTween{1.2f, 0.25f, engine::Ease::OutBack};
    Tessiro::TweenConfig m_candyMoveTween{0, 0.5f, engine::Ease::InQuad};
    Tessiro::TweenConfig m_candyScaleEndTween{0.6f, 0.5f, engine::Ease::InQuad};
    float m_idleDuration = 0.2f;
    engine::Vector3 m_candyStartPosOffset{0, -90, 0};
    engine::Ref<engine::Transform> m_target;
    Tessiro::TweenConfig m_targetScaleUpTween{1.3f, 0.1f, engine::Ease::OutQuad};
    Tessiro::TweenConfig m_targetScaleDownTween{1.0f, 0.15f, engine::Ease::OutQuad};

    void OnEnable() override;
    // One candy flies from a world position (the reached star) to the counter.
    void CollectCandy(engine::Vector3 startPosition);

    int CountCandy() const { return m_countCandy; }

private:
    void ShowCount();

    bool m_isInited = false;
    int m_countCandy = 0;
    engine::Vector2 m_boardStartAnchorPos;
    engine::Vector3 m_targetPosition;
};

} // namespace Quofen::Brevani
