/*
 * Fills the panel from a loaded ad and holds back the close button until the countdown ends.
 * SetupAds stores the close action, copies the ad's content and starts the count; Update then
 * advances it each frame, and OnButtonClose runs the stored action.
 */
#include "ads/native/AdmobNativeGameObject.h"

#include "ads/formats/AdCloseCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/adsim/NetworkAds.h"

namespace Quofen::Ads {

namespace {
// Only the image's colour is taken over; the panel shows it as a tint on its own sprite.
engine::Color ColorOf(const services::adsim::NativeImage& image) {
    return {image.Color.R, image.Color.G, image.Color.B, image.Color.A};
}
void Paint(const engine::Ref<engine::ui::Image>& target, const services::adsim::NativeImage& image) {
    if (engine::ui::Image* i = target.Get()) i->color = ColorOf(image);
}
void Write(const engine::Ref<engine::ui::Text>& target, const std::string& text) {
    if (engine::ui::Text* t = target.Get()) t->SetText(text);
}
}  // namespace

void AdmobNativeGameObject::SetupAds(const std::shared_ptr<services::adsim::NativeAd>& nativeAd,
                                     std::function<void()> onClose) {
    m_onCloseAds = std::move(onClose);
    // Without an ad the widgets keep their earlier content, but the countdown below still starts.
    if (nativeAd) {
        Paint(m_mainText, nativeAd->Image);
        Paint(m_adIcon, nativeAd->Icon);
        Paint(m_adChoices, nativeAd->AdChoicesLogo);
        Write(m_adHeadline, nativeAd->Headline);
        Write(m_txtDescription, nativeAd->Body);
        Write(m_adCallToAction, nativeAd->CallToAction);
        // What the ad counts views and clicks on.
        for (const char* part : {"image", "icon", "adchoices", "headline", "cta", "body"})
            nativeAd->RegisterObject(part);
    }
    // Reset on every call, so a reused panel counts the full time again.
    m_timeCount = TIME_COUNTDOWN;
    m_isCountDownAdsTime = true;
    AdCloseCountdown::Start(m_timeCount, {m_txtCountdown.Get(), m_objCountdown.Get(), m_btnClose.Get()});
}

void AdmobNativeGameObject::Update() {
    // Step's result is stored back, so the first false ends the stepping until the next SetupAds.
    if (m_isCountDownAdsTime)
        m_isCountDownAdsTime = AdCloseCountdown::Step(m_timeCount, engine::Time::deltaTime(),
                                                      {m_txtCountdown.Get(), m_objCountdown.Get(), m_btnClose.Get()});
}

void AdmobNativeGameObject::OnButtonClose() {
    // Runs a copy, because the action may lead to another SetupAds that replaces the member.
    if (auto close = m_onCloseAds) close();
}

}  // namespace Quofen::Ads
