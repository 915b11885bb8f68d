/*
 * Lets code that knows only ITrackingService report songs, stars, currency and revenue without
 * depending on the managers behind it. The class adds no fields or methods of its own, so any
 * instance serves as well as another.
 */
#pragma once
// Hands the game data's analytics reports to the analytics façade.
#include "framework/ports/ITrackingService.h"

namespace Quofen {

class TrackingServicePort final : public ITrackingService {
public:
    void SetUserProperty(const std::vector<std::string>& namesAndValues) override;
    void LogEvent(const std::string& eventName) override;
    // The second text is a parameter value, not a parameter name; its name is fixed by the
    // manager.
    void LogEvent(const std::string& eventName, const std::string& idValue) override;
    void LogPassStar(int32_t oldStar, int32_t newStar) override;
    void LogVirtualCurrencyEarn(const std::string& currency, int64_t value, const std::string& source,
                                int32_t level) override;
    void LogVirtualCurrencySpend(const std::string& currency, int64_t value, const std::string& itemName,
                                 int32_t level) override;
    // Reaches attribution directly, whereas LogVirtualCurrencySpend goes through TrackingManager.
    void LogCurrencySpendAttribution(const std::string& currency, int64_t value, const std::string& itemName,
                                     int32_t level) override;
    void LogSongStart(const SongDataModel& song) override;
    void LogSongStart(const SongDataModel& song, const std::string& songPlayType, const std::string& songMode) override;
    void LogLTVCheckPoint(int32_t day, double checkpoint) override;
};

}  // namespace Quofen
