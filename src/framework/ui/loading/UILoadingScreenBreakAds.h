#pragma once
// The overlay before an interstitial: "Ad Break...", or a start countdown
// ("Ads will start in 3s"), with an optional closing countdown. It closes
// itself 5 s after the start countdown, or as soon as an interstitial closes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/ui/loading/UILoadingScreenBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class UILoadingScreenBreakAds : public UILoadingScreenBase {
public:
    static constexpr float TIME_AUTO_CLOSE = 5.0f;
    static constexpr const char* DES_AD_BREAK = "Ad Break...";
    static constexpr const char* DES_FORMAT = "Ads will start in {0}s";

    // Template-set; the image and the countdown text may be absent.
    engine::Ref<engine::ui::Text> m_txtAdsBreak;
    engine::Ref<engine::GameObject> m_groupCountdownClose;
    engine::Ref<engine::ui::Image> m_imgLoadingPercent;
    engine::Ref<engine::ui::Text> m_txtCountdownClose;

    void Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose) override;
    void Update() override;

    float TimeCountdown() const { return m_timeCountdown; }
    bool HasCountdownShow() const { return m_hasCountdownShow; }
    // "Ads will start in 3s".
    static std::string StartText(float seconds);
    // Whole seconds, halves to even.
    static int RoundSeconds(float seconds);

private:
    void RefreshCountdownClose();

    float m_timeCountdown = 0;
    bool m_hasImageLoading = false;
    bool m_hasTextCountdown = false;
    bool m_hasCountdownShow = false;
    bool m_isListening = false;
};

}  // namespace Quofen
