/*
 * Reads dates from text, with the zero date for failure, and derives scale factors from the
 * screen's shape relative to 16:9. A ratio of 1.6 splits the two factors, so at most one of them
 * differs from 1.
 */
#include "framework/core/MainGameUtils.h"

#include "engine/core/Screen.h"
#include "engine/i18n/Culture.h"
#include "engine/i18n/DateText.h"

namespace Quofen {

MainGameUtils::DateTime MainGameUtils::ReverseStringToDateTime(std::string_view dateString) {
    if (dateString.empty()) return DateTime::Zero();
    return engine::DateText::TryParse(dateString, engine::Culture::Current()).value_or(DateTime::Zero());
}

MainGameUtils::DateTime MainGameUtils::TryParseDateTime(std::string_view dateString) {
    if (dateString.empty()) return DateTime::Zero();
    // Looked up once, on the first non-empty text, with the invariant culture as fallback.
    static const engine::Culture canada = engine::Culture::Find("en-CA").value_or(engine::Culture::Invariant());
    return engine::DateText::TryParseExact(dateString, "MM/dd/yyyy", canada).value_or(DateTime::Zero());
}

float MainGameUtils::DeviceRatio(int width, int height) {
    // Avoids dividing by zero; the resulting 0 makes isTablet true.
    if (width <= 0) return 0;
    return static_cast<float>(height) / static_cast<float>(width);
}
float MainGameUtils::HeightMultiplier(int width, int height) {
    if (width <= 0 || DeviceRatio(width, height) < 1.6f) return 1;
    // 1080 x 2400 gives 21600 / 17280 = 1.25. Ratios from 1.6 up to 16:9 give slightly less than
    // 1: 1000 x 1600 gives 0.9.
    return static_cast<float>(height) * 9.0f / (static_cast<float>(width) * 16.0f);
}
float MainGameUtils::WidthMultiplier(int width, int height) {
    if (height <= 0 || width <= 0 || DeviceRatio(width, height) >= 1.6f) return 1;
    // 1536 x 2048 gives 24576 / 18432, about 1.33.
    return static_cast<float>(width) * 16.0f / (static_cast<float>(height) * 9.0f);
}

float MainGameUtils::deviceRatio() { return DeviceRatio(engine::Screen::width(), engine::Screen::height()); }
bool MainGameUtils::isTablet() { return deviceRatio() < 1.6f; }
float MainGameUtils::deviceHeightMultiplier() {
    return HeightMultiplier(engine::Screen::width(), engine::Screen::height());
}
float MainGameUtils::deviceWidthMultiplier() {
    return WidthMultiplier(engine::Screen::width(), engine::Screen::height());
}

}  // namespace Quofen
