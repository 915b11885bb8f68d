#include "XMasFixture.h"

#include <algorithm>

#include "home/xmas/XMasGacha.h"

namespace xmas_test {
namespace {

using Quofen::Tessiro::XMasGacha;

TEST_F(XMasTest, EverySixDrawsHoldThreeCommonsTwoRaresAndOneEpicInTheSecondHalfAcrossAReload)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Quofen::Tessiro::XMasRandom::Seed(seed);
        Profile().SetUserData(Quofen::UserDataModel{});
        PassSaveWindow();
        std::vector<Rarity> drawn;
        for (int i = 0; i < 3; ++i)
            drawn.push_back(XMasGacha::TakeGacha());
        // The rest of the bag is in the stored record; a new launch reads it.
        PassSaveWindow();
        auto stored = StoredRecord();
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->XMasRarities.size(), 3u);
        Profile().SetUserData(*stored);
        for (int i = 0; i < 3; ++i)
            drawn.push_back(XMasGacha::TakeGacha());

        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Rarity::Common), 3) << "seed " << seed;
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Rarity::Rare), 2) << "seed " << seed;
        const auto epic = std::find(drawn.begin(), drawn.end(), Rarity::Epic);
        ASSERT_NE(epic, drawn.end()) << "seed " << seed;
        EXPECT_GE(epic - drawn.begin(), 3) << "seed " << seed;
        EXPECT_EQ(std::count(drawn.begin(), drawn.begin() + 3, Rarity::Rare), 1) << "seed " << seed;
        // The bag is empty; the seventh draw starts a new one.
        EXPECT_TRUE(Record().XMasRarities.empty());
        XMasGacha::TakeGacha();
        EXPECT_EQ(Record().XMasRarities.size(), 5u);
    }
}

// Which prize each rarity gives once the better ones are owned.
TEST_F(XMasTest, RewardFallbacks)
{
    using Quofen::UserPremiumType;
    struct Case {
        const char* name;
        Rarity rarity;
        bool themesOwned, avatarsOwned, framesOwned, songsOwned;
        UserPremiumType premium;
        bool subscription;
        std::vector<XMasRewardKind> allowed;
    };
    const auto Theme = XMasRewardKind::Theme, Avatar = XMasRewardKind::Avatar, Frame = XMasRewardKind::Frame,
               Song = XMasRewardKind::Song, Candy = XMasRewardKind::Candy;
    const Case cases[] = {
        {"epic", Rarity::Epic, false, false, false, false, UserPremiumType::None, false, {Theme}},
        {"epic, themes owned", Rarity::Epic, true, false, false, false, UserPremiumType::None, false, {Avatar}},
        {"epic, themes and avatars owned", Rarity::Epic, true, true, false, false, UserPremiumType::None, false,
         {Candy, Song, Frame}},
        {"rare", Rarity::Rare, false, false, false, false, UserPremiumType::None, false, {Avatar}},
        {"rare, avatars owned", Rarity::Rare, false, true, false, false, UserPremiumType::None, false,
         {Candy, Song, Frame}},
        {"common, frames owned", Rarity::Common, false, false, true, false, UserPremiumType::None, false, {Candy, Song}},
        {"common, everything owned", Rarity::Common, true, true, true, true, UserPremiumType::None, false, {Candy}},
        // Any premium tier can use every avatar.
        {"rare, silver", Rarity::Rare, false, false, false, false, UserPremiumType::Silver, false, {Candy, Song, Frame}},
        // The subscription owns every theme.
        {"epic, subscription", Rarity::Epic, false, false, false, false, UserPremiumType::None, true, {Avatar}},
        // Gold owns every theme, avatar, frame and song: only candies are left.
        {"epic, gold", Rarity::Epic, false, false, false, false, UserPremiumType::Gold, false, {Candy}},
        {"rare, gold", Rarity::Rare, false, false, false, false, UserPremiumType::Gold, false, {Candy}},
        {"common, gold", Rarity::Common, false, false, false, false, UserPremiumType::Gold, false, {Candy}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Quofen::Tessiro::XMasRandom::Seed(seed);
            Quofen::UserDataModel record;
            if (c.themesOwned)
                record.ListThemeUnlocked = {1, 2};
            if (c.avatarsOwned)
                record.AvatarUnlocked = {20, 21, 22};
            if (c.framesOwned)
                record.FrameUnlocked = {30, 31};
            record.PremiumType = c.premium;
            record.IsSubscription = c.subscription;
            Profile().SetUserData(record);
            if (c.songsOwned)
                OwnAllSongs();
            const XMasReward reward = controller->Resolve(c.rarity);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), reward.kind), c.allowed.end())
                << c.name << " gave kind " << static_cast<int>(reward.kind);
            switch (reward.kind) {
            case XMasRewardKind::Theme:
                EXPECT_TRUE(reward.id == 1 || reward.id == 2) << c.name;
                break;
            case XMasRewardKind::Avatar:
                // 99 is listed but not in the catalogue.
                EXPECT_TRUE(reward.id >= 20 && reward.id <= 22) << c.name;
                break;
            case XMasRewardKind::Frame:
                EXPECT_TRUE(reward.id == 30 || reward.id == 31) << c.name;
                break;
            case XMasRewardKind::Song:
                ASSERT_TRUE(reward.song) << c.name;
                EXPECT_FALSE(Profile().IsOwnedSongPremium(*reward.song)) << c.name;
                break;
            case XMasRewardKind::Candy:
                EXPECT_EQ(reward.candyQuantity, 6) << c.name;
                break;
            }
        }
    }
}

