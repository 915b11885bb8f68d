#pragma once
// Receives the links that open the game ("tessiro://open?shop") and reports
// the feature a link asks for: the text between its first "?" and the next
// "?" or the end.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/SingletonMono.h"

namespace Quofen {

class QFDeeplinkManager : public SingletonMono<QFDeeplinkManager> {
public:
    static constexpr const char* TYPE_NAME = "QFDeeplinkManager";
    static constexpr const char* LOG_TAG = "[Deeplink] ";
    static constexpr const char* NO_LINK = "[none]";
    // Links come from outside: the feature reported is kept short and
    // printable.
    static constexpr size_t MAX_FEATURE_LENGTH = 100;
    static constexpr size_t MAX_URL_LENGTH = 2048;

    bool IsProcessed = false;
    std::string DeepLinkFeatures;

    void OnDeepLinkActivated(const std::string& url);
    const std::string& DeepLinkURL() const { return m_deepLinkURL; }

    // At most MAX_FEATURE_LENGTH bytes, cut at a character boundary, with
    // control characters removed.
    static std::string CleanFeature(std::string_view feature);
    // The feature a link names: its cleaned text between the first '?' and
    // the next one, nullopt for a link without one. Only the link's first
    // MAX_URL_LENGTH bytes are read.
    static std::optional<std::string> FeatureOf(std::string_view url);

protected:
    void InitSingleton() override;

private:
    std::string m_deepLinkURL;
};

}  // namespace Quofen
