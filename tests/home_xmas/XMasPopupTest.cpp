// The Christmas popups on the home screen of the shipped wiring: the daily
// candy gift on arrival, draws at the claw machine, the reward popup's
// claims and the join on the first candy claim.
#include <gtest/gtest.h>

#include "../gamedata/GameDataFixture.h"
#include "home/HomeTestApp.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/xmas/UI_PopUp_MoreCandy.h"
#include "home/xmas/UI_PopUp_XMasGacha.h"
#include "home/xmas/UI_PopUp_XMasReward.h"
#include "home/xmas/XMasRandom.h"

namespace {

using namespace Quofen;
using namespace Quofen::Tessiro;
using gamedata_test::FakeDates;
using gamedata_test::FakeTracking;

template <class T>
T* Shown()
{
    auto* popups = UIPopUpManager::Instance();
    if (!popups)
        return nullptr;
    for (auto* go : popups->ListPopUp())
        if (go->activeInHierarchy())
            if (auto* popup = go->GetComponent<T>())
                return popup;
    return nullptr;
}

bool Active(const engine::Ref<engine::ui::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

class XMasPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Port<IDateSource>::Set(dates);
        Port<ITrackingService>::Set(tracking);
        XMasRandom::Seed(5);
        app.Remote(R"({"EventXMasEnable": true})");
        profile = ProfileManager::Instance();
        profile->Initialize();
    }
    void TearDown() override
    {
        Port<IDateSource>::Reset();
        Port<ITrackingService>::Reset();
    }

    // A joined player whose event runs for 10 more days.
    void Join(int32_t candies)
    {
        engine::Prefs::SetInt("event_xmas_tut_completed", 1);
        profile->UserData().XMasEndTime = dates->Format(dates->now + std::chrono::days(10));
        profile->UserData().CandyCollected = candies;
    }

    void Home()
    {
        app.Load("MenuHome");
        app.harness.RunFor(0.5);
    }

    UI_PopUp_XMasGacha* OpenGacha()
    {
        auto* gacha = UI_PopUp_XMasGacha::Open();
        app.harness.RunFor(0.2);
        return gacha;
    }

    std::shared_ptr<FakeDates> dates = std::make_shared<FakeDates>();
    std::shared_ptr<FakeTracking> tracking = std::make_shared<FakeTracking>();
    hometest::HomeTestApp app{false};
    ProfileManager* profile = nullptr;
};

TEST_F(XMasPopupTest, TheDailyCandyGiftComesOnArrivalWithoutAClose)
{
    Join(0);
    Home();
    auto* daily = Shown<UI_PopUp_MoreCandy>();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->txtHeader->text, "Daily Free Candy");
    EXPECT_TRUE(Active(daily->btnFree));
    EXPECT_TRUE(Active(daily->btnAdsX2));
    EXPECT_FALSE(Active(daily->btnClose));
    EXPECT_FALSE(Active(daily->btnAdsGetMore));
    // Doubled by an ad: twice the daily candies.
    app.StartAds();
    daily->btnAdsX2->Press();
    app.harness.RunFor(1.5);  // the simulated rewarded ad runs its second and closes
    EXPECT_EQ(profile->CandyCollected(), 2 * daily->dailyQuantity);
    EXPECT_FALSE(Shown<UI_PopUp_MoreCandy>());
}

TEST_F(XMasPopupTest, ADrawCountsDownBlocksInputUntilTheRevealAndTooFewCandiesOfferMore)
{
    Join(5);
    Home();
    if (auto* daily = Shown<UI_PopUp_MoreCandy>())
        daily->ClosePopUp(false, false);
    profile->UserData().XMasRarities = {Rarity::Rare};
    auto* gacha = OpenGacha();
    ASSERT_TRUE(gacha);
    EXPECT_EQ(gacha->m_txtPrice->text, "5/4");

    gacha->m_btnGet->Press();
    EXPECT_EQ(profile->CandyCollected(), 1);
    EXPECT_FALSE(gacha->CanClick());
    // Closing is ignored while the claw machine plays.
    gacha->m_btnClose->Press();
    gacha->ClosePopUp(false, true);
    app.harness.RunFor(1.0);
    EXPECT_TRUE(gacha->gameObject()->activeInHierarchy());
    EXPECT_EQ(gacha->m_txtCandy->text, "1");
    EXPECT_FLOAT_EQ(gacha->m_imgPrice->fillAmount, 0.25f);

    ASSERT_TRUE(app.harness.RunUntil([] { return Shown<UI_PopUp_XMasReward>() != nullptr; }, 5));
    auto* reward = Shown<UI_PopUp_XMasReward>();
    EXPECT_EQ(reward->m_txtHeader->text, "New Avatar");
    EXPECT_FALSE(gacha->CanClick());
    ASSERT_TRUE(app.harness.RunUntil([&] { return reward->IsRevealed() && gacha->CanClick(); }, 5));
    reward->m_btnClaimReward->Press();
    app.harness.RunFor(0.2);
    EXPECT_FALSE(Shown<UI_PopUp_XMasReward>());
    EXPECT_TRUE(profile->IsAvatarUnlocked(profile->AvatarID()));

    // With 3 candies the draw button offers more candies for an ad.
    profile->SetCandyCollected(3);
    gacha->m_btnGet->Press();
    app.harness.RunFor(0.2);
    auto* more = Shown<UI_PopUp_MoreCandy>();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->txtHeader->text, "More Candy More Funny");
    EXPECT_TRUE(Active(more->btnAdsGetMore));
    EXPECT_TRUE(Active(more->btnClose));
    EXPECT_FALSE(Active(more->btnFree));
    app.StartAds();
    more->btnAdsGetMore->Press();
    app.harness.RunFor(1.5);  // the simulated rewarded ad runs its second and closes
    EXPECT_EQ(profile->CandyCollected(), 3 + more->moreQuantity);
    EXPECT_FALSE(UI_PopUp_XMasGacha::IsMoreCandy);
}

