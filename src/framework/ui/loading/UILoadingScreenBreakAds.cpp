/*
 * Runs the overlay's two clocks and shows them as text and a fill image. Show sets both clocks and
 * picks one of three layouts, then Update takes the frame time off them and redraws. The overlay
 * ends through Close, called either when the longer clock runs out or when the interstitial port
 * reports a closed ad.
 */
#include "framework/ui/loading/UILoadingScreenBreakAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/loading/IInterstitialEvents.h"
#include "framework/ports/Port.h"

namespace Quofen {

// NaN and infinity give 0, because casting them to int is undefined. In the default rounding mode
// 2.5 gives 2 and 3.5 gives 4.
int UILoadingScreenBreakAds::RoundSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int>(std::nearbyint(seconds));
}

std::string UILoadingScreenBreakAds::StartText(float seconds) {
    std::string text = DES_FORMAT;
    // DES_FORMAT has to keep its {0} mark: without it find returns npos and replace throws.
    const size_t at = text.find("{0}");
    return text.replace(at, 3, std::to_string(RoundSeconds(seconds)));
}

void UILoadingScreenBreakAds::Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose) {
    UILoadingScreenBase::Show(std::move(onClose), timeCountdownShow, isDisplayTimeClose);
    // A start countdown of 3 gives 3 + 5 = 8 s in all.
    m_timeCountdown = timeCountdownShow + TIME_AUTO_CLOSE;
    m_hasCountdownShow = false;

    // Subscribed at the first Show only, so showing the overlay again does not add a second Close
    // per event.
    if (!m_isListening) {
        m_isListening = true;
        Port<IInterstitialEvents>::Get().SubscribeInterstitialClosed(this, [this] { Close(); });
    }

    m_hasImageLoading = static_cast<bool>(m_imgLoadingPercent);
    m_hasTextCountdown = static_cast<bool>(m_txtCountdownClose);
    engine::GameObject* group = m_groupCountdownClose.Get();
    if (timeCountdownShow > 0) {
        m_hasCountdownShow = true;
        if (engine::ui::Text* t = m_txtAdsBreak.Get()) t->SetText(StartText(timeCountdownShow));
        if (group) group->SetActive(false);
    } else if (isDisplayTimeClose) {
        if (group) group->SetActive(true);
    } else {
        if (engine::ui::Text* t = m_txtAdsBreak.Get()) t->SetText(DES_AD_BREAK);
        if (group) group->SetActive(false);
    }
    RefreshCountdownClose();
}

void UILoadingScreenBreakAds::RefreshCountdownClose() {
    if (!m_isDisplayTimeClose) return;
    // With 8 s left, 8 / 5 = 1.6 is clamped to 1, so the image stays full until the last 5 s; 2 s
    // left gives 0.4.
    if (m_hasImageLoading)
        if (engine::ui::Image* img = m_imgLoadingPercent.Get())
            img->fillAmount = std::clamp(m_timeCountdown / TIME_AUTO_CLOSE, 0.0f, 1.0f);
    if (m_hasTextCountdown)
        if (engine::ui::Text* t = m_txtCountdownClose.Get()) t->SetText(std::to_string(RoundSeconds(m_timeCountdown)));
}

void UILoadingScreenBreakAds::Update() {
    const float dt = engine::Time::deltaTime();
    m_timeCountdown -= dt;
    RefreshCountdownClose();
    if (m_hasCountdownShow) {
        m_timeCountdownShow = std::max(0.0f, m_timeCountdownShow - dt);
        if (engine::ui::Text* t = m_txtAdsBreak.Get()) t->SetText(StartText(m_timeCountdownShow));
    }
    if (m_timeCountdown <= 0) Close();
}

}  // namespace Quofen
