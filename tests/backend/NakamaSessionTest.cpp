/*
 * Follows a player's sign-in across launches: the first device login, restoring or refreshing a
 * stored session, re-login after a refused read, and failures on the way. State lives in the
 * preferences and in the server's accounts, and Quit followed by Launch acts as a restart that
 * keeps both. Cases therefore plant or erase preferences before a manager starts, then count
 * requests per path to tell which route was taken. The last cases check the hash and time helpers
 * and the permissions of the preference file.
 */
#include "BackendFixture.h"

#include <sys/stat.h>

#include "backend/Helpers.h"
#include "engine/prefs/PrefsStore.h"
#include "services/gameserver/Session.h"

using namespace backendtest;
using namespace std::chrono_literals;
using engine::Prefs;

namespace {
constexpr const char* LOGIN = "/v2/account/authenticate/device";
constexpr const char* REFRESH = "/v2/account/session/refresh";
constexpr const char* ACCOUNT = "/v2/account";
}  // namespace

TEST_F(BackendTest, FirstLaunchStoresTheDeviceSeedsTheGuestNameAndSignsIn) {
    // Asking for the instance creates the manager and starts its setup, with no further call
    // needed.
    auto* manager = NakamaManager::Instance();
    EXPECT_EQ(manager->gameObject()->name, "[NakamaManager]");
    EXPECT_FALSE(manager->SetupSDK());  // set up on creation already
    ASSERT_TRUE(RunUntil([&] { return manager->IsReady(); }));
    Settle();

    const std::string deviceId = engine::platform::DeviceId();
    EXPECT_EQ(Prefs::GetString(Keys::DeviceIdKey), deviceId);
    const std::string guest = "Guest_" + NakamaManager::GetHashString(deviceId).substr(0, 10);
    // The prefix has 6 characters and the hash part 10, which makes 16. The name follows from the
    // device id alone.
    ASSERT_EQ(guest.size(), 16u);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Target, std::string(LOGIN) + "?create=true&username=" + guest);
    EXPECT_EQ(requests[0].Body, R"({"id":")" + deviceId + R"("})");
    EXPECT_EQ(Count(LOGIN), 1);
    EXPECT_EQ(Count(ACCOUNT), 3);  // the read, the first country push (a PUT) and the read after it

    EXPECT_EQ(Prefs::GetString(Keys::Username), guest);
    EXPECT_EQ(Prefs::GetString(Keys::DisplayName), "");  // the account's own display name, empty on a new account
    EXPECT_EQ(Prefs::GetString(Keys::UserID), manager->User()->Id);
    EXPECT_EQ(Prefs::GetString(Keys::AuthTokenKey), manager->Session()->AuthToken());
    EXPECT_EQ(Prefs::GetString(Keys::RefreshTokenKey), manager->Session()->RefreshToken());
    EXPECT_TRUE(manager->IsInitialized());
    // Signing in provides a socket object but does not connect it.
    EXPECT_FALSE(manager->Socket()->IsConnected());
    EXPECT_FALSE(manager->Socket()->UsesMainThread());

    const auto stored = server.Database().FindByDevice(deviceId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Username, guest);
    EXPECT_TRUE(Logged("[Nakama] Authenticating device"));
    EXPECT_TRUE(Logged("[Nakama] Device authenticated"));
    EXPECT_TRUE(Logged("[Nakama] Account retrieved"));
}

