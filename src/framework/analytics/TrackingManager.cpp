/*
 * Turns moments of play, such as songs, levels, ads and currency, into named analytics events with
 * parameters. The event methods end in SendOrQueue, which sends once Firebase is ready and until
 * then keeps the event in a queue that DrainQueue empties in order. Level and currency events, the
 * short song start and the user journey are also reported to QF_MMPManager, which has its own
 * rules for early calls. Counters, song order numbers and checkpoint marks live in the
 * preferences, so they carry over between runs. Play type and mode are remembered from a song's
 * start for its end or fail event.
 */
#include "framework/analytics/TrackingManager.h"

#include "engine/prefs/Prefs.h"
#include "framework/analytics/IProfileHooks.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingEventParameterName.h"
#include "framework/analytics/TrackingEventParameterValue.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

using P = TrackingEventParameterName;

namespace {

// Preference counters are 32-bit; one that has reached the top stays there
// rather than wrapping round to a negative count.
int32_t TakeCounter(const std::string& key) {
    // Returns the count before this call and stores the next one: the first call for a key gives
    // 0, the second 1.
    const int32_t before = engine::Prefs::GetInt(key, 0);
    if (before < INT32_MAX) engine::Prefs::SetInt(key, before + 1);
    return before;
}

}  // namespace

// ---------------------------------------------------------------- send or queue

void TrackingManager::OnEnable() {
    // This post empties the queue even if no further event is logged. If it is missed, the next
    // SendOrQueue after readiness does the work.
    EventDispatcher::Instance()->RegisterListener(QFEventID::FirebaseInitSuccess, this, &TrackingManager::DrainQueue);
}

void TrackingManager::OnDisable() {
    // A null result means there is no dispatcher left to unregister from, so the step is skipped.
    if (auto* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::FirebaseInitSuccess, this, &TrackingManager::DrainQueue);
}

void TrackingManager::Send(const std::string& eventName, const Parameters& parameters) {
    // Without an analytics object the event is dropped, not put back in the queue. SendOrQueue
    // checks readiness first for that reason.
    if (auto* analytics = FirebaseManager::Analytics()) analytics->LogEvent(eventName, parameters);
}

// The common exit of the event methods. Parameters are complete on arrival, so a queued event
// keeps the connection state and counts of the moment it was logged, not of the moment it is sent.
void TrackingManager::SendOrQueue(const std::string& eventName, Parameters parameters) {
    if (!FirebaseManager::IsInitSuccess) {
        // The closure owns its copies of the name and parameters, because the caller's objects may
        // be gone by the time it runs.
        m_queueActionFirebase.push_back(
            [eventName, parameters = std::move(parameters)] { Send(eventName, parameters); });
        return;
    }
    // Whatever still waits goes first, so the order logged is the order sent
    // even when this manager missed the readiness post.
    if (!m_queueActionFirebase.empty()) DrainQueue();
    Send(eventName, parameters);
}

// Call this only once analytics is available: each action is removed before it runs, and Send
// drops the event if there is no analytics object.
void TrackingManager::DrainQueue() {
    while (!m_queueActionFirebase.empty()) {
        // Taken out and popped before it runs, so an action that logs or drains again meets a
        // consistent queue and cannot run twice.
        auto action = std::move(m_queueActionFirebase.front());
        m_queueActionFirebase.pop_front();
        // Calling an empty std::function would throw.
        if (action) action();
    }
}

std::string TrackingManager::Connection() {
    return PlatformBridge::IsNetworkReachable() ? TrackingEventParameterValue::ONLINE
                                                : TrackingEventParameterValue::OFFLINE;
}

// ---------------------------------------------------------------- LogEvent forms

void TrackingManager::LogEvent(const std::string& eventName) { SendOrQueue(eventName, {}); }

// Accepts a null value and sends it as empty text; building a std::string from null is undefined.
void TrackingManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               const char* parameterValue) {
    // The explicit std::string selects the string overload. Without it the argument would still be
    // a C string and this method would call itself endlessly.
    LogEvent(eventName, parameterName, std::string(parameterValue ? parameterValue : ""));
}

void TrackingManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue) {
    SendOrQueue(eventName, {Parameter(parameterName, parameterValue)});
}

void TrackingManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               double parameterValue) {
    SendOrQueue(eventName, {Parameter(parameterName, parameterValue)});
}

// A single value without a name goes out under the id key; null is handled by the overload it
// calls.
void TrackingManager::LogEvent(const std::string& eventName, const char* parameterValue) {
    LogEvent(eventName, P::ID, parameterValue);
}

void TrackingManager::LogEvent(const std::string& eventName, const std::string& parameterValue) {
    LogEvent(eventName, P::ID, parameterValue);
}

void TrackingManager::LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString) {
    Parameters parameters;
    // Reads name and value in turn. A last name without a value is ignored: {"a", "1", "b"} sends
    // a=1 only. Writing i + 1 < size() rather than subtracting from size() keeps an empty list
    // from wrapping round.
    for (size_t i = 0; i + 1 < parametersString.size(); i += 2)
        parameters.emplace_back(parametersString[i], parametersString[i + 1]);
    SendOrQueue(eventName, std::move(parameters));
}

void TrackingManager::LogEvent(const std::string& eventName, const Parameters& parameters) {
    SendOrQueue(eventName, parameters);
}

void TrackingManager::LogEventAccumulated(const std::string& eventName, const std::vector<std::string>& eventParams) {
    // An odd list drops the whole event here, unlike in LogEvent, and does so before the counter
    // is touched, so no count is used up.
    if (eventParams.size() % 2 != 0) return;
    Parameters parameters;
    for (size_t i = 0; i + 1 < eventParams.size(); i += 2) parameters.emplace_back(eventParams[i], eventParams[i + 1]);
    parameters.emplace_back(P::CONNECTION, Connection());
    // The event name itself is the counter's key, so the count covers all uses of that name
    // whatever the other parameters are.
    parameters.emplace_back(P::ACCUMULATED_COUNT, TakeCounter(eventName));
    SendOrQueue(eventName, std::move(parameters));
}

// Reading also counts: each call advances the stored counter, so calling this before
// LogEventAccumulated with the same name raises the number that event carries by one.
int32_t TrackingManager::GetEventAccumulatedCount(const std::string& eventName) { return TakeCounter(eventName); }

// ---------------------------------------------------------------- user properties

void TrackingManager::SetUserProperty(const std::vector<std::string>& parametersString) {
    // Passed straight to FirebaseManager, outside the event queue of this class, so the order
    // relative to queued events is not kept here.
    FirebaseManager::Instance()->AwaitSetUserProperty(parametersString);
}

void TrackingManager::SetCurrentScreen(const std::string& screenName) {
    FirebaseManager::Instance()->SetCurrentScreen(screenName);
}

// ---------------------------------------------------------------- songs

std::string TrackingManager::GetSongOrder(int32_t songID) {
    // Numbers songs from 1 in the order they are first seen, so 0 can mean "not numbered yet". If
    // the highest number so far is 4, a new song gets 5 and keeps it on later calls. Asking for
    // the order therefore writes to the preferences when the song is new.
    const std::string key = std::string(QFPlayerPrefsDefine::PLAY_SONG_WITH_ORDER_) + std::to_string(songID);
    int32_t order = engine::Prefs::GetInt(key, 0);
    if (order == 0) {
        order = engine::Prefs::GetInt(QFPlayerPrefsDefine::MAX_INDEX_OF_SONG, 0) + 1;
        engine::Prefs::SetInt(key, order);
        // The highest number has to be stored with the song's own, or the next new song would get
        // the same one.
        engine::Prefs::SetInt(QFPlayerPrefsDefine::MAX_INDEX_OF_SONG, order);
    }
    return std::to_string(order);
}

