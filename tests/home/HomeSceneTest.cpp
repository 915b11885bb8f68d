// The home scene: the navigation bar's geometry and looks, the pages that
// slide in from the side they are on, taps on the current tab, the
// placeholder pages and the page a later piece registers in their place.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/audio/EventSystem.h"
#include "framework/sound/SoundManager.h"
#include "home/HomeTestApp.h"
#include "home/navigation/UIHomeNavigationBar.h"
#include "home/navigation/UIHomeNavigationBarItem.h"
#include "home/songs/UIHomeSongList.h"
#include "home/tabs/UIHomeTabController.h"

using namespace Quofen;
using namespace Quofen::Tessiro::UI;
using hometest::Find;

namespace {

// Starts directly in the home scene with the navigation bar on. The controller, the bar and the
// tabs belong to that scene, so the pointers hold only while it stays loaded.
class HomeScene : public ::testing::Test {
protected:
    HomeScene() {
        // Given before the load, because the scene decides from this setting whether it has a bar
        // and tabs.
        app.Remote(R"({"MenuHome_TabEnable": true})");
        app.Load("MenuHome");
        // The objects are looked up only after these frames, when the scene is loaded and its
        // components have woken.
        app.harness.Step(2);
        home = Find<UIMenuHomeController>();
        bar = Find<UIHomeNavigationBar>();
        tabs = Find<UIHomeTabController>();
    }
    // Counts the one-shots playing now, so it also falls when a sound ends. Comparing two readings
    // works only if no earlier sound is still running.
    static std::size_t OneShots() { return SoundManager::GetAudioSystem()->GetEventSystem().ActiveOneShotCount(); }
    // For tabs that have a page of their own. Home has none: while it is selected, CurrentRect is
    // null.
    engine::ui::RectTransform* Page(HomeTab tab) { return tabs->Info(tab)->RectTrans.Get(); }

    hometest::HomeTestApp app{false};
    UIMenuHomeController* home = nullptr;
    UIHomeNavigationBar* bar = nullptr;
    UIHomeTabController* tabs = nullptr;
};

}  // namespace

// The widths fit a canvas of 1080 on which neighbours overlap by 2: four items of 197.82 and one
// of 296.73 make 1088.01, less four overlaps of 2 is 1080. The selected centres run from 148.36,
// half the wide item, in steps of 195.82 to 931.64.
TEST_F(HomeScene, TheBarReadsShopRankHomeBattleSearchWithTheSelectedItemOneAndAHalfWide) {
    ASSERT_TRUE(home && bar && tabs);
    ASSERT_EQ(bar->TabCount(), 5);
    EXPECT_NEAR(bar->NormalSize().x, 197.82f, 0.01f);
    EXPECT_NEAR(bar->SelectedSize().x, 296.73f, 0.01f);
    EXPECT_EQ(bar->NormalSize().y, 193);
    EXPECT_NEAR(bar->SelectedPositionX(0), 148.36f, 0.01f);
    EXPECT_NEAR(bar->SelectedPositionX(4), 931.64f, 0.01f);
    const char* captions[] = {"SHOP", "RANK", "HOME", "BATTLE", "SEARCH"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->m_uiNavs[i]->txtTabName->text, captions[i]);
        EXPECT_EQ(bar->m_uiNavs[i]->IsActiveLook(), i == 2) << "only HOME starts active";
    }
    // No page moved: home is the scene itself, and the highlight stands on HOME.
    EXPECT_EQ(tabs->CurrentTab(), HomeTab::Home);
    EXPECT_EQ(tabs->CurrentRect(), nullptr);
    // For item 2 this is 148.36 + 2 * 195.82 = 540, the middle of the canvas.
    EXPECT_NEAR(bar->m_selectedRect->anchoredPosition().x, bar->SelectedPositionX(2), 0.01f);
    EXPECT_NEAR(bar->m_uiNavs[2]->m_rectButton->sizeDelta.x, bar->SelectedSize().x, 0.01f);
    // The row fills the canvas width exactly.
    const auto* last = bar->m_uiNavs[4]->m_rectButton;
    // The right edge is the centre plus half the width, about 981.09 + 98.91 for a last item of
    // normal width.
    EXPECT_NEAR(last->anchoredPosition().x + last->sizeDelta.x / 2, 1080, 0.05f);
}

