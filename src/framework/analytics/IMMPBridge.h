/*
 * Defines the calls through which QF_MMPManager reports to an attribution SDK without knowing
 * which one it is. The manager initializes a bridge before adding it to its list, then passes each
 * report to the live bridges in that list.
 */
#pragma once
// One attribution bridge: translates the game's reports into one attribution
// SDK's calls.
#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

// Bridges are held by plain pointer beside a life token, so this interface does not own or end
// their lifetime.
class IMMPBridge {
public:
    virtual ~IMMPBridge() = default;

    // Comes before any report; an implementation may leave an argument unused, as MMPAppsFlyer
    // does with appID.
    virtual void Initialize(const std::string& appID, const std::string& devKey) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    // Alternating names and values.
    virtual void LogEvent(const std::string& eventName, const std::vector<std::string>& parametersString) = 0;
    // adsMediation: the ads framework's mediation kind (Applovin 0, Admob 1,
    // LevelPlay 2).
    virtual void LogAdRevenue(int32_t adsMediation, const std::string& monetizationNetwork, double eventRevenue,
                              const std::string& revenueCurrency) = 0;
    // The three level reports take the level as a number, with extra name and value pairs after
    // the fixed values.
    virtual void LogEventLevelStart(int32_t levelName, const std::string& levelType,
                                    const std::vector<std::string>& parametersString) = 0;
    virtual void LogEventLevelFail(int32_t levelName, const std::string& levelType,
                                   const std::vector<std::string>& parametersString) = 0;
    virtual void LogEventLevelCompleted(int32_t levelName, const std::string& levelType,
                                        const std::vector<std::string>& parametersString) = 0;
    virtual void LogEventUserJourney(const std::string& eventName, int32_t level) = 0;
    // Here the level is already text and is passed on unchanged.
    virtual void LogEventAdsInterstitialShow(const std::string& level, const std::string& placement,
                                             const std::string& levelType) = 0;
    virtual void LogEventAdsRewardedShow(const std::string& level, const std::string& placement,
                                         const std::string& levelType) = 0;
    virtual void LogCurrencyEarn(const std::string& currency, int64_t value, const std::string& placement,
                                 int32_t level) = 0;
    // The source takes the place that placement has in LogCurrencyEarn; MMPAppsFlyer sends both
    // under the same value name.
    virtual void LogCurrencySpend(const std::string& currency, int64_t value, const std::string& source,
                                  int32_t level) = 0;
    virtual void LogEventTutorialComplete(const std::string& tutorialID) = 0;
    virtual void LogEventLevelAchieved(const std::string& level, const std::string& score) = 0;
};

}  // namespace Quofen
