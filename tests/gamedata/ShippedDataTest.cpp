/*
 * Loads the data files the game ships with through the game's own parsers and checks that they
 * agree with each other and with rules fixed in code. Song catalogues are checked alone first,
 * then serve as the reference for the albums. Profile items are compared with the id ranges used
 * for bots and with the rewards of one season row. No state is shared; each test reads its files
 * afresh, so a failure points to the data or its parser.
 */
#include "gamedata/catalogue/ListSongServersConfig.h"
#include "gamedata/events/EventSeasonUtils.h"
#include "gamedata/items/ListSongAlbum.h"
#include "gamedata/items/UserProfileDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace Quofen;

namespace {
// A file that cannot be opened gives an empty string rather than an error, so a wrong name shows
// up in the checks on the parsed result.
std::string ReadAsset(const std::string& name)
{
    std::ifstream in(std::filesystem::path(TESSIRO_ASSETS_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ShippedDataTest, EveryCatalogueIsPlayableAndCoversEveryRoute)
{
    for (const char* file : {"ListSongServers.json", "ListSongServers_VN.json", "ListSongServers_eu.json",
                             "ListSongServers_2.json"}) {
        SCOPED_TRACE(file);
        auto catalogue = ListSongServersConfig::Parse(ReadAsset(file));
        ASSERT_TRUE(catalogue);
        std::string reason;
        EXPECT_TRUE(catalogue->IsUsable(&reason)) << reason;

        std::set<PriceType> prices;
        std::set<SongDifficult> difficulties;
        for (const auto& song : catalogue->ListSong) {
            prices.insert(song.Price.Type);
            difficulties.insert(song.Difficult);
            EXPECT_FALSE(song.SongNameDownload.empty());
        }
        // An exact match: it fails when one of the three price types is missing and also when a
        // song brings in a fourth.
        EXPECT_EQ(prices, (std::set<PriceType>{PriceType::Free, PriceType::Ads, PriceType::VIP}));
        // Battles draw from Medium, Hard and Extreme.
        for (auto d : {SongDifficult::Medium, SongDifficult::Hard, SongDifficult::Extreme})
            EXPECT_TRUE(difficulties.count(d));
    }
}

TEST(ShippedDataTest, AlbumsNameCatalogueSongsAndProfileItemsHaveFreeDefaults)
{
    auto catalogue = ListSongServersConfig::Parse(ReadAsset("ListSongServers.json"));
    ASSERT_TRUE(catalogue);
    // The last argument turns exceptions off, so malformed text is reported by the assertions
    // below instead of a throw.
    auto json = engine::json::Json::parse(ReadAsset("ListAlbumData.json"), nullptr, false);
    std::vector<Tessiro::UI::ListSongAlbum> albums;
    ASSERT_TRUE(engine::json::FromJson(json, albums));
    ASSERT_FALSE(albums.empty());
    for (const auto& album : albums) {
        EXPECT_TRUE(catalogue->GetSongData(album.TopicSongID)) << album.AlbumName;
        // Equal sizes mean that no id of the album got lost in the lookup.
        EXPECT_EQ(catalogue->GetListSong(album.SongIDs).size(), album.SongIDs.size()) << album.AlbumName;
        EXPECT_GT(album.Price.Value, 0);
    }

    auto database = Tessiro::UserProfileDatabase::Parse(ReadAsset("Database/UserProfileData.json"));
    ASSERT_TRUE(database);
    auto hasFree = [](const std::vector<Tessiro::UserProfileItem>& items) {
        return std::any_of(items.begin(), items.end(), [](const auto& item) { return item.IsFree(); });
    };
    EXPECT_TRUE(hasFree(database->ListAvatar));
    EXPECT_TRUE(hasFree(database->ListFrame));
    EXPECT_EQ(database->GetFlag("VN"), "flag_vn");
    // An unknown country code falls back to the first flag in the list.
    EXPECT_EQ(database->GetFlag("ZZ"), database->ListFlag.front());
}

TEST(ShippedDataTest, TheAvatarsAndFramesCoverTheBotsTheSummerSeasonAndTheChristmasLists)
{
    auto database = Tessiro::UserProfileDatabase::Parse(ReadAsset("Database/UserProfileData.json"));
    ASSERT_TRUE(database);
    using Price = Tessiro::UserProfilePrice;
    // Without a price it collects the ids of all items. Duplicates collapse in the set, which is
    // what the uniqueness checks below rely on: a repeated id makes the set smaller than the list.
    auto ids = [](const std::vector<Tessiro::UserProfileItem>& items, std::optional<Price> price = std::nullopt) {
        std::set<int32_t> found;
        for (const auto& item : items)
            if (!price || item.Price == *price)
                found.insert(item.ID);
        return found;
    };
    const std::set<int32_t> avatars = ids(database->ListAvatar), frames = ids(database->ListFrame);
    EXPECT_EQ(avatars.size(), database->ListAvatar.size()) << "avatar ids are unique";
    EXPECT_EQ(frames.size(), database->ListFrame.size()) << "frame ids are unique";
    // A bot wears an avatar from 0 to 13 and a frame from 0 to 16.
    for (int32_t id = 0; id <= 13; ++id)
        EXPECT_TRUE(avatars.count(id)) << "avatar " << id;
    for (int32_t id = 0; id <= 16; ++id)
        EXPECT_TRUE(frames.count(id)) << "frame " << id;

    // The Christmas draw names these; the profile routes them to the event.
    EXPECT_EQ(ids(database->ListAvatar, Price::EventXMas), (std::set<int32_t>{11, 14, 15}));
    EXPECT_EQ(ids(database->ListFrame, Price::EventXMas), (std::set<int32_t>{8, 13, 14}));

    // The profile's season route is the summer season's: its avatar and
    // frame are the catalogue's season items.
    std::istringstream table(ReadAsset("Database/EventSeasonData.csv"));
    std::string line, rewards;
    // Picks the row whose first column is exactly summer_2024 and keeps the text after its last
    // comma, so the rewards must remain the last column. If no row matches, the text stays empty
    // and the size check stops the test.
    while (std::getline(table, line))
        if (line.rfind("summer_2024,", 0) == 0)
            rewards = line.substr(line.rfind(',') + 1);
    const auto summer = Brevani::EventSeason::EventSeasonUtils::FormatStringToRewardData(rewards, '&', '-');
    // Fatal on purpose, since entries 0 and 1 are indexed next. Their order matters: the avatar
    // comes first, then the frame.
    ASSERT_EQ(summer.size(), 3u);
    EXPECT_EQ(ids(database->ListAvatar, Price::EventSeason), (std::set<int32_t>{summer[0].Value}));
    EXPECT_EQ(ids(database->ListFrame, Price::EventSeason), (std::set<int32_t>{summer[1].Value}));
}
