/*
 * Plays the part of an ads network from its settings: each show request is first recorded for
 * inspection, then answered at once, queued or refused. Shown and closed reports go through Notify
 * to listeners held by token. A close also stamps the time from which IsEnoughTimeShowInterstitial
 * measures the next interval.
 */
#include "ads/AdsManagerStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gamedata/config/RemoteConfigView.h"

#include <utility>

namespace Quofen::Ads {

void AdsManagerStandIn::ShowBanner() {
    ++bannerShows;
    m_bannerShown = !settings.removeAds;
}

void AdsManagerStandIn::HideBanner() {
    ++bannerHides;
    m_bannerShown = false;
}

void AdsManagerStandIn::ViewRewardedVideo(const std::string& placement, RewardCallback onResult,
                                          bool showPopupUnavailable) {
    rewardRequests.push_back({placement, showPopupUnavailable});
    if (!settings.rewardedLoaded) {
        if (showPopupUnavailable) ++unavailablePopups;
        if (onResult) onResult(false);
        return;
    }
    Notify(m_rewardedShown);
    if (!settings.rewardedAnswerAtOnce) {
        // An empty callback is queued as well, so each AnswerRewarded call still matches one
        // request in order.
        m_pendingRewards.push_back(std::move(onResult));
        return;
    }
    if (onResult) onResult(settings.rewardedGranted);
}

void AdsManagerStandIn::AnswerRewarded(bool granted) {
    if (m_pendingRewards.empty()) return;
    RewardCallback callback = std::move(m_pendingRewards.front());
    // The request leaves the queue before its callback runs, so a callback that asks for another
    // ad finds the queue already settled.
    m_pendingRewards.erase(m_pendingRewards.begin());
    if (callback) callback(granted);
}

bool AdsManagerStandIn::ShowInterstitialAds(const std::string& placement, bool) {
    interstitialRequests.push_back(placement);
    if (!settings.interstitialLoaded || !settings.interstitialShows || settings.removeAds) return false;
    engine::Log::Info("[AdsManager] interstitial shown for " + placement);
    // From here on pacing uses m_timeShow instead of m_firstTimeShow.
    m_wasShown = true;
    // A network that fills at once reports the show before the call returns.
    if (settings.interstitialShownAtOnce) ReportInterstitialShown();
    if (settings.interstitialShownAtOnce && settings.interstitialClosedAtOnce) ReportInterstitialClosed();
    return true;
}

void AdsManagerStandIn::InitConsent(bool) {
    ++consentRequests;
    m_consentCompleted = true;
}

void AdsManagerStandIn::SetupConfig(const RemoteConfigView& config) {
    ++configUpdates;
    m_firstTimeShow = config.GetFloat("InterstitialFirstTimeShow", 30);
    m_timeShow = config.GetFloat("InterstitialTimeShow", 30);
}

bool AdsManagerStandIn::IsEnoughTimeShowInterstitial() const {
    if (!settings.remoteTiming) return settings.interstitialTimeOk;
    if (settings.removeAds) return false;
    // The last close starts at 0, so the first interval counts from time zero. With a first time
    // of 60 and a later time of 30, the first ad is due at 60; if it closes at 80, the next is due
    // at 110.
    const float since = engine::Time::time() - m_lastClosedAt;
    return since >= (m_wasShown ? m_timeShow : m_firstTimeShow);
}

int AdsManagerStandIn::AddRewardedShownListener(AdShownCallback callback) {
    // One counter serves the three listener maps, so a token is never given out twice, even across
    // kinds.
    const int token = m_nextToken++;
    m_rewardedShown.emplace(token, std::move(callback));
    return token;
}

int AdsManagerStandIn::AddInterstitialShownListener(AdShownCallback callback) {
    const int token = m_nextToken++;
    m_shown.emplace(token, std::move(callback));
    return token;
}

int AdsManagerStandIn::AddInterstitialClosedListener(AdShownCallback callback) {
    const int token = m_nextToken++;
    m_closed.emplace(token, std::move(callback));
    return token;
}

void AdsManagerStandIn::Notify(std::map<int, AdShownCallback>& listeners) {
    // Listeners may remove themselves while being told.
    const auto snapshot = listeners;
    // The loop walks a copy, so changes to the map cannot break it. A listener removed by an
    // earlier one is skipped, and one added meanwhile waits for the next report.
    for (const auto& [token, callback] : snapshot)
        if (listeners.count(token) && callback) callback();
}

void AdsManagerStandIn::ReportInterstitialShown() { Notify(m_shown); }

void AdsManagerStandIn::ReportInterstitialClosed() {
    // The time is stored before the listeners run, so one that asks about pacing already sees this
    // close.
    m_lastClosedAt = engine::Time::time();
    Notify(m_closed);
}

void AdsManagerStandIn::ShowNativeAds(std::function<void()> onClosed, bool) {
    ++nativeShows;
    m_nativeClosed = std::move(onClosed);
}

void AdsManagerStandIn::CloseNativeAds() {
    // The callback is taken out before it runs, so it can show another native ad without losing
    // the new callback, and a second close does nothing.
    if (auto closed = std::exchange(m_nativeClosed, nullptr)) closed();
}

} // namespace Quofen::Ads
