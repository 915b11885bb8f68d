/*
 * Tests how songs are read and looked up in a catalogue, and how the variant of it for a player is
 * chosen. ListSongServersConfig parses, checks and searches the song lists. CountryCodeTable turns
 * a network country or a device language into a country code, and CatalogueLocation turns such a
 * code, or a song index, into a suffix. The tests need no fixture and share no state.
 */
#include "gamedata/catalogue/CatalogueLocation.h"
#include "gamedata/catalogue/CountryCodeTable.h"
#include "gamedata/catalogue/ListSongServersConfig.h"

#include <gtest/gtest.h>

using namespace Quofen;

namespace {
SongDataModel Song(int32_t id, std::string name = "")
{
    SongDataModel song;
    song.ID = id;
    song.Name = std::move(name);
    return song;
}
} // namespace

TEST(ListSongServersConfigTest, LookupsSearchTheRightLists)
{
    ListSongServersConfig config;
    config.ListSong = {Song(1, "own"), Song(2, "own two")};
    config.ListSongNormal = {Song(7, "original"), Song(1, "shadowed")};

    // Tessiro_GetSongData looks in ListSong first and then in ListSongNormal, so ID 1 gives "own"
    // and not "shadowed". GetSongData looks in ListSong alone and does not find 7.
    EXPECT_EQ(config.Tessiro_GetSongData(7)->Name, "original");
    EXPECT_EQ(config.Tessiro_GetSongData(1)->Name, "own");
    EXPECT_FALSE(config.GetSongData(7).has_value());
    EXPECT_FALSE(config.Tessiro_GetSongData(99).has_value());

    // The result follows the order of the IDs asked for, not that of the catalogue. IDs missing
    // from ListSong are dropped without a gap, here 99 and also 7, which is only in
    // ListSongNormal.
    auto list = config.GetListSong(std::vector<int32_t>{2, 99, 7, 1});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ID, 2);
    EXPECT_EQ(list[1].ID, 1);
}

TEST(ListSongServersConfigTest, ParsesRecordFormAndKeepsDefaultsForMissingKeys)
{
    auto parsed = ListSongServersConfig::Parse(
        R"({"Version":4,"ListSong":[{"ID":3,"Name":"A","Price":{"Type":4,"Value":0},"Tags":[6,51],"Extra":1}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Version, 4);
    EXPECT_EQ(parsed->MinVersionSupport, 0);
    ASSERT_EQ(parsed->ListSong.size(), 1u);
    const auto& song = parsed->ListSong[0];
    // A missing ThemesID reads as -1, not as 0 like the missing MinVersionSupport.
    EXPECT_EQ(song.ThemesID, -1);
    EXPECT_TRUE(song.Price.IsType(PriceType::Free));
    EXPECT_TRUE(song.Price.IsType("Free"));
    EXPECT_TRUE(song.HasTag(SongTag::Christmas));

    // ordered_json keeps the order in which keys are added, so the comparison below checks the
    // order of writing too; plain json would sort them.
    nlohmann::ordered_json written = *parsed;
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ListSongNormal", "Version", "MinVersionSupport", "ListSong"}));
}

TEST(ListSongServersConfigTest, RejectsTextThatIsNoCatalogueAndCataloguesThatCannotBePlayed)
{
    for (const char* text : {"", "garbage", "[1,2]", "null", "{\"ListSong\":["})
        EXPECT_FALSE(ListSongServersConfig::Parse(text)) << text;
    // Wrong value types read as defaults, which the usability check catches.
    for (const char* text : {R"({"ListSong":"x"})", R"({"ListSong":[{"ID":"a"}, {"ID":"b"}]})"}) {
        // In the second text both IDs are of the wrong type, so the two songs end up with the same
        // default ID.
        auto parsed = ListSongServersConfig::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_FALSE(parsed->IsUsable()) << text;
    }

    std::string reason;
    auto empty = ListSongServersConfig::Parse(R"({"Version":9})");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->IsUsable(&reason));
    EXPECT_EQ(reason, "no songs");

    // An ID may appear only once across both lists together, not just within each.
    auto twice = ListSongServersConfig::Parse(R"({"ListSong":[{"ID":1}],"ListSongNormal":[{"ID":1}]})");
    ASSERT_TRUE(twice);
    EXPECT_FALSE(twice->IsUsable(&reason));

    auto good = ListSongServersConfig::Parse(R"({"ListSong":[{"ID":1},{"ID":2}]})");
    EXPECT_TRUE(good->IsUsable());
}

