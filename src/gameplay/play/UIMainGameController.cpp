/*
 * Drives the game scene's display from score events, star awards and completed passes. Start fills
 * in the fixed texts and chooses between the solo display and the battle stage; from then on each
 * score event refreshes both the score and the progress bar. A third star or a completed pass
 * starts the same closing coroutine, which ends the game itself only outside a battle. The current
 * session is asked for score, stars and battle state at each use, so little is cached here.
 */
#include "gameplay/play/UIMainGameController.h"

#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/core/ScoreToImage.h"
#include "framework/ui/layout/UIExtensions.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/GameplayScheduler.h"
#include "gameplay/play/UICandyCollection.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/IBattleStage.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/ui/UIQualityPop.h"

#include <algorithm>

namespace Quofen::Brevani {

void UIMainGameController::Awake() { Port<IAdsManager>::Get().HideBanner(); }

void UIMainGameController::OnEnable() {
    // The callbacks capture this object directly, so their tokens must be kept and handed back in
    // OnDisable.
    IGameplayEvents& events = *GameplayPorts::Current().Events;
    m_listeners.push_back(events.RegisterListener(BrevaniGamePlay::EVENT_INCREASE_SCORE,
                                                  [this](IGameplayEvents::Param q) { DisplayScore(q); }));
    m_listeners.push_back(
        events.RegisterListener(BrevaniGamePlay::EVENT_INCREASE_SCORE, [this](auto) { DisplayProgress(); }));
}

void UIMainGameController::OnDisable() {
    // The tokens are meaningful only to the events object that issued them, so the current ports
    // must still hold that object here. Clearing the list lets the next OnEnable begin afresh.
    for (auto token : m_listeners) GameplayPorts::Current().Events->RemoveListener(token);
    m_listeners.clear();
    if (m_scheduler) m_scheduler->StopAll();
}

void UIMainGameController::Start() {
    IGameSession& session = *GameplayPorts::Current().Session;
    const SongDataModel& song = session.CurrentSong();
    if (m_txtSongName) m_txtSongName->SetText(song.Name);
    int best = 0;
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) best = profile->Music_GetHighscoreTaked(song.ID);
    if (m_txtBestScore) m_txtBestScore->SetText(BEST_SCORE_PREFIX + std::to_string(best));
    GameManager* game = GameManager::TryGetInstance();
    // The value is the first star that yields a candy: 1 means every star from the first on, and
    // -1 turns candies off.
    m_startStarCanCollectCandy = game && game->IsPlayingEventXMas() ? 1 : -1;
    if (UICandyCollection* candies = candyCollection.Get())
        candies->gameObject()->SetActive(m_startStarCanCollectCandy >= 0 && !session.IsBattleOnline());
    const bool battle = session.IsBattleOnline();
    if (m_sliChallengeScore) m_sliChallengeScore->gameObject()->SetActive(!battle);
    if (m_uiScoreChallenge) m_uiScoreChallenge->gameObject()->SetActive(!battle);
    if (m_txtScore) m_txtScore->gameObject()->SetActive(!battle);
    for (auto& pop : m_animTxtQualityCat)
        if (pop) pop->gameObject()->SetActive(false);
    // An empty quality writes the starting score without showing praise.
    DisplayScore(std::nullopt);
    if (battle) {
        if (m_themeController) m_themeController->OffButtonChangeTheme();
        UIPopUpManager* popups = UIPopUpManager::Instance();
        engine::GameObject* stage =
            popups ? popups->CreatePopUp(BATTLE_STAGE_POPUP, PopUpAppearType::None, 0.4f, {}, true, false, false)
                   : nullptr;
        // The battle stage needs the game controller to drive play; if the popup or its component
        // is missing, only a warning is logged.
        if (IBattleStage* battle = stage ? stage->GetComponent<IBattleStage>() : nullptr)
            battle->SetGamePlayController(m_gameController.Get());
        else
            engine::Log::Warning("[UIMainGameController] no battle header to start the battle");
    }
}

void UIMainGameController::DisplayScore(IGameplayEvents::Param quality) {
    const int score = GameplayPorts::Current().Session->Song_CurrentScore();
    if (m_uiScoreChallenge) m_uiScoreChallenge->DisplayScore(score);
    if (m_txtScore) m_txtScore->SetText(std::to_string(score));
    // Without a quality, the score above is still refreshed, but the praise and the battle stage
    // keep their last state.
    if (!quality) return;
    if (GameplayPorts::Current().Session->IsBattleOnline())
        if (IBattleStage* battle = IBattleStage::Current()) battle->DisplayScore(score);
    // Higher quality means a lower slot, since the best praise comes first: 3 gives slot 0, 2
    // gives slot 1 and 1 gives slot 2. The clamp keeps other values inside the array, so 0 also
    // lands on slot 2.
    const int shown = std::clamp(3 - *quality, 0, 2);
    for (int i = 0; i < 3; ++i) {
        UIQualityPop* pop = m_animTxtQualityCat[static_cast<std::size_t>(i)].Get();
        if (!pop) continue;
        pop->gameObject()->SetActive(i == shown);
        if (i == shown) pop->Play(m_animTxtQualityCatName);
    }
}

