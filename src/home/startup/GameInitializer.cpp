/*
 * Runs start-up as a chain of routines. Start loads the data in one go, then IEWaitToStartGame
 * picks one of three roads: a requested song, the first game or home. The roads share the same
 * waits, in a fixed order: the ads SDK first, because its give-up flag decides the later ad steps,
 * then the remote configuration, which holds the switches those steps read. The two polling waits
 * after the SDK add to one counter, m_timeWaiting, so time spent in one shortens the next.
 * Progress goes into a static report that outlives the scene.
 */
#include "home/startup/GameInitializer.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/QFLog.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/Port.h"
#include "framework/scenes/SceneID.h"
#include "gamedata/config/GameDataSettings.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "framework/config/IGameInitializerHooks.h"

namespace Quofen::Tessiro {

namespace {

// A key the configuration lacks reads as false, so features behind these switches stay off by
// default.
bool Remote(const char* key) { return GameManager::Instance()->RemoteConfigData().GetBool(key, false); }

}  // namespace

std::string GameInitializer::PercentCaption(float percent) {
    const float hundred = percent * 100.0f;
    // Truncating means the caption does not run ahead of the value: 0.6824 shows as 68%, and 100%
    // appears once the value reaches 1.
    return std::to_string(static_cast<int>(std::trunc(hundred))) + "%";
}

void GameInitializer::UpdateLoadingPercent(float percent) {
    m_currentLoadingPercent = percent;
    s_report.percent = percent;
    if (m_loadingBar) {
        // The previous fill may still be running, since calls can come closer together than 0.2 s.
        // It is killed so that two tweens do not pull the bar to different values.
        engine::Tween::Kill(m_loadingBar);
        engine::Tween::Fill(m_loadingBar, percent, 0.2f);
    }
    if (m_txtLoadingPercent) m_txtLoadingPercent->text = PercentCaption(percent);
}

void GameInitializer::Finish() {
    s_report.finished = true;
    s_report.finishedAt = engine::Time::unscaledTimeAsDouble();
}

void GameInitializer::Start() {
    // The report is static, so it is cleared here. A leftover adsSdkGaveUp would otherwise switch
    // off the ad steps of this start-up.
    s_report = {};
    s_report.startedAt = engine::Time::unscaledTimeAsDouble();
    UpdateLoadingPercent(0.15f);
    // The build settings come first: everything after reads them.
    GameDataSettings::Load();
    GameManager::Instance()->InitializeGameMusic();
    auto* profile = ProfileManager::Instance();
    profile->Initialize();
    profile->TrackingAdsFirst7Day();
    profile->TrackingLevelFirst7Day();
    // Started last because the routine asks the profile about a pending tutorial song, which needs
    // the profile initialized.
    StartRoutine(IEWaitToStartGame());
}

engine::Routine GameInitializer::IEWaitToStartGame() {
    UpdateLoadingPercent(0.6f);
    co_await engine::WaitForSeconds(0.3);
    // The exchange takes the request and resets it to 0, so it is served once and a later start-up
    // follows the normal roads.
    if (const int requested = std::exchange(s_requestedSong, 0); requested > 0) {
        StartRoutine(StartRequestedSong(requested));
        co_return;
    }
    const bool firstJoin = engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 0) == 0;
    if (firstJoin || ProfileManager::Instance()->IsTutorialSongPlaying()) StartRoutine(StartFirstGame());
    else StartRoutine(LoadMenuHome());
}

engine::Routine GameInitializer::LoadMenuHome() {
    s_report.road = Road::MenuHome;
    TrackingManager::Instance()->LogEventAccumulated("game_open");
    UpdateLoadingPercent(0.5f);
    // The engine loads scenes without priorities: the priority steps of a
    // phone build (Normal for the load, Low before activation) have nothing
    // to set here.
    auto load = engine::SceneManager::LoadSceneAsync(SceneID::MenuHome);
    // Without a load there is nothing to wait for: the road ends here and the report stays
    // unfinished.
    if (!load) {
        QFLog::LogErrorTag(LOG_TAG, "The home scene is not in the build");
        co_return;
    }
    // Home loads in the background but may not appear yet; the last line of this routine lets it
    // in. Until then the loop counts a progress of 0.9 as loaded.
    load->allowSceneActivation = false;
    while (load->progress < 0.9f) {
        // Maps the load onto the bar from 0.5 upwards: a progress of 0.45 gives 0.5 + 0.4 x 0.45 =
        // 0.68.
        UpdateLoadingPercent(0.5f + 0.4f * load->progress);
        ++s_report.sceneLoadPolls;
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
    }
    UpdateLoadingPercent(0.9f);
    co_await IEWaitAdsSDKInitialize();
    co_await IEWaitRemoteConfig();
    co_await IEShowAppOpenAds();
    CreateMRec();
    UpdateLoadingPercent(1.0f);
    ProfileManager::Instance()->CreateDefaultAvatarAndFrame();
    if (GameManager::Instance()->NakamaAvailable()) {
        Port<IBackendClient>::Get().SetupSDK();
        ProfileManager::Instance()->Nakama_FetchProfile();
    }
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds(0.4);
    // The report is closed before activation, because home can replace this scene and its routine
    // once it is allowed in.
    Finish();
    load->allowSceneActivation = true;
}

