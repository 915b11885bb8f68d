// The shipped game signs in to the game server when a player past the first
// launch reaches home with the backend available (at least 5 stars and the
// remote leaderboard switch on), and the server then holds the account.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/BackendGameRun.h"
#include "backend/NakamaManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DeviceId.h"
#include "engine/prefs/Prefs.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "gamedata/profile/ProfileManager.h"

using Quofen::NakamaClient::NakamaManager;

TEST(BackendSignIn, HomeWithTheBackendAvailableSignsTheDeviceIn) {
    tessiro::testing::BackendGameRun run("backend-e2e");
    ASSERT_TRUE(run.started);
    auto& server = run.server;
    {
        engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        ASSERT_TRUE(run.UseDataFolder());

        // A player past the first launch, with 3 stars on each of two songs
        // and an avatar and frame chosen.
        engine::Prefs::SetInt("first_time_join_game", 1);
        ASSERT_TRUE(engine::SaveStore::SaveString(
            "user_data", R"({"StarCollected":6,"AvatarID":4,"FrameID":2,"ListMusicData":[{"SongID":1,"HighScore":120,"HighStar":3},)"
                         R"({"SongID":2,"HighScore":150,"HighStar":3}]})"));

        tessiro::testing::BackendGameRun::Launch();
        const auto signedIn = [] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const auto* manager = NakamaManager::TryGetInstance();
            return scene && scene->name == "MenuHome" && manager && manager->IsReady();
        };
        tessiro::testing::BackendGameRun::StepUntil(harness, signedIn, 30);
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        ASSERT_TRUE(signedIn()) << "scene " << (scene ? scene->name : "none") << ", backend "
                                << (NakamaManager::TryGetInstance() ? "made" : "never made") << ", logins "
                                << server.RequestCount("/v2/account/authenticate/device");

        const std::string deviceId = engine::platform::DeviceId();
        const auto account = server.Database().FindByDevice(deviceId);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->Username, "Guest_" + NakamaManager::GetHashString(deviceId).substr(0, 10));
        EXPECT_EQ(NakamaManager::TryGetInstance()->User()->Id, account->Id);
        EXPECT_EQ(server.RequestCount("/v2/account/authenticate/device"), 1);
        // Through the profile's port: the avatar and frame are mirrored, the
        // country pushed once, and a star gain lands on the star board.
        const auto mirrored = [&] {
            const auto a = server.Database().FindById(account->Id);
            return a && a->Metadata.find("avatar_id") != std::string::npos && !a->Location.empty();
        };
        ASSERT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, mirrored, 10));
        EXPECT_EQ(nlohmann::json::parse(server.Database().FindById(account->Id)->Metadata),
                  (nlohmann::json{{"avatar_id", "4"}, {"frame_id", "2"}}));
        EXPECT_EQ(server.Database().FindById(account->Id)->Location.size(), 2u);
        Quofen::ProfileManager::Instance()->Music_TakeStar(3, 2);
        const auto onBoard = [&] {
            return server.Database().OwnerRecord("leaderboard_all_time", account->Id, std::nullopt).has_value();
        };
        ASSERT_TRUE(tessiro::testing::BackendGameRun::StepUntil(harness, onBoard, 10));
        EXPECT_EQ(server.Database().OwnerRecord("leaderboard_all_time", account->Id, std::nullopt)->Score, 8);

        // The realtime socket is made with the client, never connected, and closed on quit.
        const auto* socket = NakamaManager::TryGetInstance()->Socket();
        EXPECT_FALSE(socket->IsConnected());
        EXPECT_FALSE(socket->IsClosed());
        harness.app().NotifyQuit();
        EXPECT_TRUE(socket->IsClosed());
    }
}