void UIMainGameController::DisplayProgress() {
    if (!m_sliChallengeScore || !m_gameController) return;
    const auto count = m_gameController->ListTilesData.size();
    // An empty chart shows zero instead of dividing by it, and the cap holds the bar at full if
    // more tiles are consumed than the chart lists. For example, 30 of 120 tiles gives 0.25.
    const float value =
        count ? std::min(static_cast<float>(BrevaniGamePlay::NumTileConsumed) / static_cast<float>(count), 1.0f) : 0.0f;
    m_sliChallengeScore->SetValue(value);
}

void UIMainGameController::ProcessShowStar(bool) {
    IGameSession& session = *GameplayPorts::Current().Session;
    if (session.IsBattleOnline()) return;
    // The session's star count decides which slot lights up. Star s uses index s - 1, and only
    // that slot is touched, so this must be called once for each star as it is earned.
    m_shownStars = session.Song_CurrentStar();
    const int s = m_shownStars;
    if (s >= 1 && s <= 3) {
        const auto i = static_cast<std::size_t>(s - 1);
        if (m_objStarChallenge[i]) {
            m_objStarChallenge[i]->SetActive(true);
            engine::Transform* t = m_objStarChallenge[i]->transform();
            t->localScale = {0.3f, 0.3f, 1.0f};
            engine::Tween::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        if (m_imgStarNormal[i]) m_imgStarNormal[i]->SetEnabled(false);
        // The candy starts from the star's own position; without a star object it starts from the
        // candy board instead. The candy is counted even when there is no board to show it.
        if (m_startStarCanCollectCandy >= 0 && s >= m_startStarCanCollectCandy) {
            ++m_candiesCollected;
            if (UICandyCollection* candies = candyCollection.Get()) {
                engine::GameObject* star = m_objStarChallenge[i].Get();
                candies->CollectCandy(star ? star->transform()->position() : candies->transform()->position());
            }
        }
    }
    // At three stars the game ends about four seconds later: one second before the celebration and
    // three after it.
    if (s == 3) StartRoutine(ClosingSequence(CLOSING_DELAY_SECONDS));
}

void UIMainGameController::DisplayCompletedSong(float speedRatio) {
    // Switching the effect off first lets the coroutine switch it on again for every completed
    // pass.
    if (m_vfxCompletedSong) m_vfxCompletedSong->SetActive(false);
    // A faster pass shortens the delay: a ratio of 1.5 gives 0.2 s. A ratio of zero or less falls
    // back to 0.3 s, which avoids the division.
    StartRoutine(ClosingSequence(speedRatio > 0.0f ? 0.3f / speedRatio : 0.3f));
}

engine::Routine UIMainGameController::ClosingSequence(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (m_vfxCompletedSong) m_vfxCompletedSong->SetActive(true);
    GameplayPorts::Current().Sound->PlayOneShot(SOUND_HANDCLAP);
    // A battle goes on after the celebration, so the coroutine stops here and leaves the end of
    // the game to others.
    if (GameplayPorts::Current().Session->IsBattleOnline()) co_return;
    co_await engine::WaitForSeconds(CLOSING_WAIT_SECONDS);
    if (m_gameController) m_gameController->ProcessEndGame();
}

void UIMainGameController::OffStatusBar() {
    if (m_statusBar) m_statusBar->SetActive(false);
    if (m_themeController) m_themeController->OffUIThemeSelect();
}

void UIMainGameController::DisplayStart(const std::string& content) {
    if (!m_txtStart) return;
    m_txtStart->gameObject()->SetActive(true);
    engine::Transform* t = m_txtStart->transform();
    // An earlier punch is ended before the scale is reset, so that two tweens do not drive the
    // same scale.
    engine::Tween::Kill(t, true);
    // A punch of (0.2, 0.2) over 0.3 s: out and back.
    t->localScale = {1.0f, 1.0f, 1.0f};
    engine::Tween::Scale(t, engine::Vector3{1.2f, 1.2f, 1.0f}, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
    m_txtStart->SetText(content + "!");
}

void UIMainGameController::OffTextStart() {
    if (m_txtStart) m_txtStart->gameObject()->SetActive(false);
}

int UIMainGameController::CurrentCountStar() const { return m_gameController ? m_gameController->CurrentNumStar : 0; }

engine::Vector3 UIMainGameController::WorldToUISpace(const engine::ui::Canvas* parentCanvas,
                                                     engine::Vector3 worldPos) const {
    return UIExtensions::WorldToUISpace(parentCanvas, worldPos);
}

} // namespace Quofen::Brevani
