/*
 * Drives the result screen from Start: the next songs are chosen, the finished play is stored and
 * shown, then a routine runs the ad break beside the star animation. The choice must come before
 * the saving, because three stars can unlock the chosen next song. While m_isWaitInterstitialAds
 * is set, Replay, Next and Home ignore presses, and FreeButtonsAfterAd is the step that clears it.
 * The manager singletons may be absent, so most steps test them and do less instead of failing.
 */
#include "gameplay/result/ZD_ResultController.h"

#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcherExtension.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/layout/UIBannerAutoResize.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/records/PriceType.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ITrackingService.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/result/UIPopUpFreeSong.h"
#include "gameplay/songlist/ZD_UISongList.h"

namespace Quofen::Tessiro::UI {

namespace {
// Registration and removal must use this same key, or OnDestroy would not name the listener that
// Start added.
constexpr const char* VIP_KEY = "ZD_ResultController.VIP";

GameManager* Game() { return GameManager::TryGetInstance(); }
ProfileManager* Profile() { return ProfileManager::TryGetInstance(); }

// Gives false both for a missing key and for a missing game manager, so a feature behind a flag
// stays off until it is switched on.
bool Remote(const char* key) {
    GameManager* game = Game();
    return game && game->RemoteConfigData().GetBool(key, false);
}

// Analytics through the façade once it runs, else through the game data's port.
void LogEvent(const std::string& name) {
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogEvent(name);
    else
        Port<ITrackingService>::Get().LogEvent(name);
}

void CloseOverlays() {
    if (LoadingScreenManager* overlays = LoadingScreenManager::TryGetInstance()) overlays->Close();
}

void ShowBreakAds() { LoadingScreenManager::Instance()->Show(LoadingScreenType::BreakAds, nullptr, 0, true); }
} // namespace

void ZD_ResultController::PlayOneShot(const std::string& path) {
    Brevani::GameplayPorts::Current().Sound->PlayOneShot(path);
}

// The scene is set up before AdBreak starts, since the end of an ad may offer m_nextSongAds, which
// SetupScene fills. A later VIP change resizes the banner and rebuilds the list, but does not
// choose songs again.
void ZD_ResultController::Start() {
    SetupBanner();
    SetupScene();
    if (m_btnReplay) m_btnReplay->onClick.AddListener(this, [this] { OnButtonReplay(); });
    if (m_btnNext) m_btnNext->onClick.AddListener(this, [this] { OnButtonNextSong(); });
    if (m_btnHome) m_btnHome->onClick.AddListener(this, [this] { OnButtonHome(); });
    if (m_btnXMasEvent) m_btnXMasEvent->onClick.AddListener(this, [this] { OnButtonXMasEvent(); });
    StartRoutine(AdBreak());
    m_listeningVip = true;
    EventDispatcherExtension::RegisterListener(this, QFEventID::VIPStatusChanged, VIP_KEY, [this](const EventParam&) {
        SetupBanner();
        RefreshList();
    });
}

// The screen can go away while AdBreak still waits, so a shown listener left over is removed here.
// An id of 0 means none is registered.
void ZD_ResultController::OnDestroy() {
    if (m_listeningVip) EventDispatcherExtension::RemoveListener(this, QFEventID::VIPStatusChanged, VIP_KEY);
    if (m_shownListener) Port<IAdsManager>::Get().RemoveInterstitialShownListener(m_shownListener);
    m_shownListener = 0;
}

void ZD_ResultController::SetupBanner() {
    if (UIBannerAutoResize* banner = m_uiBanner.Get()) {
        ProfileManager* profile = Profile();
        GameManager* game = Game();
        banner->DoResizeBoard(profile && profile->IsRemoveAds(),
                              game ? game->RemoteConfigData().GetInt("BannerPosition", 0) : 0, false);
    }
    Port<IAdsManager>::Get().ShowBanner();
}

// Clears all three results first, so without a game manager nothing from an earlier choice remains
// and Next gets hidden.
void ZD_ResultController::ChooseNextSongs() {
    m_listSong.clear();
    m_nextSong.reset();
    m_nextSongAds.reset();
    GameManager* game = Game();
    if (!game) return;
    m_listSong = Remote("Result_ShowOnlySongLocked")
                     ? game->Music_GetRandomSongResult(game->CurrentSong, NEXT_SONG_COUNT, 0)
                     : game->Music_GetListSong(SongListType::CatSong);
    // Next plays the head of the list on show. The song for the free-song popup comes from its own
    // query below and need not be the same one.
    if (!m_listSong.empty()) m_nextSong = m_listSong.front();
    m_nextSongAds = game->Music_GetNextSongLocked();
}

void ZD_ResultController::SetupScene() {
    ChooseNextSongs();
    // With nothing to play next, Next is hidden.
    if (m_btnNext) m_btnNext->gameObject()->SetActive(m_nextSong.has_value());
    // Runs before the list and the Christmas button are set up, so both see the new unlock and the
    // new candies.
    SaveSongResult();
    m_showDailySong = ComputeDailySongFlag();
    if (m_songList) m_songList->SetUp(m_listSong, m_showDailySong);
    if (m_btnXMasEvent) {
        GameManager* game = Game();
        ProfileManager* profile = Profile();
        // The comparison is strict and counts the candies just given: 1 candy before and 2 stars
        // make 3 and keep the button hidden, while 3 stars make 4 and show it.
        const bool show = game && profile && game->IsPlayingEventXMas() &&
                          profile->CandyCollected() > XMAS_BUTTON_MIN_CANDIES;
        m_btnXMasEvent->gameObject()->SetActive(show);
    }
}

// True only when the next song is not owned yet, the remote flag is on, and a daily song exists
// whose stored best score is still 0.
bool ZD_ResultController::ComputeDailySongFlag() const {
    GameManager* game = Game();
    ProfileManager* profile = Profile();
    if (!m_nextSong || !game || !profile) return false;
    if (profile->IsOwnedSongPremium(*m_nextSong) || !Remote("MenuHome_SongDailyFree")) return false;
    const auto daily = game->GetSongData(game->Music_GetRandomDailySong());
    if (!daily) return false;
    return profile->Music_GetHighscoreTaked(daily->ID) == 0;
}

// Works the daily flag out again, because an unlock or a VIP change may have altered ownership
// since SetupScene. m_showDailySong keeps the value from the setup.
void ZD_ResultController::RefreshList() {
    if (m_songList) m_songList->SetUp(m_listSong, ComputeDailySongFlag());
}

void ZD_ResultController::UpdateListSong(const SongDataModel&) { RefreshList(); }

// Without a game or a profile nothing is shown, stored or logged. Stars and score are compared
// separately, so a play can raise one and leave the other.
void ZD_ResultController::SaveSongResult() {
    GameManager* game = Game();
    ProfileManager* profile = Profile();
    if (!game || !profile) return;
    const SongDataModel& song = game->CurrentSong;
    const int stars = game->Song_CurrentStar;
    const int score = game->Song_CurrentScore;
    if (m_txtSongName) m_txtSongName->SetText(song.Name);
    if (m_txtScore) m_txtScore->SetText(std::to_string(score));
    const int stored = profile->Music_GetStarTaked(song.ID);
    // With no stars the animation, candies, star record and unlock are all skipped and the candy
    // board is hidden, but the best score below is still checked.
    if (stars > 0) {
        StartRoutine(StarAnimation(stars));
        GiveCandies(stars);
        // Writes only an improvement: 3 stars replace a stored 2, while 2 stars leave a stored 3
        // alone.
        if (stored < stars) profile->Music_TakeStar(song.ID, stars);
        if (stars >= 3 && m_nextSong && Remote("Result_UnlockSongIfCompleted")) {
            profile->UnlockSongPremium(*m_nextSong);
            RefreshList();
        }
    } else if (m_boardCandy) {
        m_boardCandy->SetActive(false);
    }
    if (profile->Music_GetHighscoreTaked(song.ID) < score) profile->Music_TakeHighscore(song.ID, score);
    const std::string mode(PriceTypeName(song.Price.Type));
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogEvent(EVENT_SONG_END, std::vector<std::string>{"song_name", song.SongNameDownload, "song_mode", mode});
    else
        Port<ITrackingService>::Get().LogEvent(EVENT_SONG_END, song.SongNameDownload);
}

// Gives one candy per star during the Christmas event and hides the board outside it. With 7
// candies and 2 stars it stores 9 and shows +2.
void ZD_ResultController::GiveCandies(int stars) {
    GameManager* game = Game();
    ProfileManager* profile = Profile();
    const bool xmas = game && profile && game->IsPlayingEventXMas();
    if (m_boardCandy) m_boardCandy->SetActive(xmas);
    if (!xmas) return;
    profile->SetCandyCollected(profile->CandyCollected() + stars);
    // Read back after the set, so the text shows the total the profile now holds.
    if (m_txtTotalCandy) m_txtTotalCandy->SetText(std::to_string(profile->CandyCollected()));
    if (m_txtAddingCandy) m_txtAddingCandy->SetText("+" + std::to_string(stars));
}

// Counts the stars up one every half second, then plays a closing sound named after the count.
// Three stars take 1.5 s, wait 0.2 s more and play the sound ending in 3. Five stars give five
// counting sounds and no closing one.
engine::Routine ZD_ResultController::StarAnimation(int stars) {
    for (int i = 1; i <= stars; ++i) {
        // There are only three effects, so the bound is tested before the index: star 4 would read
        // past the array.
        if (i <= 3 && m_vfxStar[static_cast<std::size_t>(i - 1)]) m_vfxStar[static_cast<std::size_t>(i - 1)]->SetActive(true);
        m_starsAnimated = i;
        PlayOneShot(SOUND_STAR_TAKE);
        co_await engine::WaitForSeconds(STAR_STEP_SECONDS);
    }
    if (stars >= 1 && stars <= 3) {
        co_await engine::WaitForSeconds(STAR_FINAL_WAIT);
        PlayOneShot(SOUND_STAR_PREFIX + std::to_string(stars));
    }
}

// Tries an interstitial first and a native ad only if none was shown. Each stage raises
// m_isWaitInterstitialAds and waits for a callback to lower it through FreeButtonsAfterAd.
engine::Routine ZD_ResultController::AdBreak() {
    IAdsManager& ads = Port<IAdsManager>::Get();
    // Counted once per result screen, whether or not an ad follows.
    ads.SetCountGamePlayAds(ads.CountGamePlayAds() + 1);
    if (ads.IsEnoughTimeShowInterstitial()) {
        // The overlay goes up only for a loaded ad, but the show request below is made either way.
        // FreeButtonsAfterAd takes the overlay down again.
        if (ads.IsInterstitialAdsLoaded()) {
            ShowBreakAds();
            co_await engine::WaitForSeconds(BREAK_ADS_WAIT);
        }
        // Listen before asking: a network that reports the show at once must
        // not find nobody listening.
        m_isWaitInterstitialAds = true;
        // The callback tests a Ref before use, since the report may come when this screen no
        // longer exists.
        engine::Ref<ZD_ResultController> self(this);
        m_shownListener = ads.AddInterstitialShownListener([self] {
            if (self) self->ActionAfterInterstitialAds();
        });
        const bool shown = ads.ShowInterstitialAds(IAdsManager::RESULT, false);
        float waited = 0.0f;
        // A refused request skips the wait, and a report made during the request has already
        // lowered the flag. Unscaled time lets the time-out run even while the game's time scale
        // is 0.
        while (shown && m_isWaitInterstitialAds && waited < INTERSTITIAL_ANSWER_TIMEOUT) {
            co_await engine::NextFrame{};
            waited += engine::Time::unscaledDeltaTime();
        }
        // After a time-out a late report must no longer reach this screen. m_wasShowAds then stays
        // false, so the native stage may still run.
        if (m_shownListener) ads.RemoveInterstitialShownListener(m_shownListener);
        m_shownListener = 0;
        // Not shown, or no answer in time: the buttons are freed, nothing else.
        if (m_isWaitInterstitialAds) FreeButtonsAfterAd(false);
    }
    ProfileManager* profile = Profile();
    // Either source is enough to rule out the native ad.
    const bool removeAds = ads.IsRemoveAds() || (profile && profile->IsRemoveAds());
    if (!m_wasShowAds && !removeAds && ads.IsNativeAdsLoaded() && Remote("Ads_NativeEnable")) {
        ShowBreakAds();
        co_await engine::WaitForSeconds(BREAK_ADS_WAIT);
        // The overlay must be gone before the native ad comes up.
        CloseOverlays();
        m_isWaitInterstitialAds = true;
        m_wasShowAds = true;
        engine::Ref<ZD_ResultController> self(this);
        // The wait after this call has no time-out: it lasts until the close callback lowers the
        // flag through OnNativeAdsClosed.
        ads.ShowNativeAds(
            [self] {
                if (self) self->OnNativeAdsClosed();
            },
            true);
        while (m_isWaitInterstitialAds) co_await engine::NextFrame{};
    }
    // Reached with or without an ad, once both stages are over, and only then does IsAdBreakDone
    // answer true.
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ListenLastSong(true);
    m_adBreakDone = true;
}

// Common end of both ad stages. With adShown false it only closes the overlay and frees the
// buttons; with true it also records the ad and may offer the free song, after a native ad as
// well.
void ZD_ResultController::FreeButtonsAfterAd(bool adShown) {
    CloseOverlays();
    m_isWaitInterstitialAds = false;
    if (!adShown) return;
    m_wasShowAds = true;
    GameManager* game = Game();
    if (game && game->IsFirstTime) LogEvent(EVENT_FIRST_ADS_SHOW);
    // Testing m_nextSongAds here is what allows SetUp to dereference it below. An empty or
    // unregistered template path means no offer.
    if (Remote("Result_FreeSongInterstitial") && m_nextSongAds && !m_popupFreeSong.empty() &&
        engine::Templates::Has(m_popupFreeSong))
        if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
            auto* popup = popups->CreatePopUp<UIPopUpFreeSong>(m_popupFreeSong, PopUpAppearType::None, 0.4f, {}, true,
                                                               false, true);
            if (popup) {
                popup->SetUp(this, *m_nextSongAds);
                m_isShowingFreeSong = true;
            }
        }
}

