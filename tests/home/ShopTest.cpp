// The SHOP page: its two tabs, the theme shop (the preview's scale, the
// stored theme read back into range, the buttons a theme offers, the unlock
// by rewarded ad, play) and the promotion tab's season card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ITrackingService.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "gameplay/theme/UIButtonThemesInGame.h"
#include "home/HomeTestApp.h"
#include "home/eventseason/UITimer.h"
#include "home/shop/ShopTemplates.h"
#include "home/shop/UIPopUpShopThemesInGame.h"
#include "home/shop/UISeasonPackItem.h"
#include "home/shop/UIShopPromotion.h"
#include "home/shop/UIShopTabView.h"
#include "home/tabs/UIHomeTabController.h"

using namespace Quofen;
using namespace Quofen::Tessiro::UI;
using hometest::Find;

namespace {

constexpr const char* PREF_THEME = Brevani::ThemesInGameController::PREF_CURRENT_THEME;

// Stores an event with an id as "name:id", so a test can count one exact string such as
// "view_ads_to_unlock_themes:1".
class RecordingTracking : public ITrackingService {
public:
    std::vector<std::string> events;
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const std::string& id) override { events.push_back(name + ":" + id); }
};

// Mid-2026, inside the summer season of the table.
class FixedDate : public IDateSource {
public:
    // A constant instant keeps the season current whatever the machine's clock says; the season
    // card tests depend on it.
    LocalTime Now() const override { return LocalTime{std::chrono::seconds{1780000000}}; }
};

// Puts remote values, date, profile and song list in place before a test opens a screen, so the
// page is built from them. A test then calls Open, drives the page through its button handlers and
// lets simulated time pass with the harness.
class Shop : public ::testing::Test {
protected:
    Shop() {
        // The ad price of 2 is the total the season card counts up to, shown as "0/2".
        app.Remote(R"({"MenuHome_TabEnable": true, "EventSeasonAdsPrice": 2})");
        Port<IDateSource>::Set(std::make_shared<FixedDate>());
        profile = ProfileManager::Instance();
        profile->Initialize();
        GameManager::Instance()->LoadListSongServers();
    }
    ~Shop() override {
        // The ports are static and would otherwise hand this test's tracking and date to the next
        // one.
        Port<ITrackingService>::Reset();
        Port<IDateSource>::Reset();
    }
    // The home screen, then the SHOP tab.
    UIPopUpShopThemesInGame* Open() {
        app.Load("MenuHome");
        app.harness.Step(2);
        Find<UIMenuHomeController>()->OnSelectTab(HomeTab::Shop);
        app.harness.RunFor(0.45);
        // Installed only once the page is up, so events logged while the scene loads and the tab
        // changes are not recorded.
        Port<ITrackingService>::Set(tracking);
        return Find<UIPopUpShopThemesInGame>();
    }
    // Leaves the page and comes back to it (every visit reads the theme again).
    void Revisit() {
        // The page object survives leaving the tab, which is why tests go on using the pointer
        // Open gave them.
        auto* home = Find<UIMenuHomeController>();
        home->OnSelectTab(HomeTab::Home);
        app.harness.RunFor(0.45);
        home->OnSelectTab(HomeTab::Shop);
        app.harness.RunFor(0.45);
    }
    // A button counts only if its parents are active too, and an unset reference reads as hidden.
    static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    // Which of Unlock, Use, In use, Play the page offers, in that order.
    static std::string Offers(const UIPopUpShopThemesInGame& shop) {
        // Four fixed places with a dash for a hidden button, so one comparison also catches a
        // button that should not be there: "--IP" means In use and Play, with Unlock and Use
        // hidden.
        std::string s;
        s += Shown(shop.m_btnUnlockAds) ? "U" : "-";
        s += Shown(shop.m_btnUse) ? "S" : "-";
        s += Shown(shop.m_btnInUse) ? "I" : "-";
        s += Shown(shop.m_btnPlay) ? "P" : "-";
        return s;
    }
    static const std::string& IconOf(const UIPopUpShopThemesInGame& shop, int id) {
        return shop.Buttons().at(id)->IconPath();
    }

    hometest::HomeTestApp app{false};
    ProfileManager* profile = nullptr;
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
};

}  // namespace

