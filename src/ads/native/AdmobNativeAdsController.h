#pragma once
// Loads and keeps one native ad of the second ads SDK and shows it on the
// game's own panel (AdmobNativeGameObject); the result screens show it
// instead of an interstitial. The first load comes 1 s after the ads SDK
// reports ready; a failed load is tried again after 2^min(6, failures) s;
// a shown ad is destroyed at its close and a new one loaded at once.
//
// The SDK answers on its own threads: every answer is moved to the main
// thread, and the close of a shown ad runs once whether the close button or
// the SDK's own close comes first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"

namespace services::adsim {
class NativeAd;
}

namespace Quofen::Ads {

class AdmobNativeGameObject;

class AdmobNativeAdsController : public SingletonMono<AdmobNativeAdsController> {
public:
    static constexpr const char* TYPE_NAME = "AdmobNativeAdsController";
    static constexpr const char* LOG_TAG = "[NativeAds]";

    std::string m_adIDAndroid;
    std::string m_adIDIOS;
    engine::Ref<engine::GameObject> m_uiCanvas;
    engine::Ref<engine::GameObject> m_imgBackgroundBlack;
    engine::Ref<AdmobNativeGameObject> m_nativeObject;

    bool IsLoaded() const { return m_isLoaded; }
    int RetryCount() const { return m_countRetry; }
    const std::shared_ptr<services::adsim::NativeAd>& HeldAd() const { return m_nativeAds; }

    void OnEnable() override;
    void OnDisable() override;

    // Shows the held ad on the panel; nothing when no ad is held or no panel
    // is set (the caller's action then never runs).
    void Show(std::function<void()> onCloseAds, bool showBackgroundBlack);
    void Setup();

private:
    void OnAdsSDKInitSuccess();
    void Load();
    void LoadAfter(float seconds);
    engine::Routine LoadLater(float seconds, int number);
    void OnLoaded(std::shared_ptr<services::adsim::NativeAd> ad);
    void OnLoadFailed();
    void CloseShown();

    std::string m_adID;
    bool m_isLoaded = false;
    std::shared_ptr<services::adsim::NativeAd> m_nativeAds;
    int m_countRetry = 0;
    std::function<void()> m_onCloseAds;
    bool m_listening = false;
    // Each load's answers carry its number; answers of an older load are
    // dropped.
    int m_loadNumber = 0;
};

}  // namespace Quofen::Ads
