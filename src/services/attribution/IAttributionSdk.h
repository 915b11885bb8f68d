#pragma once
// What the game asks of the mobile attribution SDK.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services::attribution {

// An event's values: names and texts, in the order given.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The SDK's codes for the mediation platform that served a paid ad.
enum class MediationNetwork { Admob = 1, LevelPlay = 2, Applovin = 3 };

struct AdRevenueReport {
    std::string MonetizationNetwork;
    MediationNetwork Mediation = MediationNetwork::Applovin;
    std::string Currency;
    double Revenue = 0;
    AttributionValues Additional;
};

// Conversion data arrives as the JSON text the attribution service sent.
using ConversionDataCallback = std::function<void(const std::string& json)>;
using ConversionFailureCallback = std::function<void(const std::string& error)>;

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void SetDebugLog(bool on) = 0;
    virtual void Start() = 0;
    virtual void LogEvent(const std::string& name, const AttributionValues& values) = 0;
    virtual void LogAdRevenue(const AdRevenueReport& report) = 0;
    // Callbacks run on the main thread.
    virtual void SetConversionDataListener(ConversionDataCallback onData, ConversionFailureCallback onFailure) = 0;
};

}  // namespace services::attribution
