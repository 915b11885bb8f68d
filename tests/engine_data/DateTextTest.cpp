/*
 * Checks calendar dates, their conversion to and from Unix time, and their text form in different
 * cultures. Expected dates are mostly given as ToString text, so a failure shows a readable date.
 * The time zone, the injected clock and the current culture are shared by the whole process, so
 * each test that changes one puts it back before it ends. Formatting and parsing calls that name
 * no culture count on that, as they expect the invariant one.
 */
#include "engine/i18n/Culture.h"
#include "engine/i18n/DateText.h"
#include "engine/i18n/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace engine {
// Failures show the date, not its bytes.
inline void PrintTo(const DateTime& value, std::ostream* out) { *out << value.ToString(); }
}  // namespace engine

namespace {

using engine::Culture;
using engine::DateText;
using engine::DateTime;

// An unknown name makes value() throw, so a test stops there instead of going on with some other
// culture.
Culture Named(const char* name) { return Culture::Find(name).value(); }

// Runs a test body in a fixed time zone and puts the old one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // Copied into a string before setenv runs, as the pointer from getenv may not survive a
        // change to the environment.
        if (const char* old = std::getenv("TZ")) m_old = old;
        m_had = std::getenv("TZ") != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Calls tzset after restoring the variable, so the C library's local time functions take up
    // the old zone again.
    ~ZoneGuard() {
        if (m_had) ::setenv("TZ", m_old.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string m_old;
    // Tells a TZ that was unset from one set to an empty text; the first has to be removed again,
    // not set to nothing.
    bool m_had = false;
};

TEST(DateTime, CalendarArithmeticAndLimits) {
    const DateTime zero;
    // The default date is the first day of year 1 and doubles as the zero date that stands for no
    // valid date.
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.ToString(), "0001-01-01 00:00:00");
    // Weekdays count from Sunday as 0: this day is a Monday, and 25 December 2024 below is a
    // Wednesday, 3.
    EXPECT_EQ(zero.DayOfWeek(), 1);

    const DateTime leap(2024, 2, 29, 23, 59, 30);
    // Thirty seconds carry through minute, hour, day and month at once, out of a leap day.
    EXPECT_EQ(leap.AddSeconds(30).ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(leap.AddDays(365).ToString(), "2025-02-28 23:59:30");
    // Fractions of a day count: half a day back is twelve hours.
    EXPECT_EQ(leap.AddDays(-0.5).ToString(), "2024-02-29 11:59:30");
    EXPECT_EQ(leap.Date().ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(DateTime(2024, 12, 25).DayOfWeek(), 3);

    // FromParts reports an impossible date as an empty result, while the constructor quietly gives
    // the zero date, as the 1900 case shows. 1900 divides by 100 but not by 400, so it had no 29
    // February.
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 4, 31).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24).has_value());
    EXPECT_TRUE(DateTime(1900, 2, 29).IsZero()) << "not a leap year: the zero date";

    // Arithmetic stops at both ends of the range instead of wrapping or failing.
    EXPECT_EQ(zero.AddSeconds(-5), zero);
    EXPECT_EQ(DateTime::Max().ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::Max().AddDays(1e12), DateTime::Max());
    // Adding this many seconds would overflow a 64-bit count, so the limit has to be applied
    // without first forming the sum.
    EXPECT_EQ(DateTime(2000, 1, 1).AddSeconds(INT64_MAX), DateTime::Max());

    const DateTime a(2024, 1, 1, 10, 0, 0);
    const DateTime b(2024, 1, 3, 9, 59, 59);
    // Subtracting gives seconds: one short of two days, 172799. Divided by 86400 that is 1 whole
    // day, and the reverse order cuts toward zero to -1, not down to -2.
    EXPECT_EQ(b - a, 2 * 86400 - 1);
    EXPECT_EQ(b.WholeDaysSince(a), 1) << "24-hour periods, the fraction dropped";
    EXPECT_EQ(a.WholeDaysSince(b), -1);
    EXPECT_LT(a, b);
}