engine::Routine GameInitializer::StartFirstGame() {
    s_report.road = Road::FirstGame;
    const char* key = QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME;
    // The flag is set on entering the road, not when the song starts, so quitting during the
    // splash still counts as the first launch. A player sent here for a pending tutorial already
    // has it set and logs no second event.
    if (engine::Prefs::GetInt(key, 0) == 0) {
        engine::Prefs::SetInt(key, 1);
        TrackingManager::Instance()->LogEvent("first_game_open");
    }
    UpdateLoadingPercent(0.8f);
    co_await IEWaitAdsSDKInitialize();
    co_await IEWaitRemoteConfig();
    // On this road the ad needs two switches: this one, and AppOpenEnableGameOpen inside the
    // routine.
    if (Remote("AppOpenEnableFirstTime")) co_await IEShowAppOpenAds();
    CreateMRec();
    co_await engine::WaitForEndOfFrame{};
    Finish();
    StartSongFirstGame();
}

engine::Routine GameInitializer::StartRequestedSong(int songId) {
    s_report.road = Road::RequestedSong;
    UpdateLoadingPercent(0.8f);
    co_await IEWaitAdsSDKInitialize();
    co_await IEWaitRemoteConfig();
    CreateMRec();
    ProfileManager::Instance()->CreateDefaultAvatarAndFrame();
    co_await engine::WaitForEndOfFrame{};
    Finish();
    if (auto song = GameManager::Instance()->GetSongData(songId)) {
        GameManager::Instance()->PlaySongWithMode(*song);
    } else if (auto onMissing = std::exchange(s_onMissing, nullptr)) {
        onMissing(songId);
    } else {
        QFLog::LogWarning(std::string(LOG_TAG) + "song " + std::to_string(songId) + " is not in the catalogue; opening home");
        // The home road repeats the waits, with m_timeWaiting carrying on from its present value,
        // and then overwrites the road and the finish time in the report.
        StartRoutine(LoadMenuHome());
    }
}

engine::Routine GameInitializer::IEWaitAdsSDKInitialize() {
    // A phone whose ads SDK never reports would stay on the splash for
    // good; past the limit the game goes on without ads.
    const double started = engine::Time::unscaledTimeAsDouble();
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        if (IGameInitializerHooks::Get().IsAdsSdkStarted()) co_return;
        // Measured on the unscaled clock and not added to m_timeWaiting. The small tolerance keeps
        // a rounding error, such as 9.9999999 s, from costing one more 0.2 s step.
        if (engine::Time::unscaledTimeAsDouble() - started >= TIME_LIMIT_ADS_SDK - 1e-6) {
            s_report.adsSdkGaveUp = true;
            QFLog::LogErrorTag(LOG_TAG, "The ads SDK did not start within 10 s; going on without ads");
            co_return;
        }
    }
}

engine::Routine GameInitializer::IEWaitRemoteConfig() {
    if (!QFGameConfig::Instance()->IsWaitRemoteConfigLoaded) {
        co_await engine::NextFrame{};
        co_return;
    }
    const float limit = QFGameConfig::Instance()->TimeWaitLoadRemoteConfig;
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        ++s_report.remoteConfigPolls;
        m_timeWaiting += TIME_STEP_WAITING;
        s_report.timeWaiting = m_timeWaiting;
        const auto* firebase = FirebaseManager::TryGetInstance();
        // A missing FirebaseManager counts as not loaded, so the wait then runs to its limit. The
        // check follows the step, so at least one 0.2 s wait is spent.
        if ((firebase && firebase->IsLoadRemoteCompleted) || m_timeWaiting >= limit) co_return;
    }
}

engine::Routine GameInitializer::IEShowAppOpenAds() {
    if (!Remote("AppOpenEnableGameOpen") || s_report.adsSdkGaveUp) {
        co_await engine::NextFrame{};
        co_return;
    }
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        ++s_report.appOpenPolls;
        m_timeWaiting += TIME_STEP_WAITING;
        s_report.timeWaiting = m_timeWaiting;
        auto& ads = IGameInitializerHooks::Get();
        if (ads.IsAppOpenLoaded()) {
            // Not waiting for its close: home may come in behind the ad.
            ads.ShowAppOpen();
            co_return;
        }
        // The limit covers the configuration wait as well: if that took 5 s, about 1.8 s of the
        // 6.8 remain for the ad. One poll is made even when the counter is already past the limit.
        if (m_timeWaiting > TIME_WAITING) co_return;
    }
}

void GameInitializer::CreateMRec() {
    // Relies on IEWaitAdsSDKInitialize having run first, since that is what sets the flag.
    if (!s_report.adsSdkGaveUp) IGameInitializerHooks::Get().CreateMRec();
}

void GameInitializer::StartSongFirstGame() {
    auto* game = GameManager::Instance();
    // Candidates are tried in order: the remote id, the build's id, then the catalogue's first
    // song. An absent remote key gives 0, which falls through to the build's id unless the
    // catalogue lists a song 0.
    const int remoteId = game->RemoteConfigData().GetInt("FirstSongID", 0);
    std::optional<SongDataModel> song = game->GetSongData(remoteId);
    if (!song) song = game->GetSongData(QFGameConfig::Instance()->FirstSongID);
    if (!song) {
        const auto& songs = game->ListSong().GetAllSong();
        if (songs.empty()) {
            QFLog::LogErrorTag(LOG_TAG, "The catalogue has no song to start with");
            return;
        }
        QFLog::LogErrorTag(LOG_TAG, "Neither first song (remote " + std::to_string(remoteId) + ", build " +
                                        std::to_string(QFGameConfig::Instance()->FirstSongID) +
                                        ") is in the catalogue; starting with its first song");
        song = songs.front();
    }
    if (Remote("NeedTutorialSong")) game->PlaySongTutorial(*song);
    else game->PlaySongWithMode(*song);
}

}  // namespace Quofen::Tessiro
