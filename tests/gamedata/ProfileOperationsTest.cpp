/*
 * Tests the operations on the player record: ownership, stars and scores, leaderboard and battle
 * totals, day counters, the rating prompt, ad counts and the premium mark. Most tests write fields
 * straight into the live record through UserData(), set the fake clock or the remote
 * configuration, call an operation, and compare its answer with the record or with what the fakes
 * received. Scores go out only while the remote leaderboard switch is on, so the tests that expect
 * a submission turn it on first.
 */
#include "GameDataFixture.h"

#include "framework/core/EventDispatcher.h"
#include "framework/ports/IPlatformServices.h"

#include <thread>

using namespace gamedata_test;
using Quofen::PriceType;
using Quofen::UserPremiumType;

namespace {
// Theme 10 is the one free theme, so owning it does not depend on the record.
class ThemePrices : public Quofen::IPlatformServices {
public:
    bool IsThemeFree(int themeID) const override { return themeID == 10; }
};

void EnableLeaderboard(Quofen::GameManager& game)
{
    game.UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(R"({"LeaderboardEnable":true})"), false);
}
} // namespace

TEST_F(GameDataTest, OwnershipMatrix)
{
    // The base fixture does not manage this port, so the test also resets it at its end.
    Quofen::Port<Quofen::IPlatformServices>::Set(std::make_shared<ThemePrices>());
    auto& profile = Profile();
    // A reference to the live record: the changes made in the loops count at the next query
    // without a save or a reload.
    auto& record = profile.UserData();
    record.ListSongOwned = {2};
    record.ListThemeUnlocked = {11};
    record.AvatarUnlocked = {3};
    record.FrameUnlocked = {2};
    const auto freeSong = MakeSong(1, PriceType::Free);
    const auto listedSong = MakeSong(2);
    const auto otherSong = MakeSong(3, PriceType::VIP);

    for (auto tier : {UserPremiumType::None, UserPremiumType::Silver, UserPremiumType::Gold}) {
        for (bool subscription : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "tier " << static_cast<int>(tier) << " sub " << subscription);
            record.PremiumType = tier;
            record.IsSubscription = subscription;
            const bool gold = tier == UserPremiumType::Gold;
            // free, listed, neither
            EXPECT_TRUE(profile.IsOwnedSongPremium(freeSong));
            EXPECT_TRUE(profile.IsOwnedSongPremium(listedSong));
            // Two questions with different answers: this one accepts Gold as well as a
            // subscription, while IsOwnSong() below accepts the subscription alone. Silver opens
            // the song in neither.
            EXPECT_EQ(profile.IsOwnedSongPremium(otherSong), subscription || gold);
            EXPECT_EQ(profile.IsOwnSong(otherSong), subscription);
            EXPECT_TRUE(profile.IsThemeOwned(10));
            EXPECT_TRUE(profile.IsThemeOwned(11));
            EXPECT_EQ(profile.IsThemeOwned(12), subscription || gold);
            EXPECT_TRUE(profile.IsAvatarUnlocked(1));
            EXPECT_TRUE(profile.IsAvatarUnlocked(3));
            // Avatar 4 and frame 3 are both VIP, yet Silver opens the avatar and not the frame. A
            // subscription by itself opens neither.
            EXPECT_EQ(profile.IsAvatarUnlocked(4), tier != UserPremiumType::None);
            EXPECT_TRUE(profile.IsFrameUnlocked(1));
            EXPECT_TRUE(profile.IsFrameUnlocked(2));
            EXPECT_EQ(profile.IsFrameUnlocked(3), gold);
            EXPECT_EQ(profile.IsRemoveAds(), subscription);
        }
    }
    Quofen::Port<Quofen::IPlatformServices>::Reset();
}