void TrackingManager::LogSongOrder(const SongDataModel& songData) {
    const std::string key = std::string(QFPlayerPrefsDefine::PLAY_SONG_WITH_ORDER_) + std::to_string(songData.ID);
    // The event belongs to the moment the number is given. A song that GetSongOrder has already
    // numbered returns here without one.
    if (engine::Prefs::GetInt(key, 0) != 0) return;
    const int32_t order = engine::Prefs::GetInt(QFPlayerPrefsDefine::MAX_INDEX_OF_SONG, 0) + 1;
    engine::Prefs::SetInt(key, order);
    engine::Prefs::SetInt(QFPlayerPrefsDefine::MAX_INDEX_OF_SONG, order);
    // The limit is inclusive and concerns the event only; songs beyond it still get and keep their
    // number.
    if (order <= MAX_SONG_ORDER_EVENT)
        LogEvent(TrackingEventName::PlaySongWithOrder(order), P::SONG_NAME, songData.SongNameDownload);
}

void TrackingManager::LogSongEvent(const std::string& eventName, const SongDataModel& songData) {
    SendOrQueue(eventName, {Parameter(P::SONG_NAME, songData.SongNameDownload),
                            Parameter(P::SONG_ORDER, GetSongOrder(songData.ID))});
}

void TrackingManager::LogSongStart(const SongDataModel& songData) {
    LogSongEvent(TrackingEventName::SONG_START, songData);
    // The attribution report is a level start with level 0, as this call has no level number.
    // QF_MMPManager drops it if it is not set up yet, while the analytics event above waits in the
    // queue.
    QF_MMPManager::LogEventLevelStart(0, LEVEL_TYPE_MAIN, {});
    IProfileHooks::Get().OnLevelStart();
}

void TrackingManager::LogSongStart(const SongDataModel& songData, const std::string& songPlayType,
                                   const std::string& songMode) {
    // Play type and mode are kept because LogSongEnd and LogSongFail do not receive them. Only an
    // empty mode gets a default; an empty play type stays empty.
    m_songPlayType = songPlayType;
    m_songMode = songMode.empty() ? std::string(TrackingEventParameterValue::NORMAL) : songMode;
    // Has to come before LogSongInformation, which calls GetSongOrder. That would number a new
    // song first, and LogSongOrder would then find it numbered and send no event.
    LogSongOrder(songData);
    LogSongInformation(TrackingEventName::SONG_START, songData.ID, songData.SongNameDownload,
                       std::string(PriceTypeName(songData.Price.Type)), m_songPlayType, m_songMode);
}

// Uses the play type and mode of the latest long LogSongStart whatever song is passed, so that
// start must have been for this song.
void TrackingManager::LogSongEnd(const SongDataModel& songData, int32_t songPercent, int32_t lastNoteID,
                                 const std::string& reason) {
    LogSongInformation(TrackingEventName::SONG_END, songData.ID, songData.SongNameDownload,
                       std::string(PriceTypeName(songData.Price.Type)), m_songPlayType, m_songMode, songPercent,
                       lastNoteID, reason);
}

void TrackingManager::LogSongCompleted(const SongDataModel& songData) {
    LogSongEvent(TrackingEventName::SONG_COMPLETED, songData);
}

// Same data as LogSongEnd under another name, and so with a separate accumulated count.
void TrackingManager::LogSongFail(const SongDataModel& songData, int32_t songPercent, int32_t lastNoteID,
                                  const std::string& reason) {
    LogSongInformation(TrackingEventName::SONG_FAIL, songData.ID, songData.SongNameDownload,
                       std::string(PriceTypeName(songData.Price.Type)), m_songPlayType, m_songMode, songPercent,
                       lastNoteID, reason);
}

