/*
 * Pins down how a config text is read as a bool, a whole number or a real number. The tables pair
 * a text with the expected optional, where nullopt means the text is refused and not replaced by a
 * default. Empty text is false as a bool but unreadable as either kind of number.
 */
#include "services/analytics/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

using services::analytics::RemoteConfigValue;

// Letter case does not matter, but the whole text has to match. " true" is refused, so spaces are
// not trimmed here as they are for numbers.
TEST(RemoteConfigValueTest, BoolTexts) {
    struct Case {
        const char* Text;
        std::optional<bool> Expected;
    } cases[] = {
        {"TRUE", true}, {"1", true}, {"t", true}, {"Yes", true}, {"y", true}, {"ON", true},
        {"false", false}, {"0", false}, {"F", false}, {"no", false}, {"N", false}, {"off", false}, {"", false},
        {"2", std::nullopt}, {"truely", std::nullopt}, {" true", std::nullopt}, {"enabled", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteConfigValue(c.Text).AsBool(), c.Expected) << '"' << c.Text << '"';
}

// One past the largest 64-bit value gives nullopt; it neither wraps nor sticks at the maximum.
TEST(RemoteConfigValueTest, WholeNumbers) {
    struct Case {
        const char* Text;
        std::optional<std::int64_t> Expected;
    } cases[] = {
        {"42", 42}, {"-7", -7}, {"+7", 7}, {" 12 ", 12},
        // The game narrows this to 32 bits itself; the service must not refuse it.
        {"4294967297", 4294967297LL},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"3.5", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt}, {"0x10", std::nullopt},
        {"+-1", std::nullopt}, {"1 000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteConfigValue(c.Text).AsLong(), c.Expected) << '"' << c.Text << '"';
}

TEST(RemoteConfigValueTest, RealNumbersIgnoreTheLocale) {
    // Where a comma-decimal locale is installed, make it the C locale too: the
    // reading must not change.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the pointer.
    std::string saved = previous ? previous : "C";
    // Where this locale is not installed the call changes nothing, and the table runs under the
    // current one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    // 1e999 is beyond the range of a double and is refused, as "inf" is.
    struct Case {
        const char* Text;
        std::optional<double> Expected;
    } cases[] = {
        {"0.05", 0.05}, {"30", 30.0}, {"-1.5", -1.5}, {"+2.25", 2.25}, {"1e3", 1000.0}, {" 0.2 ", 0.2},
        {"0,05", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteConfigValue(c.Text).AsDouble(), c.Expected) << '"' << c.Text << '"';
    EXPECT_EQ(static_cast<float>(*RemoteConfigValue("0.05").AsDouble()), 0.05f);

    std::setlocale(LC_ALL, saved.c_str());
}
