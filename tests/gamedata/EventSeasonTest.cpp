/*
 * Follows event seasons from table rows through joining, counting ads and claiming to expiry.
 * Season builds rows directly and SetSeasons puts them in the database. GetCurrentSeason then does
 * more than read: it joins the first open season, writes its ID and personal end into the player
 * record, and lists a season as expired once it is over. Both joining and expiry go by the fake
 * clock, so a test sets dates->now before the call. Where one test runs several cases, it empties
 * the record between them.
 */
#include "GameDataFixture.h"

#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/events/EventSeasonUtils.h"
#include "home/eventseason/EventSeasonClaim.h"

namespace gamedata_test {
namespace {

using namespace Quofen::Brevani::EventSeason;

// Splits at each comma and keeps empty fields, so "a,,b" gives three. The tables rely on this: a
// blank start date must still take up its column, or the row would have the wrong number of
// fields. An empty line gives one empty field.
std::vector<std::string> Row(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = line.find(',', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// Without a start the season is open from the beginning, and the default end lies years past the
// dates used here, so the three days of Duration are what runs out first.
EventSeasonModel Season(const std::string& id, FeatureUnlockType type, int32_t require,
                        std::optional<Quofen::IDateSource::LocalTime> start = std::nullopt,
                        Quofen::IDateSource::LocalTime end = At(2030, 1, 1))
{
    EventSeasonModel s;
    s.ID = id;
    s.StartTime = start;
    s.EndTime = end;
    s.Duration = 3 * 86400;
    s.UnlockType = type;
    s.RequireValue = require;
    s.Rewards = {{RewardType::Avatar, 3}, {RewardType::Frame, 2}, {RewardType::Theme, 7}};
    return s;
}

class EventSeasonTest : public GameDataTest {
protected:
    EventSeasonDatabase& Seasons() { return *EventSeasonDatabase::Instance(); }
    // This is the live record by reference, so tests can change its fields directly; StoredRecord
    // is used to see what was saved.
    Quofen::UserDataModel& Record() { return Profile().UserData(); }
};

TEST_F(EventSeasonTest, TableRowsWithTheWrongShapeAreSkipped)
{
    // A good row has 11 fields. "short" has 10 and "long" has 12, "nan" has a duration that is no
    // number, and "two" lists only two rewards. "odd" fails on x1 alone, as the same row with 1 in
    // its place is accepted further down.
    const std::vector<std::vector<std::string>> rows = {
        Row("ok,Name,Info,06/01/2026,08/31/2026,604800,day,3,AdsReward,2,Avatar-12&Frame-7&Theme-3"),
        Row("short,Name,Info,,08/31/2026,604800,Song,3,AdsReward,Avatar-12&Frame-7&Theme-3"),
        Row("long,Name,Info,,08/31/2026,604800,Song,3,AdsReward,2,Avatar-12&Frame-7&Theme-3,extra"),
        Row("nan,Name,Info,,08/31/2026,7d,Song,3,AdsReward,2,Avatar-12&Frame-7&Theme-3"),
        Row("two,Name,Info,,08/31/2026,604800,Song,3,AdsReward,2,Avatar-12&Frame-7"),
        Row("odd,Name,Info,2026-06-01,,60,Weekly,0,Coins,x1,Hat-1&Frame-x&Frame-2&Theme-4"),
    };
    const auto seasons = EventSeasonUtils::FormatVerticalDataToEventSeason(rows);
    ASSERT_EQ(seasons.size(), 1u);
    const auto& ok = seasons[0];
    EXPECT_EQ(ok.ID, "ok");
    EXPECT_EQ(ok.UnlockType, FeatureUnlockType::Day);  // case ignored
    EXPECT_EQ(ok.StartTime, At(2026, 6, 1));
    EXPECT_EQ(ok.EndTime, At(2026, 8, 31));
    EXPECT_EQ(ok.RewardValues(), (std::vector<int32_t>{12, 7, 3}));

    // Unknown names fall back; an unreadable start is no limit, an empty end closes.
    const auto odd = EventSeasonUtils::FormatVerticalDataToEventSeason(
        {Row("odd,Name,Info,2026-06-01,,60,Weekly,0,Coins,1,Hat-1&Frame-x&Frame-2&Theme-4")});
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].UnlockType, FeatureUnlockType::Song);
    EXPECT_FALSE(odd[0].StartTime);
    EXPECT_EQ(odd[0].EndTime, Quofen::IDateSource::LocalTime{});
    // Four rewards were listed, but Frame-x has no readable value and is dropped, which leaves the
    // three a season needs.
    ASSERT_EQ(odd[0].Rewards.size(), 3u);
    // The unknown kind Hat falls back to Avatar and keeps its value 1.
    EXPECT_EQ(odd[0].Rewards[0].Type, RewardType::Avatar);
    EXPECT_EQ(odd[0].RewardValues(), (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(EventSeasonTest, TheShippedTableHasTheSummerSeason)
{
    const auto& all = Seasons().AllSeasons();
    ASSERT_GE(all.size(), 2u);
    const auto* summer = Seasons().GetSeason("summer_2024");
    ASSERT_NE(summer, nullptr);
    EXPECT_EQ(summer->Rewards.size(), 3u);
}

TEST_F(EventSeasonTest, DayRuleOpensAfterThreeWholeDaysAndTheFirstOpenRowIsJoined)
{
    Profile().Initialize();
    dates->now = At(2026, 3, 1, 10);
    Record().FirstTimePlayGame = dates->Format(At(2026, 3, 1, 9));
    // "later" asks for no days, but its start in May keeps it shut, and "songs" still lacks its
    // one song. That leaves "day3" as the first row that can open.
    Seasons().SetSeasons({Season("later", FeatureUnlockType::Day, 0, At(2026, 5, 1)),
                          Season("day3", FeatureUnlockType::Day, 3), Season("songs", FeatureUnlockType::Song, 1)});
    dates->now = At(2026, 3, 4, 8);  // two whole days
    EXPECT_EQ(Seasons().GetCurrentSeason(), nullptr);
    EXPECT_TRUE(Record().EventSeasonId.empty());

    // Now 72 hours have passed since the first play on 1 March at 09:00. An hour earlier it was
    // 71, and a part of a day does not count.
    dates->now = At(2026, 3, 4, 9);
    PassSaveWindow();
    const auto* current = Seasons().GetCurrentSeason();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->ID, "day3");
    EXPECT_EQ(Record().EventSeasonId, "day3");
    // The personal end is the moment of joining plus Duration: 4 March 09:00 plus three days, long
    // before the table's end.
    EXPECT_EQ(Record().EventSeasonEndTime, dates->Format(At(2026, 3, 7, 9)));
    harness.RunFor(0.3);  // the write is deferred
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->EventSeasonId, "day3");  // saved at once

    // Seen again: not joined anew, the countdown keeps its end.
    dates->now = At(2026, 3, 5);
    Record().EventSeasonAdsRewardCount = 1;
    EXPECT_EQ(Seasons().GetCurrentSeason()->ID, "day3");
    EXPECT_EQ(Record().EventSeasonAdsRewardCount, 1);
}

TEST_F(EventSeasonTest, ExpiryByCountdownTableEndOrUnreadableEndAndClaims)
{
    // Each case joins on 1 March at 00:00, so the countdown ends on 4 March at 00:00. The first
    // case looks one hour after that. The second looks with two days left, but the table's end
    // passed the noon before. In the third neither end has come, and only the unreadable text
    // closes the season.
    struct Case {
        const char* name;
        Quofen::IDateSource::LocalTime now;
        Quofen::IDateSource::LocalTime tableEnd;
        std::string personalEnd;  // empty: the joined end as written
    } cases[] = {
        {"countdown over", At(2026, 3, 4, 1), At(2030, 1, 1), ""},
        {"table end passed while the countdown runs", At(2026, 3, 2), At(2026, 3, 1, 12), ""},
        {"unreadable personal end", At(2026, 3, 1, 1), At(2030, 1, 1), "not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty record the "s" that the previous case marked as expired would still be
        // listed.
        Record() = {};
        dates->now = At(2026, 3, 1);
        Seasons().SetSeasons({Season("s", FeatureUnlockType::Song, 0, std::nullopt, c.tableEnd)});
        // This call joins the season and writes its end time, so a case's own personalEnd can only
        // be put in afterwards.
        ASSERT_NE(Seasons().GetCurrentSeason(), nullptr);
        if (!c.personalEnd.empty())
            Record().EventSeasonEndTime = c.personalEnd;
        dates->now = c.now;
        EXPECT_EQ(Seasons().GetCurrentSeason(), nullptr);
        EXPECT_EQ(Record().ListEventSeasonIdExpired, std::vector<std::string>{"s"});
        // CurrentSeason just hands back the last season found, even an expired one, so it does not
        // tell whether a season is open; GetCurrentSeason does.
        EXPECT_EQ(Seasons().CurrentSeason()->ID, "s");  // the last one found is kept
        EXPECT_FALSE(Seasons().ClaimEventSeasonRewards(*Seasons().GetSeason("s")));
        // The refused claim must not leave any reward behind, so the avatar is still locked.
        EXPECT_FALSE(Profile().IsAvatarUnlocked(3));
    }
}

TEST_F(EventSeasonTest, ClaimAppliesTheThreeRewardsAndEndsTheSeason)
{
    Seasons().SetSeasons({Season("s", FeatureUnlockType::Song, 0), Season("next", FeatureUnlockType::Song, 0)});
    const auto* season = Seasons().GetCurrentSeason();
    ASSERT_NE(season, nullptr);
    ASSERT_TRUE(Seasons().ClaimEventSeasonRewards(*season));
    EXPECT_TRUE(Profile().IsAvatarUnlocked(3));
    // Claiming also puts the new avatar and frame on, while the theme is only checked as owned.
    EXPECT_EQ(Profile().AvatarID(), 3);
    EXPECT_EQ(Profile().FrameID(), 2);
    EXPECT_TRUE(Profile().IsThemeOwned(7));
    EXPECT_EQ(Record().ListEventSeasonIdTaked, std::vector<std::string>{"s"});
    EXPECT_FALSE(Seasons().ClaimEventSeasonRewards(*Seasons().GetSeason("s")));  // once
    // "next" lists the same three rewards, all owned now: never shown.
    EXPECT_EQ(Seasons().GetCurrentSeason(), nullptr);
}

TEST_F(EventSeasonTest, AdsCounterUpToFreeAndTheFreeButton)
{
    Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(R"({"EventSeasonAdsPrice":3})"), false);
    Seasons().SetSeasons({Season("s", FeatureUnlockType::Song, 0)});
    const auto* season = Seasons().GetCurrentSeason();
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(EventSeasonClaim::AdsText(), "0/3");
    // The ad is counted first and then compared with the price: 0 becomes 1, still below 3, so
    // nothing is claimed yet.
    EXPECT_FALSE(EventSeasonClaim::OnAdRewarded(*season));
    EXPECT_EQ(EventSeasonClaim::AdsText(), "1/3");
    // A count raised past the price elsewhere still claims at the next ad.
    Record().EventSeasonAdsRewardCount = 5;
    EXPECT_TRUE(EventSeasonClaim::OnAdRewarded(*season));
    EXPECT_EQ(Record().ListEventSeasonIdTaked, std::vector<std::string>{"s"});
    EXPECT_FALSE(EventSeasonClaim::OnAdRewarded(*season));  // over: no more counting
    // The 5 became 6 with the ad that claimed; the refused ad after it added nothing.
    EXPECT_EQ(Record().EventSeasonAdsRewardCount, 6);

    Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(R"({"EventSeasonAdsPrice":1})"), false);
    // This clears the claimed season and the ad count of 6, so the next season starts from zero.
    Record() = {};
    Seasons().SetSeasons({Season("one", FeatureUnlockType::Song, 0)});
    season = Seasons().GetCurrentSeason();
    // At a price of one ad the text is "FREE" rather than "0/1", yet the claim still comes through
    // the rewarded ad.
    EXPECT_EQ(EventSeasonClaim::AdsText(), "FREE");
    EXPECT_TRUE(EventSeasonClaim::OnAdRewarded(*season));

    Record() = {};
    // The flag is part of the record, so it has to be set after the record is emptied.
    Record().IsSubscription = true;
    Seasons().SetSeasons({Season("sub", FeatureUnlockType::Song, 0)});
    season = Seasons().GetCurrentSeason();
    EXPECT_TRUE(EventSeasonClaim::ShowsFreeButtonOnly());
    EXPECT_TRUE(EventSeasonClaim::ClaimFree(*season));
    // A subscriber claims without watching an ad, so the count stays at 0.
    EXPECT_EQ(Record().EventSeasonAdsRewardCount, 0);
}

TEST_F(EventSeasonTest, CountdownTexts)
{
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; only the two largest units are
    // shown.
    EXPECT_EQ(EventSeasonUtils::DateTimeToDayString(90061, false), "01d01h");
    // With true, a time under one day moves on to smaller units: minutes and seconds here, hours
    // and minutes for 7200. With false the day form stays, even at 0.
    EXPECT_EQ(EventSeasonUtils::DateTimeToDayString(3599, true), "59m59s");
    EXPECT_EQ(EventSeasonUtils::DateTimeToDayString(0, true), "00m00s");
    EXPECT_EQ(EventSeasonUtils::DateTimeToDayString(0, false), "00d00h");
    EXPECT_EQ(EventSeasonUtils::DateTimeToHourString(7200, false), "02h00m");
    EXPECT_EQ(EventSeasonUtils::DateTimeToDayString(7200, true), "02h00m");
    // A negative time, as after a countdown has run out, shows as zero.
    EXPECT_EQ(EventSeasonUtils::DateTimeToMinuteString(-5, false), "00m00s");
}

} // namespace
} // namespace gamedata_test
