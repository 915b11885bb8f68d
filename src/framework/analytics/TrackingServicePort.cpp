/*
 * Forwards each report of the ITrackingService interface to the manager that sends it. Nearly all
 * of them go to TrackingManager, which is looked up through Instance() on each call; the
 * currency-spend attribution goes to QF_MMPManager instead. Arguments pass through unchanged and
 * nothing is kept here, so queuing and order of events are decided further on.
 */
#include "framework/analytics/TrackingServicePort.h"

#include "framework/analytics/QF_MMPManager.h"
#include "framework/analytics/TrackingManager.h"

namespace Quofen {

void TrackingServicePort::SetUserProperty(const std::vector<std::string>& namesAndValues) {
    TrackingManager::Instance()->SetUserProperty(namesAndValues);
}

void TrackingServicePort::LogEvent(const std::string& eventName) { TrackingManager::Instance()->LogEvent(eventName); }

// The value is a std::string, so this picks TrackingManager's overload that sends one text
// parameter named "id", not the one taking a list of pairs.
void TrackingServicePort::LogEvent(const std::string& eventName, const std::string& idValue) {
    TrackingManager::Instance()->LogEvent(eventName, idValue);
}

// TrackingManager takes newStar as the stars gained, not the new total: 10 and 3 stand for the
// totals 11, 12 and 13.
void TrackingServicePort::LogPassStar(int32_t oldStar, int32_t newStar) {
    TrackingManager::Instance()->LogPassStar(oldStar, newStar);
}

void TrackingServicePort::LogVirtualCurrencyEarn(const std::string& currency, int64_t value, const std::string& source,
                                                 int32_t level) {
    TrackingManager::Instance()->LogVirtualCurrencyEarn(currency, value, source, level);
}

void TrackingServicePort::LogVirtualCurrencySpend(const std::string& currency, int64_t value,
                                                  const std::string& itemName, int32_t level) {
    TrackingManager::Instance()->LogVirtualCurrencySpend(currency, value, itemName, level);
}

// Kept apart from LogVirtualCurrencySpend, since this call by itself logs no event through
// TrackingManager.
void TrackingServicePort::LogCurrencySpendAttribution(const std::string& currency, int64_t value,
                                                      const std::string& itemName, int32_t level) {
    QF_MMPManager::LogCurrencySpend(currency, value, itemName, level);
}

void TrackingServicePort::LogSongStart(const SongDataModel& song) { TrackingManager::Instance()->LogSongStart(song); }

void TrackingServicePort::LogSongStart(const SongDataModel& song, const std::string& songPlayType,
                                       const std::string& songMode) {
    TrackingManager::Instance()->LogSongStart(song, songPlayType, songMode);
}

void TrackingServicePort::LogLTVCheckPoint(int32_t day, double checkpoint) {
    TrackingManager::Instance()->LogLTVCheckPoint(day, checkpoint);
}

}  // namespace Quofen