TEST_F(GameDataTest, StarsAndScoresTable)
{
    auto& profile = Profile();
    int posted = 0;
    Quofen::EventDispatcher::Instance()->RegisterListener(
        "User_StarCollected", Quofen::EventListener::Keyed(&profile, "count", [&](const Quofen::EventParam&) { ++posted; }));

    struct Step {
        int32_t song;
        int32_t star;
        int32_t total;
        int32_t best;
        bool event;
    };
    // The total moves by the difference from the song's previous stars. Song 7 going from 2 to 3
    // adds 1; the last step takes it from 3 to 1, so the total falls from 4 to 2. A result of 0
    // changes nothing and posts no event.
    const std::vector<Step> steps = {
        {7, 2, 2, 2, true},  // first stars of a song
        {7, 3, 3, 3, true},  // one more star
        {7, 0, 3, 3, false}, // nothing for 0
        {8, 1, 4, 1, true},  // another song
        {7, 1, 2, 1, true},  // the operation itself overwrites whatever is above 0
    };
    for (const auto& step : steps) {
        int before = posted;
        profile.Music_TakeStar(step.song, step.star);
        EXPECT_EQ(profile.GetStarCollected(), step.total) << step.song << "/" << step.star;
        EXPECT_EQ(profile.Music_GetStarTaked(step.song), step.best);
        EXPECT_EQ(posted - before, step.event ? 1 : 0);
    }
    ASSERT_GE(tracking->passStars.size(), 2u);
    EXPECT_EQ(tracking->passStars[1], std::make_pair(2, 1));

    profile.Music_TakeHighscore(7, 120);
    // A lower score does not replace the best one, so 120 stays. Stars behave differently: the
    // last step above did lower them.
    profile.Music_TakeHighscore(7, 90);
    profile.Music_TakeHighscore(9, 40);
    EXPECT_EQ(profile.Music_GetHighscoreTaked(7), 120);
    EXPECT_EQ(profile.Music_GetHighscoreTaked(9), 40);
    EXPECT_EQ(profile.Music_GetStarTaked(9), 0);
    // Songs 7 and 8 have one star each. Song 9 has a score but no stars and adds nothing.
    EXPECT_EQ(profile.Music_TotalStar(), 2);
}

TEST_F(GameDataTest, StarTotalReachesTheLeaderboardAtMostEvery300Seconds)
{
    EnableLeaderboard(Game());
    auto& profile = Profile();
    profile.UserData().StarCollected = 5;

    // 5 stars plus 3 make 8, and the first submission goes out at once.
    profile.Music_TakeStar(1, 3);
    ASSERT_EQ(backend->submissions.size(), 1u);
    EXPECT_EQ(backend->submissions[0], std::make_pair(std::string("leaderboard_all_time"), 8));

    dates->unix += 100;
    profile.Music_TakeStar(2, 1);
    // Only 100 s have passed, so the new total of 9 is held back.
    EXPECT_EQ(backend->submissions.size(), 1u);

    dates->unix += 200;
    profile.Music_TakeStar(3, 1);
    ASSERT_EQ(backend->submissions.size(), 2u);
    // Exactly 300 s after the first submission is enough. The value sent is the current total of
    // 10, so the star held back before is included.
    EXPECT_EQ(backend->submissions[1].second, 10);

    // Below five stars, or with the switch off, nothing is sent.
    backend->submissions.clear();
    // Moves past the 300 s, so the silence that follows comes from the switch and not from the
    // interval.
    dates->unix += 1000;
    Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView{}, false);
    profile.Music_TakeStar(4, 1);
    EXPECT_TRUE(backend->submissions.empty());
}

TEST_F(GameDataTest, BattleBookkeepingSubmitsTheModeTotal)
{
    EnableLeaderboard(Game());
    auto& profile = Profile();
    profile.UserData().StarCollected = 5;
    // The first number goes to the mode's own total and the second to the total over all modes;
    // the flags say whether the match was won and whether it was against a bot. Here that gives 30
    // for SuperStar and 10 + 3 = 13 overall.
    profile.NakamaSubmitBattlePoint(Quofen::BattleMode::SuperStar, 30, 10, true, false);
    profile.NakamaSubmitBattlePoint(Quofen::BattleMode::Amateur, 3, 3, false, true);
    EXPECT_EQ(profile.GetBattlePoint(Quofen::BattleMode::SuperStar), 30);
    EXPECT_EQ(profile.GetBattlePoint(Quofen::BattleMode::Amateur), 3);
    EXPECT_EQ(profile.TotalMatch(), 2);
    EXPECT_EQ(profile.TotalPoint(), 13);
    EXPECT_EQ(profile.CountOnlineWin(), 1);
    EXPECT_EQ(profile.TotalBotMatch(), 1);
    // The bot match was lost, so it adds to the bot matches and not to the bot wins.
    EXPECT_EQ(profile.CountWinBot(), 0);
    ASSERT_EQ(backend->submissions.size(), 2u);
    EXPECT_EQ(backend->submissions[0].first, "leaderboard_ranking_SuperStar");
}