TEST_F(XMasTest, CommonRewardRatesAtTheirEdges)
{
    const struct {
        float r;
        int priority;
    } edges[] = {{0, 0}, {49.9f, 0}, {50, 1}, {79.9f, 1}, {80, 2}, {99.99f, 2}};
    for (const auto& e : edges)
        EXPECT_EQ(controller->CommonPriority(e.r), e.priority) << e.r;

    // A frame while one is left; a song once every frame is usable; a song
    // of the Christmas album first; candies once every song is owned.
    EXPECT_EQ(controller->TakeCommonReward(2).kind, XMasRewardKind::Frame);
    Record().FrameUnlocked = {30, 31};
    const XMasReward song = controller->TakeCommonReward(2);
    ASSERT_EQ(song.kind, XMasRewardKind::Song);
    const std::vector<int32_t> festive = {6, 11, 4, 10};
    EXPECT_NE(std::find(festive.begin(), festive.end(), song.id), festive.end()) << song.id;
    for (int32_t id : festive)
        Record().ListSongOwned.push_back(id);
    const XMasReward other = controller->TakeCommonReward(1);
    ASSERT_EQ(other.kind, XMasRewardKind::Song);
    EXPECT_EQ(std::find(festive.begin(), festive.end(), other.id), festive.end()) << other.id;
    OwnAllSongs();
    EXPECT_EQ(controller->TakeCommonReward(2).kind, XMasRewardKind::Candy);
    // An album id with no album counts as an album without songs.
    Record().ListSongOwned.clear();
    controller->rewards.xmasSongAlbumID = 404;
    EXPECT_EQ(controller->TakeCommonReward(1).kind, XMasRewardKind::Song);
}

// A draw is written before the tap returns: a process lost during the
// animation keeps both the paid candies and the prize.
TEST_F(XMasTest, ADrawIsStoredAtTheTap)
{
    Record().CandyCollected = 5;
    Record().XMasRarities = {Rarity::Rare, Rarity::Common};
    PassSaveWindow();
    const auto reward = controller->Draw();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->kind, XMasRewardKind::Avatar);
    // No frame has run since the tap.
    auto stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CandyCollected, 1);
    EXPECT_EQ(stored->XMasRarities, std::vector<Rarity>{Rarity::Common});
    EXPECT_NE(std::find(stored->AvatarUnlocked.begin(), stored->AvatarUnlocked.end(), reward->id),
              stored->AvatarUnlocked.end());

    // A candy prize is kept as pending until claimed; fewer than 4 candies draw nothing.
    Record().CandyCollected = 4;
    Record().FrameUnlocked = {30, 31};
    OwnAllSongs();
    const auto candy = controller->Draw();
    ASSERT_TRUE(candy);
    EXPECT_EQ(candy->kind, XMasRewardKind::Candy);
    stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CandyCollected, 0);
    EXPECT_EQ(stored->XMasPendingCandy, 6);
    EXPECT_TRUE(stored->XMasRarities.empty());
    EXPECT_FALSE(controller->Draw());
    EXPECT_EQ(Record().CandyCollected, 0);

    // A record written before the pending field existed still reads.
    const auto old = engine::json::FromText<Quofen::UserDataModel>(R"({"CandyCollected":7,"XMasRarities":[2]})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->CandyCollected, 7);
    EXPECT_EQ(old->XMasPendingCandy, 0);
}

} // namespace
} // namespace xmas_test
