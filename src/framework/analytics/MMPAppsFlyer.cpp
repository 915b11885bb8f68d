/*
 * Turns each game report into a named event with text values and passes it to the SDK held by
 * QF_MMPManager. Most reports build their value list and end in Send, while ad revenue fills a
 * typed report of its own. In the other direction, Initialize registers listeners for conversion
 * data, which is parsed, shortened and given back to the manager. Without an SDK, Initialize and
 * the reports do nothing.
 */
#include "framework/analytics/MMPAppsFlyer.h"
#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "framework/analytics/QF_MMPEvent.h"
#include "framework/analytics/QF_MMPManager.h"
#include "framework/core/QFLog.h"

namespace Quofen {

using services::attribution::AttributionValues;
using services::attribution::MediationNetwork;
using Event = QF_MMPEvent::AppsFlyerEvent;

namespace {

// Reads names at even positions and values at odd ones. A last name without a value is dropped:
// {"a", "1", "b"} adds only a=1. Writing the test as i + 1 < size also keeps an empty list from
// underflowing.
void AppendPairs(AttributionValues& values, const std::vector<std::string>& parametersString) {
    for (size_t i = 0; i + 1 < parametersString.size(); i += 2)
        values.emplace_back(parametersString[i], parametersString[i + 1]);
}

// The value under key as text: strings as they are, other values as their
// JSON text, absent or null as "". Over-long values are cut at a character
// boundary.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    // A number 12 becomes "12". The replace handler matters because dump would otherwise throw on
    // invalid UTF-8.
    std::string text = it->is_string() ? it->get<std::string>()
                                       : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MMPAppsFlyer::MAX_CONVERSION_VALUE) {
        // text[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte, the
        // cut would split a character, so it moves back. With a three-byte character at bytes 255
        // to 257, cut goes from 256 to 255 and the whole character is left out.
        size_t cut = MMPAppsFlyer::MAX_CONVERSION_VALUE;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

}  // namespace

// The SDK is looked up on every call, so a replaced or reset one takes effect at once.
void MMPAppsFlyer::Send(const std::string& eventName, const AttributionValues& values) {
    if (auto* sdk = QF_MMPManager::Sdk()) sdk->LogEvent(eventName, values);
}

void MMPAppsFlyer::Initialize(const std::string& /*appID*/, const std::string& devKey) {
    auto* sdk = QF_MMPManager::Sdk();
    if (!sdk) return;
    // The listeners may outlive this component, so they hold a Ref and test it before calling back
    // instead of capturing this.
    engine::Ref<MMPAppsFlyer> self(this);
    sdk->SetConversionDataListener(
        [self](const std::string& json) {
            if (self) self->OnConversionDataSuccess(json);
        },
        [self](const std::string& error) {
            if (self) self->OnConversionDataFail(error);
        });
    // The listeners are registered before Init and Start, so a result that arrives during start-up
    // already has a receiver.
    sdk->Init(devKey, "");
    sdk->SetDebugLog(false);
    sdk->Start();
}

void MMPAppsFlyer::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void MMPAppsFlyer::LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString) {
    AttributionValues values;
    AppendPairs(values, parametersString);
    Send(eventName, values);
}

// Maps the ads framework's numbers to the SDK's enum. Both 0 and unknown numbers give Applovin.
MediationNetwork MMPAppsFlyer::CurrentMediationNetwork(int32_t adsMediation) {
    switch (adsMediation) {
        case 1: return MediationNetwork::Admob;
        case 2: return MediationNetwork::LevelPlay;
        default: return MediationNetwork::Applovin;
    }
}

void MMPAppsFlyer::LogAdRevenue(int32_t adsMediation, const std::string& monetizationNetwork, double eventRevenue,
                                const std::string& revenueCurrency) {
    auto* sdk = QF_MMPManager::Sdk();
    if (!sdk) return;
    // Revenue stays a double here, unlike the event values, which are sent as text.
    services::attribution::AdRevenueReport report;
    report.MonetizationNetwork = monetizationNetwork;
    report.Mediation = CurrentMediationNetwork(adsMediation);
    report.Currency = revenueCurrency;
    report.Revenue = eventRevenue;
    sdk->LogAdRevenue(report);
}

// Shared by the three level events, which differ only in name. Level 5 of type "hard" with {"a",
// "1"} gives af_level=5, af_type=hard, a=1.
void MMPAppsFlyer::LogLevel(const char* eventName, int32_t levelName, const std::string& levelType,
                            const std::vector<std::string>& parametersString) {
    AttributionValues values{{Event::LEVEL, std::to_string(levelName)}, {PARAM_TYPE, levelType}};
    // Extra pairs are appended, not merged, so a repeated name gives a second entry.
    AppendPairs(values, parametersString);
    Send(eventName, values);
}