TEST(ShopPreview, ScaledDownFromOnePointSixToSixteenByNineBothIncluded) {
    // The rows sit close to both ends of the band: 1.5999 is just under 1.6 and 1.78 just over
    // 16:9, and both keep full size, while the bounds themselves get 0.8. The upper bound appears
    // as a division and as a decimal, since float rounding must not push it out.
    struct Case {
        float ratio;
        bool tablet;
        float scale;
    } cases[] = {
        {1.333f, true, 1.0f},   {1.5999f, true, 1.0f}, {1.6f, false, 0.8f},        {1.7f, false, 0.8f},
        {16.0f / 9.0f, false, 0.8f}, {1.7777778f, false, 0.8f}, {1.78f, false, 1.0f}, {2.1666667f, false, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(UIPopUpShopThemesInGame::PreviewScale(c.ratio, c.tablet), c.scale) << c.ratio;
}

TEST_F(Shop, AFreshInstallOpensOnThemeZeroInUseWithPlayCentredAndTheBoardAtFourFifths) {
    auto* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentThemeUsing(), 0);
    EXPECT_EQ(shop->CurrentThemesSelected(), 0);
    EXPECT_EQ(Offers(*shop), "--IP");
    ASSERT_EQ(shop->ThemeIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(shop->Buttons().at(0)->IsSelected());
    EXPECT_FALSE(shop->Buttons().at(1)->IsSelected());
    // Owned themes show their icon, locked ones the locked icon.
    const auto& catalogue = Tessiro::ThemesInGameDatabase::Instance();
    EXPECT_EQ(IconOf(*shop, 0), catalogue.GetThemes(0).Icon);
    EXPECT_EQ(IconOf(*shop, 1), catalogue.GetThemes(1).IconLocked);
    ASSERT_NE(shop->m_imgPreview->sprite, nullptr) << "the preview picture of theme 0";
    // The harness screen is 540 x 960, exactly 16:9.
    EXPECT_FLOAT_EQ(shop->m_boardPreview->localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(shop->m_boardPreview->localScale.z, 0.0f);
    // The previewed theme's button sits at the middle of the page.
    const float buttonX = shop->Buttons().at(0)->transform()->localPosition.x;
    // The content is shifted so that its own x plus the button's x is half the page width. On a
    // page 500 wide with the button at 120, the content would stand at 130.
    EXPECT_NEAR(shop->m_transContent->localPosition.x + buttonX, shop->m_transPopUp->size().x / 2, 0.01f);
}

TEST_F(Shop, AStoredThemeOutsideTheCatalogueIsThemeZero) {
    // Three themes exist, so 0 to 2 is the valid range and -1, 3 and 99 fall back to 0. The valid
    // ids come last, so the page is also seen to move off theme 0.
    struct Case {
        int stored;
        int used;
    } cases[] = {{-1, 0}, {3, 0}, {99, 0}, {2, 2}, {1, 1}};
    auto* shop = Open();
    for (const auto& c : cases) {
        engine::Prefs::SetInt(PREF_THEME, c.stored);
        Revisit();
        EXPECT_EQ(shop->CurrentThemeUsing(), c.used) << c.stored;
        EXPECT_EQ(shop->CurrentThemesSelected(), c.used) << c.stored;
        EXPECT_TRUE(shop->Buttons().at(c.used)->IsSelected()) << c.stored;
    }
}

TEST_F(Shop, ALockedThemeOffersOnlyTheAdAndTheRewardGivesUsesAndReportsIt) {
    auto* shop = Open();
    shop->OnSelectThemes(1);
    EXPECT_EQ(Offers(*shop), "U---");
    EXPECT_EQ(shop->m_imgPreview->sprite, engine::Resources::LoadSprite(Tessiro::ThemesInGameDatabase::GetThemesPreviewPath(1)));

    // Skipped or failed: nothing changes.
    app.StartAds();
    app.sim->RewardAds(false);
    shop->OnButtonUnlockAds();
    app.harness.RunFor(1.5);  // the simulated ad runs its second and closes
    EXPECT_FALSE(profile->IsThemeOwned(1));
    EXPECT_EQ(engine::Prefs::GetInt(PREF_THEME, 0), 0);
    EXPECT_EQ(Offers(*shop), "U---");

    // The ad is answered after the player looked at another theme: the theme
    // asked for is the one given.
    app.sim->HoldRewarded();
    shop->OnButtonUnlockAds();
    shop->OnSelectThemes(2);
    // The network has nothing to fill the next request with.
    app.sim->NoMoreRewarded();
    app.sim->AnswerRewarded(app.harness, true);
    ASSERT_EQ(app.ads->rewardRequests.size(), 2u);
    EXPECT_EQ(app.ads->rewardRequests.back().placement, "unlock_theme");
    EXPECT_TRUE(app.ads->rewardRequests.back().showPopupUnavailable);
    EXPECT_TRUE(profile->IsThemeOwned(1));
    EXPECT_FALSE(profile->IsThemeOwned(2));
    // The reward puts theme 1 in use as well as unlocking it, although the page is previewing
    // theme 2.
    EXPECT_EQ(engine::Prefs::GetInt(PREF_THEME, 0), 1);
    EXPECT_EQ(shop->CurrentThemeUsing(), 1);
    EXPECT_EQ(IconOf(*shop, 1), Tessiro::ThemesInGameDatabase::Instance().GetThemes(1).Icon);
    EXPECT_EQ(std::count(tracking->events.begin(), tracking->events.end(), "view_ads_to_unlock_themes:1"), 1);
    shop->OnSelectThemes(1);
    EXPECT_EQ(Offers(*shop), "--IP");

    // No ad to show: the façade's notice, nothing else.
    const int notices = Ads::testing::SimulatedAds::NoticesShown();
    shop->OnSelectThemes(2);
    shop->OnButtonUnlockAds();
    app.harness.RunFor(6.0);  // the façade's wait for an ad gives up
    EXPECT_EQ(Ads::testing::SimulatedAds::NoticesShown(), notices + 1);
    EXPECT_FALSE(profile->IsThemeOwned(2));
}

TEST_F(Shop, AnOwnedThemeIsUsedByUseAndEverySubscriberOwnsThemAll) {
    auto* shop = Open();
    profile->UnlockTheme(2);
    // Selecting after the unlock makes the page work out its buttons from the new ownership.
    shop->OnSelectThemes(2);
    EXPECT_EQ(Offers(*shop), "-S--");
    shop->OnButtonUse();
    EXPECT_EQ(engine::Prefs::GetInt(PREF_THEME, 0), 2);
    EXPECT_EQ(Offers(*shop), "--IP");

    profile->UserData().IsSubscription = true;
    shop->OnSelectThemes(1);
    EXPECT_EQ(Offers(*shop), "-S--") << "a subscriber owns every theme";
}

TEST_F(Shop, PlayStartsTheLastSongAndAnUnknownOneDoesNothing) {
    auto* shop = Open();
    auto* game = GameManager::Instance();
    engine::Prefs::SetInt(QFPlayerPrefsDefine::LAST_SONG_ID, 987654);
    // Cleared first, so an ID still at 0 shows that Play left the song alone.
    game->CurrentSong = {};
    shop->OnButtonPlay();
    EXPECT_EQ(game->CurrentSong.ID, 0);
    const int id = game->ListSong().ListSong.front().ID;
    engine::Prefs::SetInt(QFPlayerPrefsDefine::LAST_SONG_ID, id);
    shop->OnButtonPlay();
    EXPECT_EQ(game->CurrentSong.ID, id);
}

TEST_F(Shop, TheTabsShowOneContentAtATimeAndTheSelectedTabIsSeeThrough) {
    Open();
    auto* tabs = Find<UIShopTabView>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->m_tabs.size(), 2u);
    // Pairs whether a tab's content is active with the alpha of its tab image. The selected tab
    // reads (true, 0) and the other (false, 1).
    const auto look = [tabs](int i) {
        return std::make_pair(tabs->m_tabContents[i]->activeSelf(),
                              tabs->m_tabs[i]->gameObject()->GetComponent<engine::ui::Image>()->color.a);
    };
    EXPECT_EQ(tabs->m_currentTab, 0);
    EXPECT_EQ(look(0), std::make_pair(true, 0.0f));
    EXPECT_EQ(look(1), std::make_pair(false, 1.0f));
    EXPECT_EQ(tabs->m_txtTabs[0]->color, tabs->m_colorOn);
    EXPECT_NEAR(tabs->m_tabs[0]->rectTransform()->sizeDelta.x, 476, 0.01f);
    tabs->OnTabPromotion();
    EXPECT_EQ(tabs->m_currentTab, 1);
    EXPECT_EQ(look(0), std::make_pair(false, 1.0f));
    EXPECT_EQ(look(1), std::make_pair(true, 0.0f));
    EXPECT_EQ(tabs->m_txtTabs[0]->color, tabs->m_colorOff);
    // With two tabs, 2 and -1 lie just past either end; both calls must be ignored and leave tab 1
    // selected.
    tabs->EnableTab(2, true);  // no such tab
    tabs->EnableTab(-1, false);
    EXPECT_EQ(look(1), std::make_pair(true, 0.0f));
}

TEST_F(Shop, TheSeasonCardCountsAdsClaimsOnTheLastAndThenLeavesTheBoard) {
    app.StartAds();
    Open();
    Find<UIShopTabView>()->OnTabPromotion();
    app.harness.Step();
    auto* promotion = Find<UIShopPromotion>();
    ASSERT_NE(promotion, nullptr);
    UISeasonPackItem* card = promotion->m_seasonPacks.front().Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_eventSeasonId, ShopTemplates::SEASON_PACK_ID);
    EXPECT_TRUE(promotion->m_boardSeason->activeSelf());
    EXPECT_TRUE(card->gameObject()->activeInHierarchy());
    EXPECT_TRUE(card->m_uiTimer->gameObject()->activeSelf()) << "the joined season counts down";
    EXPECT_EQ(card->m_txtAdsCount->text, "0/2");
    EXPECT_FALSE(card->m_btnFree->gameObject()->activeSelf());

    int changes = 0;
    // The dispatcher is a singleton that outlives this test, and the callback holds a reference to
    // the local counter, so the listener has to be removed before the test ends. This object is
    // handed to the listener along with its address and stays in scope until then.
    auto life = std::make_shared<int>(0);
    const auto listener =
        EventListener::Keyed(life, life.get(), "ShopTest", [&changes](const EventParam&) { ++changes; });
    EventDispatcher::Instance()->RegisterListener(std::string(UISeasonPackItem::EVENT_CHANGE_AVATAR), listener);
    card->OnButtonAds();
    app.harness.RunFor(1.5);  // the simulated ad runs its second and closes
    EXPECT_EQ(card->m_txtAdsCount->text, "1/2");
    EXPECT_TRUE(card->gameObject()->activeSelf());
    // The second ad reaches the price of 2, and the card claims the season itself: its id joins
    // the taken list, the card hides and the avatar event fires once. The first ad raised no
    // event, or the count would be 2.
    card->OnButtonAds();
    app.harness.RunFor(1.5);
    EXPECT_EQ(profile->UserData().ListEventSeasonIdTaked, std::vector<std::string>{ShopTemplates::SEASON_PACK_ID});
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(changes, 1);
    EventDispatcher::Instance()->RemoveListener(std::string(UISeasonPackItem::EVENT_CHANGE_AVATAR), listener);

    // The next visit finds nothing on offer.
    promotion->CheckShowSeasonPacks();
    EXPECT_FALSE(promotion->m_boardSeason->activeSelf());
}

TEST_F(Shop, ASubscriberTakesTheSeasonFreeAndAnExpiredSeasonIsNotOffered) {
    // Set before the page opens, so the card is set up for a subscriber, with Free in place of the
    // ad button.
    profile->UserData().IsSubscription = true;
    Open();
    Find<UIShopTabView>()->OnTabPromotion();
    app.harness.Step();
    auto* promotion = Find<UIShopPromotion>();
    UISeasonPackItem* card = promotion->m_seasonPacks.front().Get();
    EXPECT_TRUE(card->m_btnFree->gameObject()->activeSelf());
    EXPECT_FALSE(card->m_btnAds->gameObject()->activeSelf());

    profile->UserData().ListEventSeasonIdExpired.push_back(ShopTemplates::SEASON_PACK_ID);
    promotion->CheckShowSeasonPacks();
    EXPECT_FALSE(promotion->m_boardSeason->activeSelf());
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // An empty taken list shows that the card went because the season expired, not because it was
    // claimed.
    EXPECT_TRUE(profile->UserData().ListEventSeasonIdTaked.empty());
}