// How a later launch signs in, by what is left of the stored session.
TEST_F(BackendTest, LaterLaunchRestoresRefreshesOrLogsInAgain) {
    struct Case {
        const char* name;
        std::chrono::seconds tokenLife;
        bool refreshRefused;
        int logins, refreshes, reads;
        bool authRewritten, refreshRewritten;
    };
    // The lifetimes sit on either side of a limit between 23 and 25 hours: a token with more time
    // left is used as stored, one with less is refreshed although it has not expired yet.
    const std::vector<Case> cases = {
        {"25 h left: restored, one account read", 25h, false, 0, 0, 1, false, false},
        {"23 h left: refreshed, only the auth token rewritten", 23h, false, 0, 1, 1, true, false},
        {"refresh refused: device login, both tokens rewritten", 23h, true, 1, 1, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        server.ClearFaults();
        server.SetTokenExpiry(c.tokenLife);
        // This launch just produces a stored session with the chosen token life. The one being
        // judged is the second, after the request log has been cleared.
        Launch();
        Quit();
        // The stored country matches the detected one, so no push follows the read.
        Prefs::SetString(Keys::UserCountryCode, "US");
        const std::string auth = Prefs::GetString(Keys::AuthTokenKey);
        const std::string refresh = Prefs::GetString(Keys::RefreshTokenKey);
        if (c.refreshRefused) server.FailWith(REFRESH, 401, R"({"code":16,"message":"Refresh token invalid or expired."})");
        server.ClearRequests();

        auto* manager = Launch();
        EXPECT_EQ(Count(LOGIN), c.logins);
        EXPECT_EQ(Count(REFRESH), c.refreshes);
        EXPECT_EQ(Count(ACCOUNT), c.reads);
        // Both stored tokens are compared with their earlier values, since a refresh replaces the
        // auth token alone while a device login replaces the pair.
        EXPECT_EQ(Prefs::GetString(Keys::AuthTokenKey) != auth, c.authRewritten);
        EXPECT_EQ(Prefs::GetString(Keys::RefreshTokenKey) != refresh, c.refreshRewritten);
        EXPECT_EQ(Prefs::GetString(Keys::AuthTokenKey), manager->Session()->AuthToken());
        Quit();
    }
}

TEST_F(BackendTest, CustomLoginFlagSendsNothing) {
    Prefs::SetInt(Keys::LoggedByCustom, 1);
    Prefs::SetString(Keys::AuthTokenKey, "a.b.c");
    auto* manager = NakamaManager::Instance();
    // Nothing signals that no request will come, so the case waits half a second before looking.
    Settle(500ms);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_NE(manager->Client(), nullptr);
}

// An account read refused with 401 leads to one device re-login, whose own
// read does not log in again, and the caller's failure action runs once.
TEST_F(BackendTest, UnauthorisedReadLogsInAgainOnce) {
    auto* manager = Launch();
    server.ClearRequests();
    // The fault stays in force, so the read after the re-login is refused as well. That makes two
    // account reads but one login.
    server.FailWith(ACCOUNT, 401, R"({"code":16,"message":"Auth token invalid"})");
    int successes = 0, failures = 0;
    manager->UpdateAccount([&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return failures > 0; }));
    // Gives a second login or a second failure call time to show up before the counts are checked.
    Settle(500ms);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Count(LOGIN), 1);
    EXPECT_EQ(Count(ACCOUNT), 2);
    EXPECT_TRUE(Logged("[Nakama] HTTP Status Code: 401"));
    EXPECT_TRUE(Logged("[Nakama] Device re-authenticated"));
    EXPECT_TRUE(manager->IsReady());  // the last account read stays cached
}

TEST_F(BackendTest, ThrowingSuccessActionDoesNotAlsoRunTheFailureAction) {
    auto* manager = Launch();
    bool ran = false;
    int failures = 0;
    // The exception comes from the caller's action after the read itself has succeeded. It is
    // logged under the read's name, and the failure action stays out of it.
    manager->UpdateAccount([&] { ran = true; throw std::runtime_error("caller broke"); }, [&] { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return ran; }));
    Settle();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(Logged("[Nakama] GetAccountAsync error: caller broke"));
}

TEST_F(BackendTest, UnreadableStoredTokenClearsBothAndLogsInAgain) {
    // One value has no dots, the other has three dot-separated parts, and both have to be found
    // unreadable. The refresh token stored beside them is dropped unused, hence no refresh
    // request.
    for (const char* stored : {"garbage", "a.bm90IGpzb24.c"}) {
        SCOPED_TRACE(stored);
        Prefs::DeleteAll();
        Prefs::SetString(Keys::AuthTokenKey, stored);
        Prefs::SetString(Keys::RefreshTokenKey, "old-refresh");
        server.ClearRequests();
        auto* manager = Launch();
        EXPECT_EQ(Count(LOGIN), 1);
        EXPECT_EQ(Count(REFRESH), 0);
        EXPECT_EQ(Prefs::GetString(Keys::AuthTokenKey), manager->Session()->AuthToken());
        EXPECT_NE(Prefs::GetString(Keys::RefreshTokenKey), "old-refresh");
        Quit();
    }
}