// The side comes from comparing the indexes of the old and the new tab. A lower index enters from
// negative x while the old page leaves to positive x; a higher index does the reverse.
TEST_F(HomeScene, PagesSlideInFromTheSideTheyAreOnAndHomeUncoversTheHomePage) {
    const float width = tabs->CanvasWidth();
    home->OnSelectTab(HomeTab::LeaderBoard);  // right of nothing: home is at 2, rank at 1
    // A single frame catches the slide just after its start, when the sign of x still tells the
    // side. Later the page rests at 0 and the side can no longer be seen.
    app.harness.Step();
    engine::ui::RectTransform* rank = Page(HomeTab::LeaderBoard);
    ASSERT_NE(rank, nullptr);
    EXPECT_LT(rank->anchoredPosition().x, 0) << "a page to the left comes in from the left";
    EXPECT_GT(rank->anchoredPosition().x, -width);
    // Just over the length of a slide, so the page has arrived.
    app.harness.RunFor(0.4);
    EXPECT_NEAR(rank->anchoredPosition().x, 0, 0.01f);
    EXPECT_FALSE(home->m_btnHomeGroup->activeSelf());

    home->OnSelectTab(HomeTab::Search);  // from 1 to 4: rank leaves to the left, search comes from the right
    app.harness.Step();
    engine::ui::RectTransform* search = Page(HomeTab::Search);
    EXPECT_GT(search->anchoredPosition().x, 0);
    EXPECT_LT(rank->anchoredPosition().x, 0);
    // The flag is static and changes as soon as the tab is selected, not when the slide ends.
    EXPECT_TRUE(UIMenuHomeController::IsTabSearchOpening);
    app.harness.RunFor(0.4);
    EXPECT_FALSE(rank->gameObject()->activeSelf()) << "a page that slid away is hidden";
    EXPECT_NEAR(bar->m_selectedRect->anchoredPosition().x, bar->SelectedPositionX(4), 0.01f);

    home->OnSelectTab(HomeTab::Home);  // from 4 to 2: search leaves to the right
    app.harness.Step();
    EXPECT_GT(search->anchoredPosition().x, 0);
    EXPECT_FALSE(UIMenuHomeController::IsTabSearchOpening);
    app.harness.RunFor(0.4);
    EXPECT_FALSE(search->gameObject()->activeSelf());
    // Home has no page to slide in: the search page leaves and the home group is shown again.
    EXPECT_EQ(tabs->CurrentRect(), nullptr);
    EXPECT_TRUE(home->m_btnHomeGroup->activeSelf());
}

// The second tap, on another tab, is the counter-check: it raises the count by one, which proves
// that the count would have noticed a sound from the first tap.
TEST_F(HomeScene, ATapOnTheCurrentTabDoesNothingNotEvenTheButtonSound) {
    app.harness.RunFor(1.0);  // any start-up sound has ended
    const auto before = OneShots();
    bar->m_uiNavs[2]->OnClickTab();
    EXPECT_EQ(OneShots(), before);
    // The highlight must not be animated either, not even towards the place where it already
    // stands.
    EXPECT_FALSE(engine::Tween::IsTweening(bar->m_selectedRect));
    bar->m_uiNavs[1]->OnClickTab();
    EXPECT_EQ(OneShots(), before + 1);
    EXPECT_EQ(tabs->CurrentTab(), HomeTab::LeaderBoard);
}

// Which branch applies to a page depends on the templates registered at the time, so the test
// holds both for a built page and for one that still has its placeholder.
TEST_F(HomeScene, EachPageIsItsTemplateOrAPlaceholderWithItsCaption) {
    for (HomeTab tab : {HomeTab::Shop, HomeTab::LeaderBoard, HomeTab::PK, HomeTab::Search}) {
        SCOPED_TRACE(TabName(tab));
        home->OnSelectTab(tab);
        // Lets the slide finish before the next tab is selected, so that no two slides overlap.
        app.harness.RunFor(0.45);
        engine::ui::RectTransform* page = Page(tab);
        ASSERT_NE(page, nullptr);
        // A page as wide as the canvas covers it fully at rest and is fully outside it when moved
        // by one width.
        EXPECT_NEAR(page->size().x, tabs->CanvasWidth(), 0.01f);
        auto* caption = page->transform()->Find("Caption");
        if (engine::Templates::Has(TabResourcePath(tab))) {
            EXPECT_EQ(caption, nullptr) << "a built page is its own template";
        } else {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->gameObject()->GetComponent<engine::ui::Text>()->text, TabName(tab));
        }
    }
}

