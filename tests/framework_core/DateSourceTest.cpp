/*
 * Checks that IDateSource writes and reads record dates in the current culture, and that the
 * culture is chosen from the locale environment variables. Both are process-wide state, so the
 * fixture saves the variables before each test and restores them, along with the invariant
 * culture, afterwards.
 */
#include "engine/i18n/Culture.h"
#include "framework/ports/IDateSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using Quofen::IDateSource;
using namespace std::chrono;

// Puts the culture and the locale variables back after each test.
class DateSourceTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            // A variable that was unset is removed again, not set to an empty text, since the two
            // are different states.
            if (m_saved[name].has) ::setenv(name, m_saved[name].value.c_str(), 1);
            else ::unsetenv(name);
        }
    }
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* v = std::getenv(name);
            // Copies the text, because the pointer from getenv may stop being valid once the test
            // calls setenv.
            m_saved[name] = {v != nullptr, v ? v : ""};
        }
    }
    struct Saved {
        bool has = false;
        std::string value;
    };
    std::map<std::string, Saved> m_saved;
    IDateSource dates;
};

// Picked to expose mix-ups: 27 cannot be a month, so swapped day and month show, and 21 hours
// tells a 24-hour clock from 9 PM.
const IDateSource::LocalTime EVENING = sys_days(year{2026} / December / 27) + hours{21} + minutes{43} + seconds{5};

TEST_F(DateSourceTest, RecordDatesFollowTheDeviceCultureBothWays) {
    struct Case {
        const char* culture;
        const char* text;
    } cases[] = {
        {"en_US.UTF-8", "12/27/2026 9:43:05 PM"},
        {"de_DE.UTF-8", "27.12.2026 21:43:05"},
        {"", "12/27/2026 21:43:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        ASSERT_TRUE(engine::Culture::SetCurrent(c.culture));
        EXPECT_EQ(dates.Format(EVENING), c.text);
        EXPECT_EQ(dates.Parse(dates.Format(EVENING)), EVENING);
        // What earlier builds wrote in every culture still reads.
        EXPECT_EQ(dates.Parse("12/27/2026 21:43:05"), EVENING);
        // 27 is no month in either position, so this fails whether the day or the month is read
        // first.
        EXPECT_FALSE(dates.Parse("27/27/2026 21:43:05").has_value());
        EXPECT_FALSE(dates.Parse("").has_value());
    }
}

TEST_F(DateSourceTest, TheDeviceCultureComesFromTheLocaleVariables) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_TIME");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(engine::Culture::FromEnvironment().Name, "de-DE");
    ::setenv("LC_TIME", "en_US.UTF-8", 1);
    EXPECT_EQ(engine::Culture::FromEnvironment().Name, "en-US");
    ::setenv("LC_ALL", "xx_YY", 1); // unknown: invariant
    // LC_ALL outranks LC_TIME, which outranks LANG. An unknown name in LC_ALL ends the search at
    // the invariant culture; it does not fall back to the en_US still set in LC_TIME.
    EXPECT_EQ(engine::Culture::FromEnvironment().Name, "");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_TIME");
    ::unsetenv("LANG");
    EXPECT_EQ(engine::Culture::FromEnvironment().Name, "");
}

} // namespace