void MMPAppsFlyer::LogEventLevelStart(int32_t levelName, const std::string& levelType,
                                      const std::vector<std::string>& parametersString) {
    LogLevel(Event::LEVEL_START, levelName, levelType, parametersString);
}

void MMPAppsFlyer::LogEventLevelFail(int32_t levelName, const std::string& levelType,
                                     const std::vector<std::string>& parametersString) {
    LogLevel(Event::LEVEL_FAIL, levelName, levelType, parametersString);
}

void MMPAppsFlyer::LogEventLevelCompleted(int32_t levelName, const std::string& levelType,
                                          const std::vector<std::string>& parametersString) {
    LogLevel(Event::LEVEL_COMPLETED, levelName, levelType, parametersString);
}

void MMPAppsFlyer::LogEventUserJourney(const std::string& eventName, int32_t level) {
    // The journey's own name travels as the ID value; the event name is the same for every journey
    // step.
    Send(Event::USER_JOURNEY, {{Event::LEVEL, std::to_string(level)}, {Event::ID, eventName}});
}

void MMPAppsFlyer::LogEventAdsInterstitialShow(const std::string& level, const std::string& placement,
                                               const std::string& levelType) {
    Send(Event::ADS_INTERS_SHOW, {{Event::LEVEL, level}, {Event::PLACEMENT, placement}, {PARAM_TYPE, levelType}});
}

void MMPAppsFlyer::LogEventAdsRewardedShow(const std::string& level, const std::string& placement,
                                           const std::string& levelType) {
    Send(Event::ADS_REWARDED_SHOW, {{Event::LEVEL, level}, {Event::PLACEMENT, placement}, {PARAM_TYPE, levelType}});
}

void MMPAppsFlyer::LogCurrencyEarn(const std::string& currency, int64_t value, const std::string& placement,
                                   int32_t level) {
    Send(Event::CURRENCY_EARN, {{Event::CURRENCY, currency},
                                {Event::LEVEL, std::to_string(level)},
                                {Event::VALUE, std::to_string(value)},
                                {Event::PLACEMENT, placement}});
}

void MMPAppsFlyer::LogCurrencySpend(const std::string& currency, int64_t value, const std::string& source,
                                    int32_t level) {
    // The source is sent as the placement value, so earning and spending events carry the same
    // four names.
    Send(Event::CURRENCY_SPEND, {{Event::CURRENCY, currency},
                                 {Event::LEVEL, std::to_string(level)},
                                 {Event::VALUE, std::to_string(value)},
                                 {Event::PLACEMENT, source}});
}

void MMPAppsFlyer::LogEventTutorialComplete(const std::string& tutorialID) {
    Send("af_tutorial_completion", {{"af_success", "true"}, {Event::TUTORIAL_ID, tutorialID}});
}

void MMPAppsFlyer::LogEventLevelAchieved(const std::string& level, const std::string& score) {
    Send("af_level_achieved", {{Event::LEVEL, level}, {"af_score", score}});
}

// Static and free of side effects, so a text can be read without a component or an SDK.
std::optional<MMPAppsFlyer::Conversion> MMPAppsFlyer::ReadConversionData(std::string_view conversionData) {
    // The size is checked before parsing, so an oversized text costs no parsing work; exactly
    // 65536 bytes is still accepted.
    if (conversionData.size() > MAX_CONVERSION_TEXT) return std::nullopt;
    const auto data = engine::json::Parse<nlohmann::json>(conversionData);
    // Arrays, plain strings and numbers are valid JSON but have no keys to look up, so they are
    // refused as well.
    if (data.is_discarded() || !data.is_object()) return std::nullopt;
    return Conversion{TextOf(data, "media_source"), TextOf(data, "campaign")};
}

void MMPAppsFlyer::OnConversionDataSuccess(const std::string& conversionData) {
    // Empty text is ignored without the warning given for malformed text.
    if (conversionData.empty()) return;
    const auto conversion = ReadConversionData(conversionData);
    if (!conversion) {
        QFLog::LogWarning("Attribution conversion data is too long or not a JSON object; ignored");
        return;
    }
    // The result may arrive when no manager exists, and is then dropped.
    if (auto* manager = QF_MMPManager::TryGetInstance())
        manager->InitConversionData(conversion->mediaSource, conversion->campaign);
}

// A failure leaves the manager's stored media source and campaign as they were.
void MMPAppsFlyer::OnConversionDataFail(const std::string&) {}

}  // namespace Quofen