// The template has to be registered before the page is made. The first function fills the root and
// the second creates it.
TEST(HomePages, ARegisteredTemplateTakesThePlaceholdersSlot) {
    hometest::HomeTestApp app(false);
    engine::Templates::Register(
        HomePagePaths::LEADERBOARD,
        [](engine::GameObject* root) { engine::GameObject::Create("RankBoard", root->transform()); },
        [](const std::string& name, engine::Transform* parent) {
            // The root needs a RectTransform, since that is what the tab controller slides and
            // returns as CurrentRect.
            return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        });
    app.Remote(R"({"MenuHome_TabEnable": true})");
    app.Load("MenuHome");
    app.harness.Step(2);
    auto* home = Find<UIMenuHomeController>();
    home->OnSelectTab(HomeTab::LeaderBoard);
    app.harness.RunFor(0.45);
    auto* page = Find<UIHomeTabController>()->CurrentRect();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->transform()->Find("RankBoard"), nullptr);
    // The registry is shared by the whole process, so the template is taken out again for the
    // tests that follow.
    engine::Templates::Unregister(HomePagePaths::LEADERBOARD);
}

// With the setting off the bar object still exists but is inactive, and the list of tabs stays
// empty. Code that looks up a tab has to allow for that.
TEST(HomeWithoutTabs, HasNoBarAndOnlyTheHomePage) {
    hometest::HomeTestApp app(false);
    app.Remote(R"({"MenuHome_TabEnable": false})");
    app.Load("MenuHome");
    app.harness.Step(2);
    EXPECT_FALSE(Find<UIMenuHomeController>()->m_boardNavigation->activeSelf());
    EXPECT_TRUE(Find<UIHomeTabController>()->AllTabInfos().empty());
}

// The static carries the wish across a scene load, so it is set before the load. The scene uses it
// up: the next load opens home unless it is set again.
TEST(HomeStatics, FirstTabShowOpensThatPageOnceAndIsSetBackToHome) {
    hometest::HomeTestApp app(false);
    app.Remote(R"({"MenuHome_TabEnable": true})");
    UIMenuHomeController::FirstTabShow = HomeTab::PK;
    app.Load("MenuHome");
    app.harness.Step(2);
    EXPECT_EQ(Find<UIHomeTabController>()->CurrentTab(), HomeTab::PK);
    // Item 3 is BATTLE, the tab of HomeTab::PK.
    EXPECT_TRUE(Find<UIHomeNavigationBar>()->m_uiNavs[3]->IsActiveLook());
    EXPECT_EQ(UIMenuHomeController::FirstTabShow, HomeTab::Home);
}

// The height of the switch row is given back to the list when the switch is hidden. Offsets count
// upwards from the top anchor, so a list that starts below the switch has the negative row height
// and one without it has 0.
TEST(HomeSongSwitch, ShowsOnlyWithTheOriginalSongsAndTheRowsTakeItsRoomWhenHidden) {
    for (bool originals : {false, true}) {
        SCOPED_TRACE(originals ? "original songs on" : "original songs off");
        hometest::HomeTestApp app(false);
        app.Remote(originals ? R"({"MenuHome_TabEnable": true, "MenuHome_EnableSongOriginal": true})"
                             : R"({"MenuHome_TabEnable": true, "MenuHome_EnableSongOriginal": false})");
        app.Load("MenuHome");
        app.harness.Step(2);
        auto* home = Find<UIMenuHomeController>();
        auto* list = Find<UIHomeSongList>();
        ASSERT_TRUE(home && list && list->m_rows);
        EXPECT_EQ(home->m_buttonSongCatory->activeSelf(), originals);
        // The rows start below the switch, or at the top of the song area without it.
        EXPECT_FLOAT_EQ(list->m_rows->offsetMax().y, originals ? -list->m_switchRowHeight : 0.0f);
    }
}