void ZD_ResultController::ActionAfterInterstitialAds() { FreeButtonsAfterAd(true); }

void ZD_ResultController::OnNativeAdsClosed() { FreeButtonsAfterAd(true); }

void ZD_ResultController::OnButtonReplay() {
    if (m_isWaitInterstitialAds) return;
    PlayOneShot(SOUND_BUTTON);
    GameManager* game = Game();
    if (!game) return;
    SoundManager::Instance()->LoadSongMode(game->CurrentSong);
    Port<ISceneRouter>::Get().LoadScene(SceneID::CurrentMainGameSceneID(), nullptr, true);
    if (TrackingManager* tracking = TrackingManager::TryGetInstance()) tracking->LogSongStart(game->CurrentSong);
}

void ZD_ResultController::OnButtonNextSong() {
    if (m_isWaitInterstitialAds || !m_nextSong) return;
    PlayOneShot(SOUND_BUTTON);
    GameManager* game = Game();
    if (!game) return;
    // A copy, so the song stays valid for the log call even if PlaySong causes this screen's own
    // data to change.
    const SongDataModel next = *m_nextSong;
    game->PlaySong(next, "result_next", std::string(PriceTypeName(next.Price.Type)));
    if (TrackingManager* tracking = TrackingManager::TryGetInstance()) tracking->LogSongStart(next);
}

void ZD_ResultController::OnButtonHome() {
    if (m_isWaitInterstitialAds) return;
    PlayOneShot(SOUND_BUTTON);
    Port<ISceneRouter>::Get().LoadScene(SceneID::MenuHome, nullptr, true);
}

void ZD_ResultController::OnButtonXMasEvent() {
    PlayOneShot(SOUND_BUTTON);
    // Without the template a press gives only the button sound.
    if (!engine::Templates::Has(XMAS_POPUP)) return;
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(XMAS_POPUP, PopUpAppearType::None, 0.4f, {}, true, false, false);
}

} // namespace Quofen::Tessiro::UI