TEST(CountryCodeTableTest, NetworkCountryWinsElseLanguageTable)
{
    // The network code is brought to upper case and wins over the language, which counts only when
    // the code is empty. A language without an entry, such as Hindi, ends at US.
    EXPECT_EQ(CountryCodeTable::Resolve("vn", "English"), "VN");
    EXPECT_EQ(CountryCodeTable::Resolve("", "Czech"), "HK");
    EXPECT_EQ(CountryCodeTable::Resolve("", "Greek"), "JR");
    EXPECT_EQ(CountryCodeTable::Resolve("", "Hindi"), "US");
    // The encoding after the dot does not matter to the lookup.
    EXPECT_EQ(CountryCodeTable::LanguageForLocale("cs_CZ.UTF-8"), "Czech");
    EXPECT_EQ(CountryCodeTable::LanguageForLocale("zh_TW"), "ChineseTraditional");
    EXPECT_EQ(CountryCodeTable::LanguageForLocale("hi_IN"), "Unknown");
    EXPECT_EQ(CountryCodeTable::LanguageForLocale("C"), "English");
    EXPECT_EQ(CountryCodeTable::COUTRY_CODES.size(), 43u);
}

TEST(CatalogueLocationTest, SuffixTable)
{
    // VN stands both in the country list and in a region, to show which wins. FR stands in two
    // regions, the first with an unsafe ID, so the search has to go on to eu-west. The region of
    // 33 letters is one over the longest suffix allowed.
    LocalizeSupport support;
    support.ListCountry = {"HK", "VN", "../x", ""};
    support.ListRegion = {
        {"../x", {"FR"}},
        {"eu-west", {"FR", "DE", "VN"}},
        {std::string(33, 'a'), {"IT"}},
        {"latam", {"MX"}},
    };

    struct Case {
        const char* name;
        int32_t songIndex;
        std::string code;
        bool useCountry;
        bool useRegion;
        std::string suffix;
        std::optional<std::string> detected;
    };
    // The choice runs from song index to country to region, and else gives an empty suffix. With
    // an index no place is detected at all, hence nullopt; "global" means a place was looked for
    // and none fitted.
    const std::vector<Case> cases = {
        {"index wins", 2, "VN", true, true, "_2", std::nullopt},
        {"listed country", 0, "HK", true, true, "_HK", "HK"},
        {"country beats region", 0, "VN", true, true, "_VN", "VN"},
        {"country off uses region", 0, "VN", false, true, "_eu-west", "eu-west"},
        {"unsafe region id skipped", 0, "FR", true, true, "_eu-west", "eu-west"},
        {"unsafe country refused", 0, "../x", true, true, "", "global"},
        {"empty code refused", 0, "", true, true, "", "global"},
        {"over-long region refused", 0, "IT", true, true, "", "global"},
        {"both off", 0, "VN", false, false, "", "global"},
        {"unknown", 0, "US", true, true, "", "global"},
    };
    for (const auto& c : cases) {
        auto choice = CatalogueLocation::Choose({c.songIndex, c.code, c.useCountry, c.useRegion, &support});
        EXPECT_EQ(choice.Suffix, c.suffix) << c.name;
        EXPECT_EQ(choice.DetectedId, c.detected) << c.name;
    }
}

TEST(CatalogueLocationTest, SafeSuffixCharacters)
{
    EXPECT_TRUE(CatalogueLocation::IsSafeSuffix("A_z-09"));
    EXPECT_TRUE(CatalogueLocation::IsSafeSuffix(std::string(32, 'x')));
    // A single dot or slash is enough to refuse a suffix, and so is a letter outside ASCII.
    for (const char* bad : {"", "a/b", "..", "a b", "a.b", "\xc3\xa9", "x\n"})
        EXPECT_FALSE(CatalogueLocation::IsSafeSuffix(bad)) << bad;
}
