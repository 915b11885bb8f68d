/*
 * Loads the ads settings on first use and keeps them. Instance() returns the cached copy if there
 * is one; otherwise it takes the override, or failing that the resource text run through Parse,
 * and caches the result. Override changes the source and drops the cache, so a reference taken
 * from Instance() before it is no longer valid.
 */
#include "ads/settings/QFAdsSettings.h"

#include <memory>

#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"

namespace Quofen {

namespace {
std::unique_ptr<QFAdsSettings>& Cached() {
    static std::unique_ptr<QFAdsSettings> cached;
    return cached;
}
std::optional<QFAdsSettings>& Overridden() {
    static std::optional<QFAdsSettings> overridden;
    return overridden;
}
}  // namespace

const std::vector<std::string>& QFAdsSettings::AdsNetworkID() {
    static const std::vector<std::string> none;
    return none;
}

std::optional<QFAdsSettings> QFAdsSettings::Parse(const std::string& text) {
    return engine::json::FromText<QFAdsSettings>(text);
}

QFAdsSettings& QFAdsSettings::Instance() {
    auto& cached = Cached();
    if (cached) return *cached;
    std::optional<QFAdsSettings> settings = Overridden();
    if (!settings) {
        const std::optional<std::string> text = engine::Resources::LoadText(SETTINGS_RESOURCE);
        if (!text) QFLog::LogWarningFormat("{0}No ads settings at {1}; no ad unit will load", LOG_TAG, SETTINGS_RESOURCE);
        else if (!(settings = Parse(*text)))
            QFLog::LogWarningFormat("{0}The ads settings at {1} are not a settings object; no ad unit will load",
                                    LOG_TAG, SETTINGS_RESOURCE);
    }
    // A failed load is cached too, as default settings, so its warning is not repeated on each
    // call.
    cached = std::make_unique<QFAdsSettings>(settings.value_or(QFAdsSettings{}));
    return *cached;
}

void QFAdsSettings::Override(std::optional<QFAdsSettings> settings) {
    Overridden() = std::move(settings);
    Cached().reset();
}

}  // namespace Quofen
