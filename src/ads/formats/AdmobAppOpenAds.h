#pragma once
// The second ads SDK's app-open ad: loaded at set-up and again after every
// close, failed show or failed load; shown when the app comes back to the
// foreground, if held for less than 4 hours (UTC), enabled, and no other
// full-screen ad is on screen. An ad found expired is destroyed and a new
// one loaded.
#include <memory>

#include "ads/formats/QFAdFormat.h"
#include "engine/i18n/DateTime.h"

namespace services::adsim {
class AppOpenAd;
enum class AppState;
}  // namespace services::adsim

namespace Quofen::Ads {

class AdmobAppOpenAds : public QFAdFormat {
public:
    static constexpr const char* LOG_TAG = "[Ads] AppOpenAds";
    static constexpr std::int64_t EXPIRY_SECONDS = 4 * 3600;

    using QFAdFormat::Initialize;
    void Initialize(const std::string& id) override;
    bool IsAvailable() override;
    void Show() override;
    void Load() override;

    bool HasAd() const { return m_appOpenAds != nullptr; }
    engine::DateTime LoadTime() const { return m_loadTimeAppOpen; }

    void OnDestroy() override;

private:
    void OnAppStateChanged(services::adsim::AppState state);
    void OnLoaded(std::shared_ptr<services::adsim::AppOpenAd> ad, std::string error, bool failed);
    void DropAd();
    engine::Routine ShowAtEndOfFrame();

    std::shared_ptr<services::adsim::AppOpenAd> m_appOpenAds;
    engine::DateTime m_loadTimeAppOpen;
    bool m_isAppOpenLoading = false;
    int m_appStateListener = 0;
};

}  // namespace Quofen::Ads
