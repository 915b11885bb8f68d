#pragma once
// The mediation SDK's app-open ad: loaded at set-up and after every close;
// shown when the app resumes from a pause if the remote switch
// `AppOpenEnable` is on, the unit is ready and no full-screen ad is on screen.
#include "ads/formats/QFAdFormat.h"

namespace Quofen::Ads {

class MAXAppOpenAds : public QFAdFormat {
public:
    static constexpr const char* LOG_TAG = "[Ads] AppOpenAds";
    static constexpr const char* REVENUE_CURRENCY = "USD";
    static constexpr float RESUME_DELAY = 0.02f;

    using QFAdFormat::Initialize;
    void Initialize(const std::string& id) override;
    bool IsAvailable() override;
    void Show() override;
    void Load() override;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfterResume();

    bool m_isAppOpenLoading = false;
    int m_listener = 0;
};

}  // namespace Quofen::Ads