TEST(DateTime, UnixTimeInUtcAndLocalZones) {
    EXPECT_EQ(DateTime::FromUnixTimeUtc(0).ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixTimeUtc(1735084800).ToString(), "2024-12-25 00:00:00");
    EXPECT_EQ(DateTime(2024, 12, 25).ToUnixTimeUtc(), 1735084800);
    // A time far before year 1 ends at the zero date, just as arithmetic does.
    EXPECT_EQ(DateTime::FromUnixTimeUtc(INT64_MIN), DateTime());

    ZoneGuard zone("Asia/Ho_Chi_Minh");  // UTC+7 all year
    // The zone is seven hours ahead, so UTC midnight reads 07:00 here, and the way back takes the
    // seven hours off again.
    EXPECT_EQ(DateTime::FromUnixTimeLocal(1735084800).ToString(), "2024-12-25 07:00:00");
    EXPECT_EQ(DateTime(2024, 12, 25, 7).ToUnixTimeLocal(), 1735084800);
}

TEST(DateTime, NowFollowsTheInjectedClock) {
    // With UTC as the local zone, Now and UtcNow must agree, whatever zone the machine is set to.
    ZoneGuard zone("UTC");
    // 61 seconds past midnight, so minute and second both differ from zero.
    DateTime::SetClock([] { return std::int64_t{1735084800 + 61}; });
    EXPECT_EQ(DateTime::Now().ToString(), "2024-12-25 00:01:01");
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2024-12-25 00:01:01");
    EXPECT_EQ(DateTime::UnixNow(), 1735084861);
    // A null clock brings back the real one. Left out, every later test in the process would see
    // the fixed time.
    DateTime::SetClock(nullptr);
    EXPECT_GT(DateTime::UnixNow(), 1700000000);
}

