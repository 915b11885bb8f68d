// The home screens as drawn: the splash part way, home with HOME selected,
// the RANK page sliding in, and the Christmas look. Set
// TESSIRO_HOME_SCREENSHOTS to a folder to keep the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/testing/Pixels.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "home/HomeTestApp.h"
#include "home/startup/GameInitializer.h"
#include "home/tabs/UIHomeTabController.h"
#include "engine/ui/RectTransform.h"

using namespace Quofen;
using namespace Quofen::Tessiro::UI;
using engine::testing::Rgb;
using engine::testing::Unpack;
using hometest::Find;

namespace {

const char* TABS_ON = R"({"MenuHome_TabEnable": true, "EventXMasEnable": true})";

void Keep(hometest::HomeTestApp& app, const std::string& name) {
    if (const char* dir = std::getenv("TESSIRO_HOME_SCREENSHOTS")) app.harness.SaveFrame(std::string(dir) + "/" + name);
}
// x from the left, y from the top of the 540 x 960 frame.
Rgb Pixel(hometest::HomeTestApp& app, int x, int y) { return Unpack(app.harness.PixelAt(x, 959 - y)); }
// A returning player's launch, through the start-up scene to home.
bool LaunchToHome(hometest::HomeTestApp& app) {
    engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
    app.Remote(TABS_ON);
    app.Load("SplashScreen");
    return app.harness.RunUntil([] { return hometest::ActiveScene() == "MenuHome"; }, 10);
}
// Greenish: the Christmas background; blue-violet: the default one.
bool Green(Rgb c) { return c.g > c.r + 10 && c.g > c.b; }
bool Purple(Rgb c) { return c.b > c.g + 10 && c.b > c.r + 10; }

}  // namespace

TEST(HomeRender, TheSplashPartWayWithItsCaption) {
    hometest::HomeTestApp app(false, true);
    app.Load("SplashScreen");
    app.harness.Step(16);  // the 0.3 s pause at 60 %
    const auto& report = Tessiro::GameInitializer::LastReport();
    EXPECT_EQ(report.percent, 0.6f);
    Keep(app, "splash_60.png");
    // The bar's fill in the house pink at a quarter of its length.
    const Rgb fill = Pixel(app, 180, 800);
    EXPECT_GT(fill.r, 200);
    EXPECT_LT(fill.g, 120);
}

TEST(HomeRender, HomeWithHomeSelectedThenTheRankPageSlidingIn) {
    hometest::HomeTestApp app(false, true);
    ASSERT_TRUE(LaunchToHome(app));
    app.harness.RunFor(1.0);
    Keep(app, "home_home_selected.png");
    EXPECT_TRUE(Purple(Pixel(app, 300, 160))) << "the default background behind the title";
    // The raised pink badge of HOME, in the middle of the bar.
    const Rgb badge = Pixel(app, 242, 879);
    EXPECT_GT(badge.r, 200);
    EXPECT_LT(badge.g, 120);

    Find<UIMenuHomeController>()->OnSelectTab(HomeTab::LeaderBoard);
    app.harness.RunFor(0.2);  // about half of the 0.39 s slide
    Keep(app, "home_rank_mid_slide.png");
    auto* rank = Find<UIHomeTabController>()->CurrentRect();
    ASSERT_NE(rank, nullptr);
    const float x = rank->anchoredPosition().x;
    EXPECT_LT(x, -200);
    EXPECT_GT(x, -900);
    app.harness.RunFor(0.4);
    Keep(app, "home_rank.png");
}

TEST(HomeRender, TheChristmasLookAfterTheSwitch) {
    hometest::HomeTestApp app(false, true);
    ASSERT_TRUE(LaunchToHome(app));
    app.harness.RunFor(0.5);
    auto* home = Find<UIMenuHomeController>();
    ASSERT_TRUE(home->m_btnXMasTheme->activeSelf());
    EXPECT_FALSE(home->m_btnDefaultTheme->activeSelf());
    home->OnButtonThemeXMas();
    app.harness.RunFor(1.5);
    Keep(app, "home_christmas.png");
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::EVENT_XMAS_THEME_ENABLE), 1);
    EXPECT_TRUE(Green(Pixel(app, 300, 160))) << "the Christmas background";
    EXPECT_TRUE(home->m_snowFx->activeSelf());
    EXPECT_TRUE(home->m_btnDefaultTheme->activeSelf());
}
