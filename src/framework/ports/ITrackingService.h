#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

struct SongDataModel;

// What the game data reports to the analytics and attribution façades.
class ITrackingService {
public:
    virtual ~ITrackingService() = default;

    // Alternating property names and values.
    virtual void SetUserProperty(const std::vector<std::string>& namesAndValues) {}
    virtual void LogEvent(const std::string& eventName) {}
    // One string parameter named "id".
    virtual void LogEvent(const std::string& eventName, const std::string& idValue) {}
    virtual void LogPassStar(int32_t oldStar, int32_t newStar) {}
    virtual void LogVirtualCurrencyEarn(const std::string& currency, int64_t value, const std::string& source,
                                        int32_t level) {}
    virtual void LogVirtualCurrencySpend(const std::string& currency, int64_t value, const std::string& itemName,
                                         int32_t level) {}
    // The attribution façade's own currency report.
    virtual void LogCurrencySpendAttribution(const std::string& currency, int64_t value, const std::string& itemName,
                                             int32_t level) {}
    // The short form also counts the first-days song starts.
    virtual void LogSongStart(const SongDataModel& song) {}
    virtual void LogSongStart(const SongDataModel& song, const std::string& songPlayType, const std::string& songMode) {}
    virtual void LogLTVCheckPoint(int32_t day, double checkpoint) {}
};

} // namespace Quofen
