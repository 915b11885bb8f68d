// The countdown of the home event buttons and the event popups: counted
// once per frame, its text in the chosen format, its finish action once,
// a stop without the action, and a timer with no text that never runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "home/eventseason/UITimer.h"

using namespace Quofen::Brevani::EventSeason;

namespace {

class Countdown : public ::testing::Test {
protected:
    Countdown() { canvas = engine::ui::UiFactory::CreateCanvas("Canvas"); }
    UITimer* Make(bool withText, TimeFormat format = TimeFormat::DayNHour, bool forceLower = false) {
        auto* text = engine::ui::UiFactory::CreateText("Time", canvas->rectTransform(), "", engine::ui::UiStyle::BODY,
                                                        engine::Color::white());
        auto* timer = text->gameObject()->AddComponent<UITimer>();
        timer->SetEnabled(false);
        if (withText) timer->m_txtTime = text;
        timer->m_format = format;
        timer->m_isForceFormatLower = forceLower;
        shown = text;
        return timer;
    }

    engine::testing::Harness harness{engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false}};
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Text* shown = nullptr;
    int finished = 0;
};

}  // namespace

TEST_F(Countdown, ShowsTheFormatsTextEachFrameAndFinishesOnceAtZero) {
    struct Case {
        TimeFormat format;
        bool force;
        float seconds;
        const char* first;
    } cases[] = {
        {TimeFormat::DayNHour, false, 2 * 86400 + 5 * 3600 + 30, "02d05h"},
        {TimeFormat::DayNHour, false, 3599, "00d00h"},
        {TimeFormat::DayNHour, true, 3 * 3600 + 61, "03h01m"},
        {TimeFormat::HourNMinute, false, 50 * 3600 + 120, "50h02m"},
        {TimeFormat::HourNMinute, true, 2.5f, "00m02s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        UITimer* timer = Make(true, c.format, c.force);
        finished = 0;
        timer->Setup(c.seconds, [this] { ++finished; });
        EXPECT_TRUE(timer->enabled());
        EXPECT_EQ(shown->text, c.first);
        harness.Step(10);
        EXPECT_NEAR(timer->ElapsedTime(), c.seconds - 10.0f / 60, 0.05f);
        timer->gameObject()->SetActive(false);
    }
    // A short one runs out: the action once, the text at zero, the timer off.
    UITimer* timer = Make(true, TimeFormat::HourNMinute, true);
    finished = 0;
    timer->Setup(1.0f, [this] { ++finished; });
    harness.RunFor(0.9);
    EXPECT_EQ(shown->text, "00m00s");
    EXPECT_EQ(finished, 0);
    harness.RunFor(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer->ElapsedTime(), 0);
    EXPECT_FALSE(timer->enabled());
    EXPECT_EQ(shown->text, "00m00s");
    harness.RunFor(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, StopsWithoutItsActionAndRefusesWhatItCannotCount) {
    UITimer* timer = Make(true);
    timer->Setup(100, [this] { ++finished; });
    harness.Step(3);
    timer->StopCooldown();
    EXPECT_FALSE(timer->enabled());
    EXPECT_EQ(timer->ElapsedTime(), 0);
    harness.RunFor(0.5);
    EXPECT_EQ(finished, 0);

    // A fixed text stops the count.
    timer->Setup(100, [this] { ++finished; });
    timer->DisplayValue("FREE");
    harness.RunFor(0.5);
    EXPECT_EQ(shown->text, "FREE");
    EXPECT_FALSE(timer->enabled());

    // A negative time changes nothing.
    UITimer* negative = Make(true);
    negative->Setup(-1, [this] { ++finished; });
    EXPECT_EQ(negative->ElapsedTime(), 0);
    harness.RunFor(0.5);
    EXPECT_EQ(finished, 0);

    // Without a text the timer never runs, so its action never comes.
    UITimer* mute = Make(false);
    mute->Setup(0.1f, [this] { ++finished; });
    harness.RunFor(0.5);
    EXPECT_FALSE(mute->enabled());
    EXPECT_EQ(finished, 0);
}
