/*
 * Flies one candy at a time from a world position to a counter on a sliding board and keeps the
 * number shown there. Enabling the component restarts the count at zero; each collected candy then
 * raises it at once, while the text follows only when the flight lands. The flight, the counter's
 * pulse and the board's exit form a chain in which each stage starts the next from its callback,
 * with the shared count read when needed rather than captured.
 */
#include "gameplay/play/UICandyCollection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Brevani {

namespace {
int StoredCandies()
{
    auto* profile = ProfileManager::TryGetInstance();
    return profile ? profile->CandyCollected() : 0;
}
} // namespace

void UICandyCollection::OnEnable()
{
    m_countCandy = 0;
    ShowCount();
}

void UICandyCollection::ShowCount()
{
    if (auto* text = m_txtCandy.Get())
        text->SetText(std::to_string(StoredCandies() + m_countCandy));
}

void UICandyCollection::CollectCandy(engine::Vector3 startPosition)
{
    auto* board = m_board.Get();
    // The scene places the board where it should be seen, so this must be captured before the
    // first slide moves it. Subtracting the offset gives the hidden position: a board at x = 100
    // with offset -320 starts from 420 and slides back to 100.
    if (!m_isInited) {
        m_isInited = true;
        if (board)
            m_boardStartAnchorPos = board->anchoredPosition() - m_boardStartAnchorPosOffset;
        if (auto* target = m_target.Get())
            m_targetPosition = target->position();
    }
    ++m_countCandy;
    if (board) {
        // A board still moving from an earlier candy is stopped and put back, so the slide begins
        // from the hidden position.
        engine::Tween::Kill(board);
        board->SetAnchoredPosition(m_boardStartAnchorPos);
        board->gameObject()->SetActive(true);
        engine::Tween::AnchorPosX(board, m_boardStartAnchorPos.x + m_boardStartAnchorPosOffset.x, m_boardTween.duration)
            .SetEase(m_boardTween.ease);
    }
    auto* candy = m_candy.Get();
    if (!candy)
        return;
    engine::Tween::Kill(candy);
    candy->SetPosition(startPosition);
    candy->localScale = {0, 0, 1};
    candy->gameObject()->SetActive(true);
    const engine::Vector3 hop{startPosition.x + m_candyStartPosOffset.x, startPosition.y + m_candyStartPosOffset.y,
                              startPosition.z + m_candyStartPosOffset.z};
    // The callbacks run after this method has returned, so they reach the component through this
    // reference and stop if it is gone.
    engine::Ref<UICandyCollection> self(this);
    engine::Sequence sequence = engine::Tween::NewSequence(candy);
    // Joined tweens run beside the move before them. With the default settings the candy hops and
    // grows for 0.25 s, rests for 0.2 s and flies for 0.5 s, so the callback comes after about
    // 0.95 s.
    sequence.Append(engine::Tween::Move(candy, hop, m_candyScaleTween.duration).SetEase(m_candyScaleTween.ease))
        .Join(engine::Tween::Scale(candy, m_candyScaleTween.endValue, m_candyScaleTween.duration)
                  .SetEase(m_candyScaleTween.ease))
        .AppendInterval(m_idleDuration)
        .Append(engine::Tween::Move(candy, m_targetPosition, m_candyMoveTween.duration).SetEase(m_candyMoveTween.ease))
        .Join(engine::Tween::Scale(candy, m_candyScaleEndTween.endValue, m_candyScaleEndTween.duration)
                  .SetEase(m_candyScaleEndTween.ease))
        .AppendCallback([self] {
            auto* me = self.Get();
            if (!me)
                return;
            if (auto* c = me->m_candy.Get())
                c->gameObject()->SetActive(false);
            auto* target = me->m_target.Get();
            if (!target)
                return;
            engine::Tween::Kill(target);
            engine::Tween::Scale(target, me->m_targetScaleUpTween.endValue, me->m_targetScaleUpTween.duration)
                .SetEase(me->m_targetScaleUpTween.ease)
                .OnComplete([self] {
                    auto* me = self.Get();
                    if (!me || !me->m_target)
                        return;
                    // Reading the count here includes candies collected while this one was in the
                    // air.
                    if (auto* text = me->m_txtCandy.Get())
                        text->SetText(std::to_string(StoredCandies() + me->m_countCandy));
                    engine::Tween::Scale(me->m_target.Get(), me->m_targetScaleDownTween.endValue,
                                         me->m_targetScaleDownTween.duration)
                        .SetEase(me->m_targetScaleDownTween.ease);
                    engine::Tween::DelayedCall(
                        me,
                        me->m_delayHideBoardTime,
                        [self] {
                            auto* me = self.Get();
                            if (!me || !me->m_board)
                                return;
                            engine::Tween::AnchorPosX(me->m_board.Get(), me->m_boardStartAnchorPos.x,
                                                      me->m_boardTween.duration)
                                .SetEase(me->m_boardTween.ease);
                        },
                        true);
                });
        });
}

} // namespace Quofen::Brevani
