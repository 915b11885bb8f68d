/*
 * Turns a link into a stored feature, a tracking event and a posted DeeplinkOpen event.
 * Initialisation subscribes to links arriving later and then passes the launch link through the
 * same handler, so both kinds are treated alike.
 */
#include "framework/platform/QFDeeplinkManager.h"

#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

std::string QFDeeplinkManager::CleanFeature(std::string_view feature) {
    std::string clean;
    for (char c : feature) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        clean.push_back(c);
    }
    if (clean.size() > MAX_FEATURE_LENGTH) {
        // In UTF-8 a continuation byte has the form 10xxxxxx. If a three-byte character fills
        // bytes 99 to 101, the cut moves from 100 back to 99 and drops it whole.
        size_t cut = MAX_FEATURE_LENGTH;
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
        clean.resize(cut);
    }
    return clean;
}

void QFDeeplinkManager::InitSingleton() {
    IsProcessed = false;
    PlatformBridge::DeepLinkActivated().Connect(this, [this](const std::string& url) { OnDeepLinkActivated(url); });
    if (const auto& launch = PlatformBridge::LaunchDeepLink()) OnDeepLinkActivated(*launch);
    else m_deepLinkURL = NO_LINK;
}

std::optional<std::string> QFDeeplinkManager::FeatureOf(std::string_view url) {
    url = url.substr(0, MAX_URL_LENGTH);
    const size_t first = url.find('?');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = url.find('?', first + 1);
    return CleanFeature(url.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

void QFDeeplinkManager::OnDeepLinkActivated(const std::string& url) {
    m_deepLinkURL = url.substr(0, MAX_URL_LENGTH);
    // A link without "?" keeps the previous feature and posts nothing, but still counts as
    // processed. One ending in "?" reports an empty feature.
    if (auto feature = FeatureOf(m_deepLinkURL)) {
        DeepLinkFeatures = std::move(*feature);
        QFLog::LogTag(LOG_TAG, "Link opens {0}", DeepLinkFeatures);
        TrackingManager::Instance()->LogEvent(TrackingEventName::DEEPLINK_OPEN, DeepLinkFeatures);
        EventDispatcher::Instance()->PostEvent(QFEventID::DeeplinkOpen);
    }
    IsProcessed = true;
}

}  // namespace Quofen
