#pragma once
// The attribution bridge of this build: each report becomes one call of the
// attribution SDK, every value as text. The SDK's conversion data (which
// campaign brought the player) goes back to the attribution façade.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/analytics/IMMPBridge.h"
#include "services/attribution/IAttributionSdk.h"

namespace Quofen {

class MMPAppsFlyer : public engine::Behaviour, public IMMPBridge {
public:
    static constexpr const char* PARAM_TYPE = "af_type";
    // Longer conversion texts are not read; longer values are cut.
    static constexpr size_t MAX_CONVERSION_TEXT = 64 * 1024;
    static constexpr size_t MAX_CONVERSION_VALUE = 256;

    void Initialize(const std::string& appID, const std::string& devKey) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString) override;
    void LogAdRevenue(int32_t adsMediation, const std::string& monetizationNetwork, double eventRevenue,
                      const std::string& revenueCurrency) override;
    void LogEventLevelStart(int32_t levelName, const std::string& levelType,
                            const std::vector<std::string>& parametersString) override;
    void LogEventLevelFail(int32_t levelName, const std::string& levelType,
                           const std::vector<std::string>& parametersString) override;
    void LogEventLevelCompleted(int32_t levelName, const std::string& levelType,
                                const std::vector<std::string>& parametersString) override;
    void LogEventUserJourney(const std::string& eventName, int32_t level) override;
    void LogEventAdsInterstitialShow(const std::string& level, const std::string& placement,
                                     const std::string& levelType) override;
    void LogEventAdsRewardedShow(const std::string& level, const std::string& placement,
                                 const std::string& levelType) override;
    void LogCurrencyEarn(const std::string& currency, int64_t value, const std::string& placement,
                         int32_t level) override;
    void LogCurrencySpend(const std::string& currency, int64_t value, const std::string& source,
                          int32_t level) override;
    void LogEventTutorialComplete(const std::string& tutorialID) override;
    void LogEventLevelAchieved(const std::string& level, const std::string& score) override;

    static services::attribution::MediationNetwork CurrentMediationNetwork(int32_t adsMediation);

    // The SDK's callbacks.
    void OnConversionDataSuccess(const std::string& conversionData);
    // The campaign a conversion text names (media source, campaign), values
    // cut to MAX_CONVERSION_VALUE; nullopt for text that is too long or no
    // JSON object.
    struct Conversion {
        std::string mediaSource, campaign;
    };
    static std::optional<Conversion> ReadConversionData(std::string_view conversionData);
    void OnConversionDataFail(const std::string& error);

private:
    void LogLevel(const char* eventName, int32_t levelName, const std::string& levelType,
                  const std::vector<std::string>& parametersString);
    static void Send(const std::string& eventName, const services::attribution::AttributionValues& values);
};

}  // namespace Quofen
