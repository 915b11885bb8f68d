#pragma once
// The start-up scene's controller: shows the loading bar, starts the game
// data and the player record, then either plays the first song (a first
// launch, or a tutorial song still pending) or loads the home scene in the
// background and lets it in once the ads SDK, the remote configuration and
// an optional app-open ad have had their turn.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro {

enum class StartupRoad { None, FirstGame, MenuHome, RequestedSong };

// What the last start-up did, kept past its scene (one start-up a run).
struct StartupReport {
    StartupRoad road = StartupRoad::None;
    float percent = 0;
    float timeWaiting = 0;
    int sceneLoadPolls = 0;  // 0.2 s waits while home loaded in the background
    int remoteConfigPolls = 0;
    int appOpenPolls = 0;
    bool adsSdkGaveUp = false;
    // The end of its road: home allowed in, or the song asked for.
    bool finished = false;
    double startedAt = 0;   // unscaled seconds of the run
    double finishedAt = 0;
};

class GameInitializer : public engine::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[GameInit] ";
    // Limit of the app-open wait, in seconds of the shared wait counter.
    static constexpr float TIME_WAITING = 6.8f;
    static constexpr float TIME_STEP_WAITING = 0.2f;
    // The ads SDK gets this long (its own clock) before start-up goes on
    // without ads.
    static constexpr double TIME_LIMIT_ADS_SDK = 10.0;

    using Road = StartupRoad;

    engine::ui::Image* m_loadingBar = nullptr;
    engine::ui::Text* m_txtLoadingPercent = nullptr;

    // The song the command line asked for: after the normal start-up it is
    // played in place of the first song or home, from the catalogue in force
    // (a downloaded one included). 0 for none. When that catalogue does not
    // list it, onMissing runs; without one, home opens.
    static void RequestSong(int songId, std::function<void(int songId)> onMissing = nullptr) {
        s_requestedSong = songId;
        s_onMissing = std::move(onMissing);
    }

    void Start() override;

    // Stores the value, tweens the bar to it over 0.2 s and writes the caption.
    void UpdateLoadingPercent(float percent);
    void AddLoadingPercent(float delta) { UpdateLoadingPercent(m_currentLoadingPercent + delta); }
    // The caption of a percent: its whole part of percent x 100, then "%".
    static std::string PercentCaption(float percent);

    using Report = StartupReport;
    static const Report& LastReport() { return s_report; }

    float CurrentLoadingPercent() const { return m_currentLoadingPercent; }
    float TimeWaiting() const { return m_timeWaiting; }
    Road TakenRoad() const { return s_report.road; }
    bool IsFinished() const { return s_report.finished; }

    // Nothing in the game calls these.
    void IOSCheckATTracking() {}
    void TrackingATT() {}
    void ConfigNewSong() {}

private:
    engine::Routine IEWaitToStartGame();
    engine::Routine LoadMenuHome();
    engine::Routine StartFirstGame();
    engine::Routine StartRequestedSong(int songId);
    engine::Routine IEWaitAdsSDKInitialize();
    engine::Routine IEWaitRemoteConfig();
    engine::Routine IEShowAppOpenAds();
    void CreateMRec();
    void StartSongFirstGame();

    void Finish();

    float m_timeWaiting = 0;
    float m_currentLoadingPercent = 0;

    static inline int s_requestedSong = 0;
    static inline std::function<void(int)> s_onMissing;
    static inline Report s_report;
};

}  // namespace Quofen::Tessiro