TEST(DateText, FormatsTheGeneralPatternOfEachCulture) {
    // Month, day and hour have one digit, which shows where a culture pads with zeros. The day
    // could also pass for a month, so swapping the two gives a valid but wrong date that only the
    // comparison catches.
    const DateTime morning(2024, 3, 5, 9, 7, 3);
    // Half past midnight is written as 12:30 AM on a 12-hour clock and 00:30 on a 24-hour one.
    const DateTime evening(2024, 12, 25, 0, 30, 0);
    struct Case {
        const char* culture;
        const char* morning;
        const char* evening;
    };
    const Case cases[] = {
        {"", "03/05/2024 09:07:03", "12/25/2024 00:30:00"},
        {"en-US", "3/5/2024 9:07:03 AM", "12/25/2024 12:30:00 AM"},
        {"en-CA", "2024-03-05 9:07:03 a.m.", "2024-12-25 12:30:00 a.m."},
        {"en-GB", "05/03/2024 09:07:03", "25/12/2024 00:30:00"},
        {"de-DE", "05.03.2024 09:07:03", "25.12.2024 00:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        const Culture culture = Named(c.culture);
        EXPECT_EQ(DateText::Format(morning, culture), c.morning);
        EXPECT_EQ(DateText::Format(evening, culture), c.evening);
        // Reading uses the same culture as writing: 05/03/2024 is 5 March in en-GB but would be 3
        // May in en-US.
        EXPECT_EQ(DateText::TryParse(c.morning, culture), morning);
        EXPECT_EQ(DateText::TryParse(c.evening, culture), evening);
    }
    EXPECT_EQ(DateText::Format(DateTime(2024, 12, 25, 13, 0, 0), Named("en-US")), "12/25/2024 1:00:00 PM");
    EXPECT_EQ(DateText::Format(morning, "yyyyMMdd", Culture::Invariant()), "20240305");
    // Quoted text and a letter after a backslash are copied as they are, so the h at the end is
    // not taken for an hour.
    EXPECT_EQ(DateText::Format(morning, "ddd, d MMM yy 'at' HH\\h", Culture::Invariant()), "Tue, 5 Mar 24 at 09h");
}

TEST(DateText, CurrentCultureIsASettingWithInvariantDefault) {
    const DateTime value(2024, 7, 4, 18, 0, 0);
    EXPECT_EQ(DateText::Format(value), "07/04/2024 18:00:00");
    // Takes a system locale name too: the underscore and the encoding suffix are dealt with, and
    // the culture becomes en-US.
    EXPECT_TRUE(Culture::SetCurrent("en_US.UTF-8"));
    EXPECT_EQ(DateText::Format(value), "7/4/2024 6:00:00 PM");
    EXPECT_EQ(DateText::TryParse("7/4/2024 6:00:00 PM"), value);
    // A refused name leaves the current culture as it was.
    EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
    EXPECT_EQ(Culture::Current().Name, "en-US");
    // Puts the default back for later tests that format or parse without naming a culture.
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(Culture::Current().GeneralPattern(), "MM/dd/yyyy HH:mm:ss");
}

TEST(DateText, ExactParsingTakesOnlyItsPattern) {
    const Culture canada = Named("en-CA");
    // The given pattern decides, not the culture: en-CA itself writes 2024-12-25, which is the
    // first text refused below.
    EXPECT_EQ(DateText::TryParseExact("12/25/2024", "MM/dd/yyyy", canada), DateTime(2024, 12, 25));
    // Refused are other separators, missing or extra digits, spaces at either end, and texts of
    // the right shape that name no real date.
    for (const char* text : {"2024-12-25", "12/25/24", "1/25/2024", "12/25/2024 ", " 12/25/2024", "12/25/20245",
                             "13/25/2024", "02/30/2024", "12-25-2024", "", "garbage"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateText::TryParseExact(text, "MM/dd/yyyy", canada).has_value());
    }
    // A single M or d takes a number without a leading zero, which MM refused above.
    EXPECT_EQ(DateText::TryParseExact("1/5/2024", "M/d/yyyy"), DateTime(2024, 1, 5));
    EXPECT_EQ(DateText::TryParseExact("20240305", "yyyyMMdd"), DateTime(2024, 3, 5));
    // On a 12-hour clock 12 AM is hour 0 and 12 PM is hour 12, and the marker may be in lower
    // case. Since hh runs from 1 to 12, both 13 and 00 are refused.
    EXPECT_EQ(DateText::TryParseExact("12:00:00 AM", "hh:mm:ss tt").value().Hour(), 0);
    EXPECT_EQ(DateText::TryParseExact("12:00:00 pm", "hh:mm:ss tt").value().Hour(), 12);
    EXPECT_FALSE(DateText::TryParseExact("13:00:00 PM", "hh:mm:ss tt").has_value());
    EXPECT_FALSE(DateText::TryParseExact("00:00:00 AM", "hh:mm:ss tt").has_value());
}

TEST(DateText, LenientParsingReadsBackWhatTheGameWroteAndNothingElse) {
    const Culture us = Named("en-US");
    struct Case {
        const char* text;
        const char* expected;  // nullptr: refused
    };
    // Accepted besides the culture's own form are extra spaces, 24-hour times without a marker,
    // missing seconds or time, and year-first dates. A marker after hour 13, impossible values and
    // trailing words are refused.
    const Case cases[] = {
        {"12/25/2024 1:05:09 PM", "2024-12-25 13:05:09"},
        {"  12/25/2024   01:05:09 pm ", "2024-12-25 13:05:09"},
        {"12/25/2024 13:05:09", "2024-12-25 13:05:09"},
        {"12/25/2024 1:05 PM", "2024-12-25 13:05:00"},
        {"12/25/2024", "2024-12-25 00:00:00"},
        {"2024-12-25T08:00:00", "2024-12-25 08:00:00"},
        {"2024-12-25", "2024-12-25 00:00:00"},
        {"12/25/2024 13:05:09 PM", nullptr},
        {"12/25/2024 25:00:00", nullptr},
        {"12/32/2024", nullptr},
        {"2/29/2023", nullptr},
        {"12/25/2024 1:05:09 PM trailing", nullptr},
        {"99999999999999999999", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"0/0/0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = DateText::TryParse(c.text, us);
        if (c.expected) {
            // Fatal, because the next line reads through the optional.
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->ToString(), c.expected);
        } else {
            EXPECT_FALSE(read.has_value());
        }
    }
}

TEST(DateText, EveryCultureReadsBackItsOwnText) {
    // The first and last dates of the range, a leap day, and both midnight and noon, where a
    // 12-hour clock is easiest to get wrong.
    const DateTime values[] = {DateTime(), DateTime(2024, 1, 31, 0, 0, 0), DateTime(2024, 2, 29, 12, 0, 0),
                               DateTime(1999, 12, 31, 23, 59, 59), DateTime::Max()};
    // Takes the names from the culture table, so a newly added culture is tested without a change
    // here.
    for (const auto& name : Culture::KnownNames()) {
        const Culture culture = Named(name.c_str());
        for (const auto& value : values) {
            const std::string text = DateText::Format(value, culture);
            SCOPED_TRACE(name + ": " + text);
            // An empty result never equals a date, so a refused text fails this check just as a
            // wrong date does.
            EXPECT_EQ(DateText::TryParse(text, culture), value);
            // The strict parser must accept the same text, which shows that Format follows the
            // culture's general pattern exactly.
            EXPECT_EQ(DateText::TryParseExact(text, culture.GeneralPattern(), culture), value);
        }
    }
}

}  // namespace
