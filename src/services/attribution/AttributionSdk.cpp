/*
 * Writes the calls it accepts as JSON lines through the writer and plays back a configured
 * conversion text to a listener. Init stores the key that Redact later looks for; start, event and
 * ad revenue calls made before it are dropped with a warning, while the debug switch is recorded
 * at any time. Each recorded call builds an ordered JSON object, passes caller text through Redact
 * and ends in Record, which puts the time in front. Start and SetConversionDataListener both try
 * the delivery, so they may come in either order.
 */
#include "services/attribution/AttributionSdk.h"

#include <chrono>

#include "engine/core/Log.h"

namespace services::attribution {
namespace {
const std::string LOG_TAG = "[Attribution] ";
}

// m_writer takes its file name from m_settings, so m_settings has to stay declared before it in
// the class.
AttributionSdk::AttributionSdk(std::filesystem::path dataFolder, AttributionSettings settings)
    : m_settings(std::move(settings)), m_writer(std::move(dataFolder) / m_settings.FileName) {}

std::string AttributionSdk::Redact(std::string text) const {
    // Searching for an empty key would match at every position, so without a key the text is
    // returned unchanged.
    if (m_devKey.empty()) return text;
    for (auto pos = text.find(m_devKey); pos != std::string::npos; pos = text.find(m_devKey, pos)) {
        text.replace(pos, m_devKey.size(), REDACTED);
        // The search goes on behind the marker. With key "abc", "x-abc-y" matches at 2, becomes
        // "x-[redacted]-y" and continues at 12. Without this step a key that occurs inside the
        // marker itself would match forever.
        pos += std::char_traits<char>::length(REDACTED);
    }
    return text;
}

nlohmann::ordered_json AttributionSdk::ValuesJson(const AttributionValues& values) const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Names are cleaned as well as values. Names that are equal after cleaning share one member,
    // and the last value wins.
    for (const auto& [k, v] : values) out[Redact(k)] = Redact(v);
    return out;
}

void AttributionSdk::Record(nlohmann::ordered_json line) {
    std::int64_t now = 0;
    if (m_settings.Clock) {
        now = m_settings.Clock();
    } else {
        using namespace std::chrono;
        now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    // A fresh object is filled because ordered_json keeps insertion order: time_ms comes first,
    // then the fields in the order the caller set them.
    nlohmann::ordered_json full;
    full["time_ms"] = now;
    for (auto& [k, v] : line.items()) full[k] = std::move(v);
    m_writer.Append(full);
}

bool AttributionSdk::Accepts(const std::string& call) const {
    if (m_initialised) return true;
    engine::Log::Warning(LOG_TAG + call + " before init dropped");
    return false;
}

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
    if (devKey.empty()) engine::Log::Warning(LOG_TAG + "init without a developer key");
    // The key must be stored before Redact runs on the app id below, or a key inside that id would
    // be written out. A second Init replaces the key.
    m_devKey = devKey;
    m_initialised = true;
    nlohmann::ordered_json line;
    line["call"] = "init";
    // The line shows only whether a key was given.
    line["dev_key"] = devKey.empty() ? "" : REDACTED;
    line["app_id"] = Redact(appId);
    Record(std::move(line));
}

void AttributionSdk::SetDebugLog(bool on) {
    nlohmann::ordered_json line;
    line["call"] = "debug_log";
    line["enabled"] = on;
    Record(std::move(line));
}

void AttributionSdk::Start() {
    if (!Accepts("start")) return;
    // A repeated Start writes no second line.
    if (m_started) return;
    // Set before the delivery below, which does nothing until the flag is true.
    m_started = true;
    nlohmann::ordered_json line;
    line["call"] = "start";
    Record(std::move(line));
    DeliverConversionData();
}

void AttributionSdk::LogEvent(const std::string& name, const AttributionValues& values) {
    // The name stays out of the log: before init the key is not known, so it
    // could not be cleaned from it.
    if (!Accepts("event")) return;
    nlohmann::ordered_json line;
    line["call"] = "event";
    line["name"] = Redact(name);
    line["values"] = ValuesJson(values);
    Record(std::move(line));
}

void AttributionSdk::LogAdRevenue(const AdRevenueReport& report) {
    if (!Accepts("ad revenue")) return;
    nlohmann::ordered_json line;
    line["call"] = "ad_revenue";
    line["monetization_network"] = Redact(report.MonetizationNetwork);
    line["mediation_network"] = static_cast<int>(report.Mediation);
    line["currency"] = Redact(report.Currency);
    line["revenue"] = report.Revenue;
    line["additional"] = ValuesJson(report.Additional);
    Record(std::move(line));
}

void AttributionSdk::SetConversionDataListener(ConversionDataCallback onData, ConversionFailureCallback onFailure) {
    m_onConversionData = std::move(onData);
    m_onConversionFailure = std::move(onFailure);
    // Covers a listener set after Start; set earlier, it is served by Start instead.
    DeliverConversionData();
}

void AttributionSdk::DeliverConversionData() {
    // Once per run, after start, to whoever listens by then.
    if (!m_started || m_conversionDelivered || !m_onConversionData || m_settings.ConversionData.empty()) return;
    // Set before the callback runs, so a listener that registers again from inside it does not
    // cause a second delivery.
    m_conversionDelivered = true;
    // The callback and the data are copied into the closure, so a queued delivery does not depend
    // on this object still existing or on the listener staying the same.
    auto deliver = [cb = m_onConversionData, data = m_settings.ConversionData] { cb(data); };
    if (m_settings.Dispatch) m_settings.Dispatch(std::move(deliver));
    else deliver();
}

}  // namespace services::attribution
