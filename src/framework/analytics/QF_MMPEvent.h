/*
 * Holds the fixed names that MMPAppsFlyer puts into its SDK calls. Changing a string changes what
 * is reported, not just a label in the code.
 */
#pragma once
// The attribution service's own event and value names.

namespace Quofen::QF_MMPEvent {

class AppsFlyerEvent {
public:
    // From here to CURRENCY_SPEND the constants name events; those after it name values inside an
    // event.
    static constexpr const char* ADS_INTERS_SHOW = "af_ads_interstitial_show";
    static constexpr const char* ADS_REWARDED_SHOW = "af_ads_rewarded_show";
    static constexpr const char* LEVEL_START = "af_level_start";
    static constexpr const char* LEVEL_FAIL = "af_level_fail";
    static constexpr const char* LEVEL_COMPLETED = "af_level_completed";
    static constexpr const char* USER_JOURNEY = "af_user_journey";
    static constexpr const char* CURRENCY_EARN = "af_currency_earn";
    static constexpr const char* CURRENCY_SPEND = "af_currency_spend";
    static constexpr const char* LEVEL = "af_level";
    // Carries the step's name in user journey events.
    static constexpr const char* ID = "af_id";
    static constexpr const char* CURRENCY = "af_currency";
    static constexpr const char* PLACEMENT = "af_placement";
    static constexpr const char* VALUE = "af_value";
    static constexpr const char* TUTORIAL_ID = "af_tutorial_id";
};

}  // namespace Quofen::QF_MMPEvent
