#pragma once
// The attribution SDK of this build: every call becomes a JSON line in a file
// of the data folder, and the conversion data is a setting handed back once
// the SDK has started. The developer key is a secret: it is kept in memory
// only and every text written is cleaned of it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "services/analytics/JsonLinesWriter.h"
#include "services/attribution/IAttributionSdk.h"

namespace services::attribution {

struct AttributionSettings {
    std::string FileName = "attribution_events.jsonl";
    // What the attribution service "answers" after start; empty for none.
    std::string ConversionData = R"({"af_status":"Organic"})";
    // Milliseconds since the epoch written with each line; the wall clock
    // when unset.
    std::function<std::int64_t()> Clock;
    // How callbacks reach the main thread; called at once when unset.
    std::function<void(std::function<void()>)> Dispatch;
};

class AttributionSdk final : public IAttributionSdk {
public:
    static constexpr const char* REDACTED = "[redacted]";

    AttributionSdk(std::filesystem::path dataFolder, AttributionSettings settings = {});

    void Init(const std::string& devKey, const std::string& appId) override;
    void SetDebugLog(bool on) override;
    void Start() override;
    void LogEvent(const std::string& name, const AttributionValues& values) override;
    void LogAdRevenue(const AdRevenueReport& report) override;
    void SetConversionDataListener(ConversionDataCallback onData, ConversionFailureCallback onFailure) override;

    bool IsStarted() const { return m_started; }
    const std::filesystem::path& FilePath() const { return m_writer.Path(); }

private:
    bool Accepts(const std::string& call) const;
    void Record(nlohmann::ordered_json line);
    std::string Redact(std::string text) const;
    nlohmann::ordered_json ValuesJson(const AttributionValues& values) const;
    void DeliverConversionData();

    AttributionSettings m_settings;
    services::analytics::JsonLinesWriter m_writer;
    std::string m_devKey;
    bool m_initialised = false;
    bool m_started = false;
    bool m_conversionDelivered = false;
    ConversionDataCallback m_onConversionData;
    ConversionFailureCallback m_onConversionFailure;
};

}  // namespace services::attribution
