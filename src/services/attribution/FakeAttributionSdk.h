#pragma once
// Test double of the attribution SDK: keeps every call in memory and lets the
// test play the service's conversion-data answers.
#include <string>
#include <vector>

#include "services/attribution/IAttributionSdk.h"

namespace services::attribution {

class FakeAttributionSdk final : public IAttributionSdk {
public:
    struct Call {
        std::string Kind;  // "init", "debug_log", "start", "event", "ad_revenue"
        std::string Name;  // the event name; the app id for "init"
        AttributionValues Values;
        AdRevenueReport Revenue;
    };

    void Init(const std::string& devKey, const std::string& appId) override;
    void SetDebugLog(bool on) override;
    void Start() override;
    void LogEvent(const std::string& name, const AttributionValues& values) override;
    void LogAdRevenue(const AdRevenueReport& report) override;
    void SetConversionDataListener(ConversionDataCallback onData, ConversionFailureCallback onFailure) override;

    // False when no listener is set.
    bool DeliverConversionData(const std::string& json);
    bool DeliverConversionFailure(const std::string& error);

    const std::vector<Call>& Calls() const { return m_calls; }
    std::vector<std::string> CallKinds() const;
    const std::string& DevKey() const { return m_devKey; }
    bool DebugLog() const { return m_debugLog; }
    bool IsStarted() const { return m_started; }

private:
    std::vector<Call> m_calls;
    std::string m_devKey;
    bool m_debugLog = false;
    bool m_started = false;
    ConversionDataCallback m_onData;
    ConversionFailureCallback m_onFailure;
};

}  // namespace services::attribution