// A reward popup closed before its egg opened leaves the claw machine
// usable, and a candy prize left unclaimed is offered again.
TEST_F(XMasPopupTest, AnUnrevealedOrUnclaimedPrizeNeverLocksTheMachineNorIsLost)
{
    Join(8);
    Home();
    if (auto* daily = Shown<UI_PopUp_MoreCandy>())
        daily->ClosePopUp(false, false);
    // Every better prize owned: the draws give candies or songs.
    profile->UserData().PremiumType = UserPremiumType::Gold;
    auto* gacha = OpenGacha();
    gacha->m_btnGet->Press();
    ASSERT_TRUE(app.harness.RunUntil([] { return Shown<UI_PopUp_XMasReward>() != nullptr; }, 5));
    auto* reward = Shown<UI_PopUp_XMasReward>();
    EXPECT_FALSE(reward->IsRevealed());
    EXPECT_EQ(profile->UserData().XMasPendingCandy, 6);
    reward->ClosePopUp(false, true);
    app.harness.RunFor(0.1);
    EXPECT_TRUE(gacha->CanClick());
    EXPECT_EQ(profile->CandyCollected(), 4);

    // Opened again, the event popup offers the pending candies.
    gacha->ClosePopUp(false, false);
    app.harness.RunFor(0.1);
    OpenGacha();
    reward = Shown<UI_PopUp_XMasReward>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->CandyQuantity(), 6);
    ASSERT_TRUE(app.harness.RunUntil([&] { return reward->IsRevealed(); }, 5));
    app.harness.RunFor(0.4);
    // Doubled by an ad that is skipped: nothing; then granted: twice, once.
    app.StartAds();
    app.sim->RewardAds(false);
    reward->m_btnClaimCandyAds->Press();
    app.harness.RunFor(1.5);  // the simulated ad runs its second and closes
    EXPECT_EQ(profile->CandyCollected(), 4);
    EXPECT_TRUE(Shown<UI_PopUp_XMasReward>());
    app.sim->RewardAds(true);
    reward->m_btnClaimCandyAds->Press();
    app.harness.RunFor(1.5);
    EXPECT_EQ(profile->CandyCollected(), 4 + 12);
    EXPECT_EQ(profile->UserData().XMasPendingCandy, 0);
    EXPECT_FALSE(Shown<UI_PopUp_XMasReward>());
}

TEST_F(XMasPopupTest, TheFirstCandyClaimJoinsTheEventOnce)
{
    Home();
    EXPECT_FALSE(GameManager::Instance()->IsPlayingEventXMas());
    auto* popups = UIPopUpManager::Instance();
    ASSERT_TRUE(popups);
    auto* gift = popups->CreatePopUp<UI_PopUp_XMasReward>(std::string(UI_PopUp_XMasReward::TEMPLATE_PATH));
    ASSERT_TRUE(gift);
    gift->TakeFreeCandy(4);
    app.harness.RunFor(0.1);
    EXPECT_EQ(gift->m_txtHeader->text, "XMas Gift!");
    EXPECT_FALSE(Active(gift->m_btnClaimCandyAds));
    gift->m_btnClaimCandy->Press();
    EXPECT_TRUE(GameManager::Instance()->IsPlayingEventXMas());
    EXPECT_EQ(profile->CandyCollected(), 4);
    const auto end = profile->XMasEndTime();
    EXPECT_EQ(end, dates->now + std::chrono::days(30));

    dates->now += std::chrono::days(2);
    gift = popups->CreatePopUp<UI_PopUp_XMasReward>(std::string(UI_PopUp_XMasReward::TEMPLATE_PATH));
    gift->TakeFreeCandy(4);
    gift->m_btnClaimCandy->Press();
    EXPECT_EQ(profile->XMasEndTime(), end);
    EXPECT_EQ(profile->CandyCollected(), 8);
    EXPECT_EQ(std::count(tracking->events.begin(), tracking->events.end(), "xmas_event_joined"), 1);
}

} // namespace