void TrackingManager::LogSongInformation(const std::string& eventName, int32_t songID, const std::string& songName,
                                         const std::string& priceType, const std::optional<std::string>& playType,
                                         const std::optional<std::string>& songMode) {
    // The count is kept for each event and song: song 12 counts its starts under song_start_12.
    // Building this list therefore changes the preferences, so build it once per event. An unset
    // play type or mode goes out as empty text.
    Parameters parameters{
        Parameter(P::SONG_NAME, songName),
        Parameter(P::SONG_MODE, songMode.value_or("")),
        Parameter(P::SONG_UNLOCK_TYPE, priceType),
        Parameter(P::SONG_PLAY_TYPE, playType.value_or("")),
        Parameter(P::SONG_ORDER, GetSongOrder(songID)),
        Parameter(P::CONNECTION, Connection()),
        Parameter(P::ACCUMULATED_COUNT, TakeCounter(eventName + "_" + std::to_string(songID))),
    };
    SendOrQueue(eventName, std::move(parameters));
}

void TrackingManager::LogSongInformation(const std::string& eventName, int32_t songID, const std::string& songName,
                                         const std::string& priceType, const std::optional<std::string>& playType,
                                         const std::optional<std::string>& songMode, int32_t songProgress,
                                         int32_t songLastNote, const std::string& reason) {
    // GetSongOrder and TakeCounter write to the preferences here as well. The key begins with the
    // event name, so the ends and fails of one song are counted apart.
    Parameters parameters{
        Parameter(P::SONG_NAME, songName),
        Parameter(P::SONG_UNLOCK_TYPE, priceType),
        Parameter(P::SONG_PLAY_TYPE, playType.value_or("")),
        Parameter(P::SONG_MODE, songMode.value_or("")),
        Parameter(P::SONG_ORDER, GetSongOrder(songID)),
        Parameter(P::SONG_PROGRESS, songProgress),
        Parameter(P::SONG_LAST_NOTE, songLastNote),
        Parameter(P::DIE_REASON, reason),
        Parameter(P::CONNECTION, Connection()),
        Parameter(P::ACCUMULATED_COUNT, TakeCounter(eventName + "_" + std::to_string(songID))),
    };
    SendOrQueue(eventName, std::move(parameters));
}

// newStar is how many stars were added, not the new total: oldStar 3 and newStar 2 send two
// events, with ids 4 and 5. Zero or less sends none. The sum is widened to 64 bits so that it
// cannot overflow.
void TrackingManager::LogPassStar(int32_t oldStar, int32_t newStar) {
    for (int32_t i = 0; i < newStar; ++i)
        LogEvent(TrackingEventName::SONG_STAR_PASS, std::to_string(static_cast<int64_t>(oldStar) + i + 1));
}

// ---------------------------------------------------------------- ads, currency, revenue

void TrackingManager::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                      const std::string& adUnitName, const std::string& adFormat, double revenue,
                                      const std::string& revenueCurrency) {
    const Parameters parameters{
        Parameter(P::AD_PLATFORM, adPlatform), Parameter(P::AD_SOURCE, adSource),
        Parameter(P::AD_UNIT_NAME, adUnitName), Parameter(P::AD_FORMAT, adFormat),
        Parameter(P::VALUE, revenue),           Parameter(P::CURRENCY, revenueCurrency),
    };
    // Only analytics is told here; the revenue is not passed to QF_MMPManager, so that report has
    // to be made separately.
    SendOrQueue(TrackingEventName::QF_AD_IMPRESSION, parameters);
    // Firebase logs ad_impression by itself for a linked AdMob app, so sending it for that
    // platform too would count the revenue twice.
    if (adPlatform != AD_PLATFORM_ADMOB) SendOrQueue(TrackingEventName::AD_IMPRESSION, parameters);
}

void TrackingManager::LogVirtualCurrencyEarn(const std::string& currencyName, int64_t value, const std::string& source,
                                             int32_t level) {
    SendOrQueue(TrackingEventName::EARN_VIRTUAL_CURRENCY,
                {Parameter(P::VIRTUAL_CURRENCY_NAME, currencyName), Parameter(P::VALUE, value),
                 Parameter(P::SOURCE, source), Parameter(P::LEVEL, level)});
    // Before the attribution set-up this report is dropped, while the analytics event above is
    // queued, so early earnings can show up in one and not in the other.
    QF_MMPManager::LogCurrencyEarn(currencyName, value, source, level);
}

