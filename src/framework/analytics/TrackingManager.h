#pragma once
// The one door to analytics. Events logged before the analytics service is
// ready wait in order and go out, still in order, the moment it is; a
// parameter's value is taken when the event is logged. Level, currency and
// ad-revenue reports are also handed to the attribution façade.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/core/SingletonMono.h"
#include "framework/records/SongDataModel.h"
#include "services/analytics/IAnalyticsService.h"

namespace Quofen {

class TrackingManager : public SingletonMono<TrackingManager> {
public:
    using Parameter = services::analytics::AnalyticsParameter;
    using Parameters = std::vector<Parameter>;

    static constexpr const char* TYPE_NAME = "TrackingManager";
    static constexpr const char* LOG_TAG = "[TrackingManager] ";
    static constexpr const char* LEVEL_TYPE_MAIN = "main";
    static constexpr const char* USER_MEDIA_SOURCE = "media_source";
    static constexpr const char* USER_CAMPAIGN = "campaign";
    static constexpr const char* AD_PLATFORM_ADMOB = "Admob";
    // New songs beyond this play order get their order but no order event.
    static constexpr int32_t MAX_SONG_ORDER_EVENT = 50;
    static constexpr int32_t MAX_CHECKPOINT = 20;

    std::string LevelType = LEVEL_TYPE_MAIN;
    // Raised after each revenue-checkpoint event, with its name.
    engine::Signal<const std::string&> OnLogLTVCheckpoint;

    // ---- sending ----
    void LogEvent(const std::string& eventName);
    // A null text is sent as "".
    void LogEvent(const std::string& eventName, const std::string& parameterName, const char* parameterValue);
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
    void LogEvent(const std::string& eventName, const std::string& parameterName, double parameterValue);
    // One text parameter named "id".
    void LogEvent(const std::string& eventName, const char* parameterValue);
    void LogEvent(const std::string& eventName, const std::string& parameterValue);
    // Alternating names and values, each pair a text parameter; an odd last
    // element is ignored.
    void LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString);
    void LogEvent(const std::string& eventName, const Parameters& parameters);
    // Adds "connection" and the event's own running count; an odd array drops
    // the event (nothing sent, nothing counted).
    void LogEventAccumulated(const std::string& eventName, const std::vector<std::string>& eventParams = {});
    // The event's counter before this call; the counter is raised by one.
    int32_t GetEventAccumulatedCount(const std::string& eventName);

    // ---- user properties and screens ----
    void SetUserProperty(const std::vector<std::string>& parametersString);
    void SetCurrentScreen(const std::string& screenName);

    // ---- songs ----
    void LogSongStart(const SongDataModel& songData);
    void LogSongStart(const SongDataModel& songData, const std::string& songPlayType, const std::string& songMode);
    void LogSongEnd(const SongDataModel& songData, int32_t songPercent, int32_t lastNoteID, const std::string& reason);
    void LogSongCompleted(const SongDataModel& songData);
    void LogSongFail(const SongDataModel& songData, int32_t songPercent, int32_t lastNoteID, const std::string& reason);
    // The song's play order as text; a first play takes the next order.
    std::string GetSongOrder(int32_t songID);
    void LogSongOrder(const SongDataModel& songData);
    void LogSongEvent(const std::string& eventName, const SongDataModel& songData);
    void LogSongInformation(const std::string& eventName, int32_t songID, const std::string& songName,
                            const std::string& priceType, const std::optional<std::string>& playType,
                            const std::optional<std::string>& songMode);
    void LogSongInformation(const std::string& eventName, int32_t songID, const std::string& songName,
                            const std::string& priceType, const std::optional<std::string>& playType,
                            const std::optional<std::string>& songMode, int32_t songProgress, int32_t songLastNote,
                            const std::string& reason);
    // One "song_star_pass" per star total reached: oldStar + 1 .. oldStar + newStar.
    void LogPassStar(int32_t oldStar, int32_t newStar);

    // ---- ads, currency, revenue ----
    void LogAdImpression(const std::string& adPlatform, const std::string& adSource, const std::string& adUnitName,
                         const std::string& adFormat, double revenue, const std::string& revenueCurrency);
    void LogVirtualCurrencyEarn(const std::string& currencyName, int64_t value, const std::string& source,
                                int32_t level);
    void LogVirtualCurrencySpend(const std::string& currencyName, int64_t value, const std::string& itemName,
                                 int32_t level);
    void LogLTVCheckPoint(int32_t day, double checkpoint);
    void LogAdsRewarded(const std::string& placement);

    // ---- levels ----
    void LogLevelStart(int32_t levelName, const std::string& levelType);
    void LogLevelFail(int32_t levelName, const std::string& levelType);
    void LogLevelCompleted(int32_t levelName, const std::string& levelType);
    // checkpoint_NN once per installation, for index <= 20.
    void LogCheckpoint(int32_t index);
    void LogEventUserJourney(const std::string& eventName, int32_t level);
    // The level given to LogLevelStart when above 0, else the player's level.
    std::string LevelNameTracking();

    size_t QueuedCount() const { return m_queueActionFirebase.size(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SendOrQueue(const std::string& eventName, Parameters parameters);
    static void Send(const std::string& eventName, const Parameters& parameters);
    void DrainQueue();
    static std::string Connection();

    int32_t m_currentLevelTracking = 0;
    std::deque<std::function<void()>> m_queueActionFirebase;
    std::optional<std::string> m_songPlayType;
    std::optional<std::string> m_songMode;
};

}  // namespace Quofen
