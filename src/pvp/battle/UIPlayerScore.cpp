/*
 * Drives one player card from a shared player model. SetUp binds the model and resets the card;
 * after that DisplayScore takes each new score, stores it in the model and decides whether a
 * reaction is due. Two times gate the reactions: one spaces any two of them, the other spaces
 * repeats while the lead holds. ShowEndResult skips both gates and leaves its reaction on screen.
 */
#include "pvp/battle/UIPlayerScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/battle/GrayscaleController.h"

namespace Quofen {
namespace {

float Now() { return engine::Time::time(); }

}  // namespace

bool UIPlayerScore::IsShownEmoji(int number) { return number >= 1 && number <= PvPConstant::TOTAL_EMOJI; }

void UIPlayerScore::SetUp(std::shared_ptr<PhotonPlayerModel> model) {
    playerModel = std::move(model);
    // An empty model stands in for null, since the lines below dereference it.
    if (!playerModel) playerModel = std::make_shared<PhotonPlayerModel>();
    // The model is shared, so its other holders see the score go to 0 as well.
    UpdateScore(0);
    if (engine::ui::Text* t = txtName.Get()) t->SetText(playerModel->Name.value_or(""));
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) {
        auto show = [](engine::ui::Image* image, const std::string& path) {
            if (!image || path.empty()) return;
            if (auto sprite = engine::Resources::LoadSprite(path)) image->sprite = sprite;
        };
        show(imgAvatar.Get(), profile->GetUserAvatar(playerModel->AvatarID));
        show(imgFrame.Get(), profile->GetUserFrame(playerModel->FrameID));
    }
    nextTimeToShowEmoji = Now() + PvPConstant::MIN_TIME_SHOW_EMOJI_INGAME;
    if (transEmoji) transEmoji->SetActive(false);
    if (animKO) animKO->SetActive(false);
    if (grayscale) grayscale->SetGrayEffect(0);
}

void UIPlayerScore::UpdateScore(int32_t newScore) {
    if (playerModel) playerModel->Score = newScore;
    if (engine::ui::Text* t = txtScore.Get()) t->SetText(std::to_string(newScore));
}

void UIPlayerScore::DisplayScore(int32_t newScore, bool winner) {
    UpdateScore(newScore);
    // Comes after UpdateScore, so the model already holds the new score, and before the early
    // return, so quiet moments are saved too.
    if (BattleManager* battle = BattleManager::Instance) battle->SaveBattleStats();
    const float now = Now();
    // Returning here leaves isWinner as it was. A lead gained during the quiet time therefore
    // still counts as a change at the first later call that gets through.
    if (now < nextTimeToShowEmoji || (playerModel && playerModel->IsFinished)) return;
    const float repeat = winner ? PvPConstant::MIN_TIME_REPEAT_EMOJI_WIN : PvPConstant::MIN_TIME_REPEAT_EMOJI_LOSE;
    if (winner != isWinner) {
        nextTimeToRepeatRanking = now + repeat;
        ShowEmoji(winner ? IngameEmojiType::IncreaseRanking : IngameEmojiType::DecreaseRanking, false);
    } else if (now > nextTimeToRepeatRanking) {
        nextTimeToRepeatRanking = now + repeat;
        ShowEmoji(winner ? IngameEmojiType::KeepWinner : IngameEmojiType::KeepLoser, false);
    }
    isWinner = winner;
    // The quiet time restarts even when neither branch showed a reaction.
    nextTimeToShowEmoji = now + PvPConstant::MIN_TIME_SHOW_EMOJI_INGAME;
}

void UIPlayerScore::ShowEndResult(IngameEmojiType emojiType) {
    if (emojiType == IngameEmojiType::Die) {
        if (animKO) animKO->SetActive(true);
        if (grayscale) grayscale->TweenGrayEffect();
    }
    ShowEmoji(emojiType, true);
}

void UIPlayerScore::ShowEmoji(IngameEmojiType emojiType, bool isEndGame) {
    // Stops the pending hide and the running scale of the previous reaction; otherwise the old
    // hide could switch off the new emoji early.
    engine::Tween::Kill(this);
    if (transEmoji) engine::Tween::Kill(transEmoji->transform());
    const int n = ingameEmojiIndexs[static_cast<size_t>(emojiType)];
    if (!IsShownEmoji(n)) return;
    const bool firstSet = n <= PvPConstant::EMOJI_DA;
    if (animDA) animDA->SetActive(firstSet);
    if (animTnu) animTnu->SetActive(!firstSet);
    if (engine::ui::Text* t = (firstSet ? txtEmojiDA : txtEmojiTnu).Get()) t->SetText(std::to_string(n));
    m_lastEmoji = emojiType;
    ++m_emojiShows;
    if (!transEmoji) return;
    engine::Transform* t = transEmoji->transform();
    // Scaling starts from nothing in x and y, or the pop would not be seen on a second showing.
    t->localScale = {0, 0, 1};
    transEmoji->SetActive(true);
    engine::Tween::Scale(t, 1.0f, PvPConstant::TWEEN_DURATION_QUICK).SetEase(engine::Ease::OutBack);
    if (!isEndGame)
        engine::Tween::DelayedCall(this, EMOJI_SHOWN_SECONDS, [self = engine::Ref<UIPlayerScore>(this)] {
            if (self && self->transEmoji) self->transEmoji->SetActive(false);
        });
}

}  // namespace Quofen
