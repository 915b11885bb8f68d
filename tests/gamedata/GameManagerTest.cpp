/*
 * Tests how the game manager picks, downloads and stores its song catalogue, and how it routes
 * songs to play, draws battle and daily songs and handles the back key. The catalogue tests put
 * JSON into the save store or on a local file server, then follow the order of a launch: version,
 * catalogue, download. That order matters because the version in force decides whether a stored
 * catalogue is read at all. The play and draw tests start from the built-in data of an empty
 * store. Settings and ports are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include "GameDataFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "gamedata/config/GameDataSettings.h"
#include "framework/ports/IPlatformServices.h"
#include "server/storage/StaticFileServer.h"

#include <set>
#include <thread>

using namespace gamedata_test;
using Quofen::GameManager;

namespace {
// Reports the country a test assigns. While that is empty, the manager answers "US", the region in
// the locale below.
class Phone : public Quofen::IPlatformServices {
public:
    std::string country;
    std::string NetworkCountryIso() const override { return country; }
    std::string SystemLocale() const override { return "en_US"; }
};

// Pushes a back action when enabled, as a scene's own objects do.
class BackOnEnable : public engine::Behaviour {
public:
    std::function<void()> body;
    void OnEnable() override
    {
        // The action looks at body when the key is pressed, not when it is pushed. The test
        // assigns body after AddComponent() returns, by which time the component may already be
        // enabled. The action holds a plain pointer to this component, so the component has to be
        // alive when it runs.
        Quofen::GameManager::Instance()->AddButtonBackAction(Quofen::BackActionStack::MakeAction([this] {
            if (body)
                body();
        }));
    }
};

// Builds a catalogue with a single song. Tests pass ids from 500 up, which the built-in data does
// not have, so finding the id proves which catalogue is in use. Catalogue(5, 500) has version 5,
// no minimum and song 500.
std::string Catalogue(int version, int songID, int minVersion = 0)
{
    return R"({"Version":)" + std::to_string(version) + R"(,"MinVersionSupport":)" + std::to_string(minVersion) +
           R"(,"ListSong":[{"ID":)" + std::to_string(songID) + R"(,"Name":"Downloaded","SongNameDownload":"ode_to_joy"}]})";
}

// The first number is the data version, the second the version of the catalogue served with it.
// Both matter: Version(2, 2) leads to a catalogue download, while Version(3, 1) is newer but asks
// for no catalogue.
std::string Version(int version, int serves)
{
    return R"({"Version":)" + std::to_string(version) + R"(,"VersionSongServes":)" + std::to_string(serves) + "}";
}

class GameManagerTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        Quofen::Port<Quofen::IPlatformServices>::Set(phone);
        // Starts from default settings, so a server address or download cap set by one test cannot
        // reach the next.
        Quofen::GameDataSettings::Current() = {};
    }
    void TearDown() override
    {
        Quofen::Port<Quofen::IPlatformServices>::Reset();
        Quofen::GameDataSettings::Current() = {};
        GameDataTest::TearDown();
    }

    // What a launch does with the game data, without the services around it.
    void Launch()
    {
        auto& game = Game();
        // The version comes first because the catalogue load depends on it, and the download comes
        // last so that it starts from the data already in force.
        game.LoadGameDataVersion();
        game.LoadListSongServers();
        game.DownloadGameDataVersion();
        // The game clock steps without waiting; the server answers in real time.
        auto limit = steady_clock::now() + seconds(10);
        // Each step lets the download advance, and the short sleep gives the server's thread real
        // time to answer. After 10 s the loop ends without failing by itself; the caller's checks
        // then show the outcome.
        while (game.IsDownloading() && steady_clock::now() < limit) {
            harness.Step();
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    void PointAt(const testsrv::StaticFileServer& server)
    {
        // The address goes into the settings before UpdateStorageURL(), the call that has the
        // manager take it up.
        Quofen::GameDataSettings::Current().URLStorages = {server.BaseUrl()};
        Game().UpdateStorageURL();
    }

    std::shared_ptr<Phone> phone = std::make_shared<Phone>();
};
} // namespace

// A stored catalogue is used when the stored version is above the built-in 1 and the catalogue can
// be read and has songs. The catalogue's own number does not decide: Catalogue(5, 500) is ignored
// beside Version(1, 1) and used beside Version(2, 2). A bad catalogue does not undo the version,
// which stays 2 while the built-in songs are played.
TEST_F(GameManagerTest, DataVersionAndCatalogueFallbackMatrix)
{
    struct Case {
        const char* name;
        std::optional<std::string> storedVersion;
        std::optional<std::string> storedCatalogue;
        int versionInForce;
        bool storedCatalogueUsed;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, Catalogue(5, 500), 1, false},
        {"equal versions keep the built-in data", Version(1, 1), Catalogue(5, 500), 1, false},
        {"newer stored version uses the stored catalogue", Version(2, 2), Catalogue(5, 500), 2, true},
        {"newer version, no stored catalogue", Version(2, 2), std::nullopt, 2, false},
        {"newer version, unreadable catalogue", Version(2, 2), std::string("garbage"), 2, false},
        {"newer version, catalogue without songs", Version(2, 2), std::string(R"({"Version":5})"), 2, false},
        {"unreadable stored version", std::string("{{"), Catalogue(5, 500), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store keeps one case's files out of the next. The manager itself lives on
        // through the loop, so the two loads also have to replace what the previous case left in
        // it.
        engine::SaveStore::UseMemory();
        if (c.storedVersion)
            engine::SaveStore::SaveString("GameConfigVersion.json", *c.storedVersion);
        if (c.storedCatalogue)
            engine::SaveStore::SaveString("ListSongServers.json", *c.storedCatalogue);
        Game().LoadGameDataVersion();
        Game().LoadListSongServers();
        EXPECT_EQ(Game().GameDataVersion().Version, c.versionInForce);
        EXPECT_EQ(Game().GetSongData(500).has_value(), c.storedCatalogueUsed);
        EXPECT_FALSE(Game().ListSong().ListSong.empty());
    }
}

TEST_F(GameManagerTest, LocationPicksTheCatalogueFile)
{
    // LocalizeSupport is JSON held as a string inside JSON, hence the escaped quotes. Two regions
    // list FR; the first has an id that would lead out of the folder as part of a file name, so it
    // is passed over and "eu" is chosen.
    Game().UpdateNewRemoteconfig(
        Quofen::RemoteConfigView::Parse(R"({"LocalizeSupport":"{\"ListCountry\":[\"VN\"],\"ListRegion\":[{\"ID\":\"../x\",\"ListCountry\":[\"FR\"]},{\"ID\":\"eu\",\"ListCountry\":[\"FR\",\"DE\"]}]}"})"),
        false);
    // Lower case on purpose: the code is raised to "VN" before it is compared with the list.
    phone->country = "vn";
    EXPECT_EQ(Game().GetCountryCode(), "VN");
    EXPECT_EQ(Game().GetFileNameSpecificLocation("ListSongServers"), "ListSongServers_VN");
    EXPECT_EQ(tracking->events.back(), "user_location_detected:VN");
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();
    EXPECT_EQ(Game().ListSong().ListSong.front().ID, 2) << "the Vietnamese catalogue leads with song 2";

    phone->country = "FR";
    EXPECT_EQ(Game().GetFileNameSpecificLocation("ListSongServers"), "ListSongServers_eu");
    // With no network country the code is "US", which neither list contains, so the plain file
    // name is used and the location is logged as "global".
    phone->country = "";
    EXPECT_EQ(Game().GetCountryCode(), "US");
    EXPECT_EQ(Game().GetFileNameSpecificLocation("ListSongServers"), "ListSongServers");
    EXPECT_EQ(tracking->events.back(), "user_location_detected:global");

    tracking->events.clear();
    // This configuration has a song index and no location lists. The index becomes the suffix and
    // no location is looked up, which the emptied event list makes visible.
    Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(R"({"SongIndex":2})"), false);
    EXPECT_EQ(Game().GetFileNameSpecificLocation("ListSongServers"), "ListSongServers_2");
    EXPECT_TRUE(tracking->events.empty());
}

TEST_F(GameManagerTest, NewerVersionDownloadsTheCatalogueAndTheNextLaunchUsesIt)
{
    testsrv::StaticFileServer server;
    ASSERT_TRUE(server.Start());
    server.SetFile("/GameConfigVersion.json", Version(2, 2));
    server.SetFile("/ListSongServers.json", Catalogue(2, 600));
    PointAt(server);

    // Loads the built-in songs first, so the test holds copies of them while the download replaces
    // the catalogue underneath.
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();
    auto before = Game().Music_GetListSong(Quofen::SongListType::CatSong);
    ASSERT_FALSE(before.empty());
    Game().CurrentSong = before.front();
    Launch();
    EXPECT_TRUE(Game().GetSongData(600)) << "put in place at once";
    EXPECT_EQ(before.front().ID, Game().CurrentSong.ID) << "songs taken earlier keep their values";
    EXPECT_TRUE(engine::SaveStore::Exists("ListSongServers.json"));
    EXPECT_TRUE(engine::SaveStore::Exists("GameConfigVersion.json"));

    // Next launch, without network: the stored copies.
    server.Stop();
    // The store is not cleared between the launches, so version 2 and song 600 can come from it
    // although the server is gone.
    Launch();
    EXPECT_EQ(Game().GameDataVersion().Version, 2);
    EXPECT_TRUE(Game().GetSongData(600));
}

// The version file is written only once its catalogue is settled. A failed or rejected catalogue
// therefore leaves neither file behind, and the next launch still sees a newer version and asks
// again.
TEST_F(GameManagerTest, FailedOrRejectedDownloadsAreTriedAgainAndTooNewCataloguesDiscarded)
{
    testsrv::StaticFileServer server;
    ASSERT_TRUE(server.Start());
    server.SetFile("/GameConfigVersion.json", Version(2, 2));
    server.FailWith("/ListSongServers.json", 500);
    PointAt(server);

    Launch();
    EXPECT_FALSE(engine::SaveStore::Exists("GameConfigVersion.json")) << "not stored before its catalogue";
    Launch();
    // One request per launch: the failure is not repeated within a launch, and it does not stop
    // the second launch from asking.
    EXPECT_EQ(server.RequestCount("/ListSongServers.json"), 2);

    // A catalogue that cannot be played from is rejected the same way.
    server.ClearFault("/ListSongServers.json");
    // This text parses and has songs, but both carry ID 1, so being readable is not enough for a
    // catalogue to be stored.
    server.SetFile("/ListSongServers.json", R"({"Version":2,"ListSong":[{"ID":1},{"ID":1}]})");
    Launch();
    EXPECT_FALSE(engine::SaveStore::Exists("ListSongServers.json"));
    EXPECT_FALSE(engine::SaveStore::Exists("GameConfigVersion.json"));
    // A rejected catalogue leaves the songs already in force playable.
    EXPECT_FALSE(Game().ListSong().ListSong.empty());

    // Larger than a catalogue may be: the download stops at the cap and
    // nothing is stored.
    server.SetFile("/ListSongServers.json", Catalogue(2, 800));
    // The cap has to let the version file through and stop the catalogue. Version(2, 2) is 35
    // bytes, so the cap is 43, while the catalogue is already longer than that by the end of its
    // first song's ID.
    Quofen::GameDataSettings::Current().MaxDownloadBytes = Version(2, 2).size() + 8;
    Launch();
    // Puts back this one field and not the whole settings object, which would also drop the server
    // address the next launches need.
    Quofen::GameDataSettings::Current().MaxDownloadBytes = Quofen::GameDataSettings{}.MaxDownloadBytes;
    EXPECT_FALSE(Game().GetSongData(800));
    EXPECT_FALSE(engine::SaveStore::Exists("ListSongServers.json"));
    EXPECT_FALSE(engine::SaveStore::Exists("GameConfigVersion.json"));

    // Too new for this build: discarded, and the version is settled.
    server.SetFile("/ListSongServers.json", Catalogue(2, 700, 5));
    // The catalogue asks for at least version 5. Unlike the failures above, this is a final
    // answer, so the version file is stored although the catalogue is not.
    Launch();
    EXPECT_FALSE(Game().GetSongData(700));
    EXPECT_FALSE(engine::SaveStore::Exists("ListSongServers.json"));
    EXPECT_TRUE(engine::SaveStore::Exists("GameConfigVersion.json"));

    // A newer version that serves no newer catalogue asks for nothing.
    engine::SaveStore::UseMemory();
    // The store was emptied first, so the built-in version 1 is in force again. Version 3 is
    // newer, but it serves catalogue 1, which is no newer than the one at hand.
    server.SetFile("/GameConfigVersion.json", Version(3, 1));
    int asked = server.RequestCount("/ListSongServers.json");
    Launch();
    // Compared with the count taken just before, because the earlier launches have already made
    // requests.
    EXPECT_EQ(server.RequestCount("/ListSongServers.json"), asked);
    EXPECT_FALSE(engine::SaveStore::Exists("GameConfigVersion.json"));
}

TEST_F(GameManagerTest, PlayRoutesAndRecentlyPlayed)
{
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();
    auto song = *Game().GetSongData(3);
    Game().PlaySongWithMode(song);
    Game().PlaySongWithMode(*Game().GetSongData(4));
    // Playing 3, 4 and 3 again stores [3,4]: the repeated song moves to the front and is not
    // listed twice.
    Game().PlaySongWithMode(song);
    EXPECT_EQ(router->loads, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(engine::Prefs::GetInt("last_song_id"), 3);
    EXPECT_EQ(engine::Prefs::GetString("LAST_SONG_IDS_PLAYED"), R"({"ListIDs":[3,4]})");
    auto recent = Game().Music_GetListRecentlySongPlayed();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].ID, 3);

    Game().PlaySongTutorial(song);
    EXPECT_TRUE(GameManager::IsPlayingTutorialSong);
    EXPECT_TRUE(Profile().IsTutorialSongPlaying());
    // The flag is static and outlives the test, so it is cleared by hand.
    GameManager::IsPlayingTutorialSong = false;

    Game().PlaySong(*Game().GetSongData(1), "next", "");
    EXPECT_EQ(Game().CurrentSong.ID, 1);
    EXPECT_EQ(Game().Music_GetListRecentlySongPlayed().front().ID, 3) << "the result route leaves the list alone";
}

TEST_F(GameManagerTest, BattleSongByDifficultyAndDailySong)
{
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();
    // A fixed seed makes the battle and daily draws below the same on each run.
    Game().SetRandomSeed(5);
    const std::vector<std::pair<Quofen::BattleMode, Quofen::SongDifficult>> modes = {
        {Quofen::BattleMode::Amateur, Quofen::SongDifficult::Medium},
        {Quofen::BattleMode::Professional, Quofen::SongDifficult::Hard},
        {Quofen::BattleMode::SuperStar, Quofen::SongDifficult::Extreme},
    };
    // A single draw could match by luck, so each mode is drawn 20 times.
    for (auto [mode, difficult] : modes)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Game().GetSongData(Game().GetBattleOnlineSongID(mode))->Difficult, difficult);

    // A catalogue without a song of the mode's difficulty draws nothing.
    engine::SaveStore::UseMemory();
    engine::SaveStore::SaveString("GameConfigVersion.json", Version(2, 2));
    engine::SaveStore::SaveString("ListSongServers.json", Catalogue(5, 500));
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();
    ASSERT_TRUE(Game().GetSongData(500));
    // The lone song 500 has no difficulty in its JSON and does not match SuperStar. The result is
    // then 0, which callers have to tell apart from a song id.
    EXPECT_EQ(Game().GetBattleOnlineSongID(Quofen::BattleMode::SuperStar), 0);
    engine::SaveStore::UseMemory();
    Game().LoadGameDataVersion();
    Game().LoadListSongServers();

    // The daily song holds for a day, then changes.
    int first = Game().Music_GetRandomDailySong();
    EXPECT_NE(first, 0);
    dates->now += hours{23};
    EXPECT_EQ(Game().Music_GetRandomDailySong(), first);
    // 23 h and 2 h make 25 h since the first draw, just past the day for which it holds.
    dates->now += hours{2};
    EXPECT_NE(Game().Music_GetRandomDailySong(), first);

    // Everything owned: no daily song and nothing stored.
    Profile().UserData().IsSubscription = true;
    // Moves well past the last pick, so the 0 comes from a new draw in which the subscription
    // leaves no unowned song.
    dates->now += hours{48};
    EXPECT_EQ(Game().Music_GetRandomDailySong(), 0);
}

TEST_F(GameManagerTest, BackKeyRunsTheNewestActionAndSceneLoadsClearTheStack)
{
    Game().InitializeBasic();
    std::vector<int> ran;
    Game().AddButtonBackAction(Quofen::BackActionStack::MakeAction([&] { ran.push_back(1); }));
    Game().AddButtonBackAction(Quofen::BackActionStack::MakeAction([&] { ran.push_back(2); }));
    harness.PressKey(static_cast<int>(engine::KeyCode::Escape));
    // One press runs one action, the newest; action 1 stays silent.
    EXPECT_EQ(ran, (std::vector<int>{2}));

    std::vector<engine::SceneDefinition> scenes;
    for (const char* name : {"SplashScreen", "LoadingScene", "MenuHome"})
        scenes.push_back({name, [](engine::Scene&) {}});
    // The game scene pushes its leave action when it is enabled, which is
    // before the engine reports the load.
    scenes.push_back({"MainGame", [&](engine::Scene&) {
        engine::GameObject::Create("Leave")->AddComponent<BackOnEnable>()->body = [&] { ran.push_back(3); };
    }});
    // Scenes are loaded by their place in this list: 2 is MenuHome and 3 is MainGame.
    engine::SceneManager::SetBuildList(scenes);
    engine::SceneManager::LoadScene(2);
    harness.Step(2);
    EXPECT_EQ(Game().ButtonBackActionCount(), 0u);

    engine::SceneManager::LoadScene(3);
    harness.Step(2);
    // The new scene pushed its action before the load was reported, so clearing the whole stack at
    // that report would lose it. Actions from before the load have to be told apart from those
    // pushed during it.
    ASSERT_EQ(Game().ButtonBackActionCount(), 1u) << "the new scene keeps its own action";
    harness.PressKey(static_cast<int>(engine::KeyCode::Escape));
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));

    // The key is not pressed this time, so the action is still waiting when scene 2 loads.
    // MenuHome pushes nothing, and a count of 0 shows that the load removed it.
    engine::SceneManager::LoadScene(3);
    harness.Step(2);
    engine::SceneManager::LoadScene(2);
    harness.Step(2);
    EXPECT_EQ(Game().ButtonBackActionCount(), 0u) << "an earlier scene's action goes with the load";
}
