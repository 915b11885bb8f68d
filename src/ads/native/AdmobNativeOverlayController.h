#pragma once
// A native ad drawn by the second ads SDK's own "medium" template, with the
// game's countdown and close button around it. It loads 1 s after the ads
// SDK reports ready and after every close, and retries a failed load after
// 2^min(6, failures) s. Its paid, impression and click reports and its
// loads are moved to the main thread; the caller's close action runs once.
#include <functional>
#include <memory>
#include <string>

#include "ads/model/QFAdImpressionData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"
#include "services/adsim/NetworkAds.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class AdmobNativeOverlayController : public SingletonMono<AdmobNativeOverlayController> {
public:
    static constexpr const char* TYPE_NAME = "AdmobNativeOverlayController";
    static constexpr const char* LOG_TAG = "[NativeOverlay] ";
    static constexpr const char* AD_FORMAT = "NativeOverlay";
    static constexpr float TIME_COUNTDOWN = 3.0f;
    static constexpr float TIME_STEP = 0.2f;

    std::string m_androidID;
    std::string m_iosID;
    services::adsim::NativeAdOptions Option{services::adsim::MediaAspectRatio::Any,
                                            services::adsim::AdChoicesPlacement::TopRight};
    services::adsim::NativeTemplateStyle Style{"medium"};
    bool IsLoaded = false;
    engine::Ref<engine::GameObject> m_uiCanvas;
    engine::Ref<engine::GameObject> m_btnClose;
    engine::Ref<engine::ui::Text> m_txtCountdown;
    engine::Ref<engine::GameObject> m_objCountdown;

    void Start() override;
    void OnDestroy() override;

    void RenderAd(std::function<void()> onClose);
    void ShowAd();
    void HideAd();
    // The close button's action.
    void HandleCloseAd();

    const Ads::QFAdImpressionData& Impression() const { return m_adImpressionData; }
    int RetryCount() const { return m_countRetry; }
    float TimeCount() const { return m_timeCount; }
    const std::shared_ptr<services::adsim::NativeOverlayAd>& HeldAd() const { return m_nativeOverlayAd; }

private:
    void OnAdsSDKInitSuccess();
    void LoadAd();
    void LoadAfter(float seconds);
    engine::Routine LoadLater(float seconds, int number);
    void OnLoaded(std::shared_ptr<services::adsim::NativeOverlayAd> ad);
    void OnPaid(const services::adsim::AdValue& value);
    engine::Routine Countdown();

    std::shared_ptr<services::adsim::NativeOverlayAd> m_nativeOverlayAd;
    std::string m_adId;
    Ads::QFAdImpressionData m_adImpressionData;
    std::function<void()> m_onCloseAds;
    int m_countRetry = 0;
    float m_timeCount = 0;
    bool m_listening = false;
    int m_loadNumber = 0;
    int m_renderNumber = 0;
};

}  // namespace Quofen
