#pragma once
// The panel a native ad is laid out on: its image, icon, AdChoices logo,
// headline, body and call-to-action, and a close button that appears once a
// 3 s countdown has run out.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace services::adsim {
class NativeAd;
}

namespace Quofen::Ads {

class AdmobNativeGameObject : public engine::Behaviour {
public:
    static constexpr float TIME_COUNTDOWN = 3.0f;

    engine::Ref<engine::GameObject> m_btnClose;
    engine::Ref<engine::ui::Text> m_txtCountdown;
    engine::Ref<engine::GameObject> m_objCountdown;
    engine::Ref<engine::ui::Image> m_mainText;  // the ad's main image
    engine::Ref<engine::ui::Image> m_adIcon;
    engine::Ref<engine::ui::Image> m_adChoices;
    engine::Ref<engine::ui::Text> m_adHeadline;
    engine::Ref<engine::ui::Text> m_txtDescription;
    engine::Ref<engine::ui::Text> m_adCallToAction;

    void SetupAds(const std::shared_ptr<services::adsim::NativeAd>& nativeAd, std::function<void()> onClose);
    void Update() override;
    // The close button's action.
    void OnButtonClose();

    bool IsCountingDown() const { return m_isCountDownAdsTime; }

private:
    std::function<void()> m_onCloseAds;
    float m_timeCount = 0;
    bool m_isCountDownAdsTime = false;
};

}  // namespace Quofen::Ads