TEST_F(BackendTest, FailedLoginLeavesNoSessionAndNoTokens) {
    server.FailWith(LOGIN, 500, R"({"code":13,"message":"down"})");
    auto* manager = NakamaManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return Count(LOGIN) == 1; }));
    Settle();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(Prefs::HasKey(Keys::AuthTokenKey));
    // The device id is stored before the login is tried, so it outlives the failure and a later
    // attempt can use the same one.
    EXPECT_TRUE(Prefs::HasKey(Keys::DeviceIdKey));
    EXPECT_TRUE(Logged("[Nakama] Error authenticating device: HTTP 500 (code 13): down"));
}

TEST_F(BackendTest, BlankStoredDeviceIdIsReplacedAndAStoredOneKept) {
    // Whitespace counts as having no id.
    Prefs::SetString(Keys::DeviceIdKey, "   ");
    Launch();
    EXPECT_EQ(Prefs::GetString(Keys::DeviceIdKey), engine::platform::DeviceId());
    Quit();

    Prefs::DeleteAll();
    // A stored id wins over the one the platform reports, so the player keeps the account tied to
    // it.
    Prefs::SetString(Keys::DeviceIdKey, "kept-device-id-1234");
    server.ClearRequests();
    Launch();
    EXPECT_EQ(Prefs::GetString(Keys::DeviceIdKey), "kept-device-id-1234");
    EXPECT_EQ(server.Requests()[0].Body, R"({"id":"kept-device-id-1234"})");
}

TEST_F(BackendTest, ManualSetupWaitsForSetupSDK) {
    auto* go = engine::GameObject::Create("Holder");
    go->SetActive(false);
    auto* manager = go->AddComponent<NakamaManager>();
    manager->IsManualSetup = true;
    go->SetActive(true);
    Settle();
    EXPECT_TRUE(Logged("[Nakama] Nakama need manual setup SDK"));
    EXPECT_EQ(manager->Client(), nullptr);
    // Instance hands back the component already on the object instead of creating another, and the
    // object has taken the manager's name.
    EXPECT_EQ(NakamaManager::Instance(), manager);
    EXPECT_EQ(go->name, "[NakamaManager]");
    // The result tells whether this call did the setup: true the first time, false once it has
    // been done.
    EXPECT_TRUE(manager->SetupSDK());
    EXPECT_FALSE(manager->SetupSDK());
    ASSERT_TRUE(RunUntil([&] { return manager->IsReady(); }));
    EXPECT_EQ(Count(LOGIN), 1);
}

TEST(BackendHelpers, HashesAndTimes) {
    // This hash is 32 hex digits long, while the function of the same name in Helpers gives 64, so
    // the two cannot be swapped.
    EXPECT_EQ(NakamaManager::GetHashString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(NakamaManager::GetHashString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const auto local = engine::DateTime::FromUnixTimeLocal(1700000000);
    // The input is local time, so both helpers have to undo the zone offset to arrive at the same
    // seconds again.
    EXPECT_EQ(Quofen::NakamaClient::Helpers::DateTimeToUnixTimestamp(local), 1700000000);
    EXPECT_EQ(Quofen::NakamaClient::Helpers::GetCurrentUnixTimestamp(local), 1700000000);
}

// The preference file holds the tokens and the device id: only its owner may read it.
TEST(BackendPreferences, FileIsOwnerOnly) {
    engine::testing::Harness harness;
    const auto path = std::filesystem::path(harness.tempDir()) / "prefs.json";
    auto store = engine::PrefsStore::OpenFile(path);
    engine::Prefs::Use(store);
    engine::Prefs::SetString(Keys::AuthTokenKey, "t");
    ASSERT_TRUE(engine::Prefs::Save());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps the permission bits; 0600 is read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}