void TrackingManager::LogVirtualCurrencySpend(const std::string& currencyName, int64_t value,
                                              const std::string& itemName, int32_t level) {
    SendOrQueue(TrackingEventName::SPEND_VIRTUAL_CURRENCY,
                {Parameter(P::VIRTUAL_CURRENCY_NAME, currencyName), Parameter(P::VALUE, value),
                 Parameter(P::ITEM_NAME, itemName), Parameter(P::LEVEL, level)});
    // The item name goes into the source argument, as the attribution call has no item of its own.
    QF_MMPManager::LogCurrencySpend(currencyName, value, itemName, level);
}

// Keeps no mark of what was sent, unlike LogCheckpoint: each call logs the event again.
void TrackingManager::LogLTVCheckPoint(int32_t day, double checkpoint) {
    const std::string name = TrackingEventName::LTVCheckpoint(day, checkpoint);
    LogEvent(name);
    // Listeners get the finished event name, even when the event itself is still waiting in the
    // queue.
    OnLogLTVCheckpoint.Emit(name);
}

void TrackingManager::LogAdsRewarded(const std::string& placement) {
    LogEvent(TrackingEventName::ViewAdsTo(placement));
}

// ---------------------------------------------------------------- levels

void TrackingManager::LogLevelStart(int32_t levelName, const std::string& levelType) {
    LevelType = levelType;
    // Remembered for LevelNameTracking. Failing or completing the level does not clear it, so it
    // holds until the next start.
    m_currentLevelTracking = levelName;
    SendOrQueue(TrackingEventName::LEVEL_START,
                {Parameter(P::LEVEL, std::to_string(levelName)), Parameter(P::LEVEL_TYPE, levelType)});
    QF_MMPManager::LogEventLevelStart(levelName, levelType, {});
}

void TrackingManager::LogLevelFail(int32_t levelName, const std::string& levelType) {
    SendOrQueue(TrackingEventName::LEVEL_FAIL,
                {Parameter(P::LEVEL, std::to_string(levelName)), Parameter(P::LEVEL_TYPE, levelType)});
    QF_MMPManager::LogEventLevelFail(levelName, levelType, {});
}

void TrackingManager::LogLevelCompleted(int32_t levelName, const std::string& levelType) {
    SendOrQueue(TrackingEventName::LEVEL_COMPLETED,
                {Parameter(P::LEVEL, std::to_string(levelName)), Parameter(P::LEVEL_TYPE, levelType)});
    QF_MMPManager::LogEventLevelCompleted(levelName, levelType, {});
    // The level number serves as the checkpoint index: completing level 7 for the first time also
    // sends checkpoint_07.
    LogCheckpoint(levelName);
}

void TrackingManager::LogCheckpoint(int32_t index) {
    // The limit itself still counts. Higher indexes leave no mark in the preferences either.
    if (index > MAX_CHECKPOINT) return;
    const std::string name = TrackingEventName::Checkpoint(index);
    if (engine::Prefs::GetInt(name, 0) != 0) return;
    // The event name doubles as the key of the mark. It is written before the event is handed
    // over, so replaying a level does not send the checkpoint again while the preferences last.
    engine::Prefs::SetInt(name, 1);
    LogEvent(name);
}

void TrackingManager::LogEventUserJourney(const std::string& eventName, int32_t level) {
    LogEvent(eventName);
    // The analytics event carries no level; only the attribution report does. Zero or less means
    // the caller has none, and the profile's level is used instead.
    if (level <= 0) level = IProfileHooks::Get().Level();
    QF_MMPManager::LogEventUserJourney(eventName, level);
}

std::string TrackingManager::LevelNameTracking() {
    // Zero or less means no usable level has been started, so the profile's level is used instead.
    if (m_currentLevelTracking > 0) return std::to_string(m_currentLevelTracking);
    return std::to_string(IProfileHooks::Get().Level());
}

}  // namespace Quofen
