/*
 * Stores each call in order as a Call entry and keeps the latest key, debug flag and listeners
 * beside the list. Calls are taken in any order, with no need for Init first. Conversion answers
 * come only when the test asks for them through the two Deliver methods.
 */
#include "services/attribution/FakeAttributionSdk.h"

namespace services::attribution {

void FakeAttributionSdk::Init(const std::string& devKey, const std::string& appId) {
    m_devKey = devKey;
    // The key is not part of the entry; a test reads it through DevKey().
    m_calls.push_back(Call{"init", appId, {}, {}});
}

void FakeAttributionSdk::SetDebugLog(bool on) {
    m_debugLog = on;
    // The switch position goes into Name as "on" or "off".
    m_calls.push_back(Call{"debug_log", on ? "on" : "off", {}, {}});
}

void FakeAttributionSdk::Start() {
    m_started = true;
    m_calls.push_back(Call{"start", {}, {}, {}});
}

void FakeAttributionSdk::LogEvent(const std::string& name, const AttributionValues& values) {
    m_calls.push_back(Call{"event", name, values, {}});
}

void FakeAttributionSdk::LogAdRevenue(const AdRevenueReport& report) {
    // Name repeats the monetization network; the full report is kept in Revenue.
    m_calls.push_back(Call{"ad_revenue", report.MonetizationNetwork, {}, report});
}

void FakeAttributionSdk::SetConversionDataListener(ConversionDataCallback onData,
                                                   ConversionFailureCallback onFailure) {
    m_onData = std::move(onData);
    m_onFailure = std::move(onFailure);
}

bool FakeAttributionSdk::DeliverConversionData(const std::string& json) {
    if (!m_onData) return false;
    // The listener runs inside this call, and each further call delivers again.
    m_onData(json);
    return true;
}

bool FakeAttributionSdk::DeliverConversionFailure(const std::string& error) {
    if (!m_onFailure) return false;
    m_onFailure(error);
    return true;
}

std::vector<std::string> FakeAttributionSdk::CallKinds() const {
    std::vector<std::string> kinds;
    for (const auto& c : m_calls) kinds.push_back(c.Kind);
    return kinds;
}

}  // namespace services::attribution