TEST_F(GameDataTest, DayCountersAcrossMidnightAndAfterDaysAway)
{
    auto& profile = Profile();
    auto& record = profile.UserData();
    dates->now = At(2026, 12, 31, 23, 30);
    record.FirstTimePlayGame = dates->Format(dates->now);
    EXPECT_EQ(profile.CountRealDayPlayedGame(), 1);

    dates->now = At(2027, 1, 1, 0, 30); // a new calendar day, one hour later
    // Days are counted as full 24 h spans from the first play, not as changes of date, so one hour
    // across midnight is 0.
    EXPECT_EQ(profile.CountDayPlayGame(), 0);
    EXPECT_EQ(profile.CountRealDayPlayedGame(), 1);

    dates->now = At(2027, 1, 2, 0, 0);
    // 24.5 h after the first play. Measured from the call at 00:30 it would be only 23.5 h, so a
    // call that counts no new day leaves the time of the last counted one alone.
    EXPECT_EQ(profile.CountDayPlayGame(), 1);
    EXPECT_EQ(profile.CountRealDayPlayedGame(), 2);

    dates->now = At(2027, 1, 7, 0, 0); // five days away count once
    // The two counters part here: 6 full days have passed since the first play, but the player
    // came back on one more day, which makes 3.
    EXPECT_EQ(profile.CountDayPlayGame(), 6);
    EXPECT_EQ(profile.CountRealDayPlayedGame(), 3);

    record.LastTimePlay = "not a date";
    // An unreadable last date gives 0 for this call and leaves the stored count of 3 untouched.
    EXPECT_EQ(profile.CountRealDayPlayedGame(), 0);
    EXPECT_EQ(record.DaysPlayed, 3);
    record.FirstTimePlayGame = "";
    EXPECT_EQ(profile.CountDayPlayGame(), 0);
    // An empty first date is filled with the current time, so later counts start from here.
    EXPECT_EQ(record.FirstTimePlayGame, dates->Format(dates->now));
}

TEST_F(GameDataTest, RateUsGateAndFirstDaysAdCounts)
{
    auto& profile = Profile();
    Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(R"({"RateMinStar":2,"RateMaxCountShow":1})"), false);
    profile.Music_TakeStar(1, 1);
    EXPECT_FALSE(profile.PC_CanShowPopupRate());
    profile.Music_TakeStar(1, 2);
    // The gate opens at RateMinStar: one star is too few, two are enough.
    EXPECT_TRUE(profile.PC_CanShowPopupRate());

    dates->now = At(2026, 12, 31, 23, 50);
    profile.UpdateRateUsCheck();
    EXPECT_TRUE(profile.IsTodayShowRateBox());
    dates->now = At(2027, 1, 1, 0, 10);
    // Twenty minutes later it is another calendar day. This check goes by the date, unlike the day
    // counters, which go by elapsed time.
    EXPECT_FALSE(profile.IsTodayShowRateBox());
    EXPECT_FALSE(profile.PC_CanShowPopupRate()) << "shown once already";

    // Ad-shown reports come from the ads SDK's thread.
    profile.UserData().FirstTimePlayGame = dates->Format(dates->now);
    profile.UserData().D7_AdsCount = 4;
    profile.TrackingAdsFirst7Day();
    std::thread sdk([&] { profile.OnAdsShow(); });
    sdk.join();
    // The thread has been joined, so its report has been made, yet the count is still 4. The
    // report is held until the next engine step, which keeps the record from being changed on
    // another thread.
    EXPECT_EQ(profile.UserData().D7_AdsCount, 4);
    harness.Step();
    EXPECT_EQ(profile.UserData().D7_AdsCount, 5);
    EXPECT_EQ(tracking->events.back(), "d7_ads_count_5");
}

// The premium mark is mirrored as 1 or 0, only when the account's "is_vip"
// (an empty text reading as 0) differs from the local status.
TEST_F(GameDataTest, PremiumMarkMirroredAsOneOrZeroWhenItDiffers)
{
    auto& profile = Profile();
    struct Case {
        bool subscribed;
        std::map<std::string, std::string> metadata;
        int32_t sent; // -1: nothing sent
    };
    // With a subscription, no entry and "0" both differ from 1, so 1 is sent. Without one, an
    // empty text equals 0 and nothing is sent, while "x" is not taken for 0 and is overwritten
    // with 0.
    const std::vector<Case> table = {
        {true, {}, 1}, {true, {{"is_vip", "0"}}, 1}, {true, {{"is_vip", "1"}}, -1},
        {false, {{"is_vip", ""}}, -1}, {false, {{"is_vip", "1"}}, 0}, {false, {{"is_vip", "x"}}, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.subscribed << " " << c.metadata.size());
        // The fake lives through the whole table, so its count and last value are cleared before
        // each row.
        backend->vipUpdates = 0;
        backend->lastVip = -1;
        backend->metadata = c.metadata;
        profile.UserData().IsSubscription = c.subscribed;
        profile.Nakama_UpdateVIPStatus();
        EXPECT_EQ(backend->vipUpdates, c.sent == -1 ? 0 : 1);
        EXPECT_EQ(backend->lastVip, c.sent);
    }
}
