/*
 * Runs the manager against the loopback server and checks the account fields it sends: country,
 * avatar and frame, VIP status, metadata and display name. A test usually launches a manager,
 * which signs in and pushes the country by itself, then calls one update and compares the request
 * the server recorded with the state left in the user, the metadata and the preferences. The
 * country code kept in the preferences decides whether a push is sent at all, so it links one
 * launch to the next. The platform settings and the platform port are shared by the whole process,
 * so a test that sets them relies on the teardown to reset them.
 */
#include "BackendFixture.h"

#include "backend/Constants.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/Port.h"

using namespace backendtest;
using Quofen::PlatformBridge;

namespace {

constexpr const char* ACCOUNT = "/v2/account";

class Locale : public Quofen::IPlatformServices {
public:
    explicit Locale(std::string locale) : m_locale(std::move(locale)) {}
    std::string SystemLocale() const override { return m_locale; }

private:
    std::string m_locale;
};

// Reads and writes of the account share one path, so the method has to be checked too. The count
// runs from the last ClearRequests.
int Puts(const testsrv::gameserver::GameServerStandIn& server) {
    int n = 0;
    for (const auto& r : server.Requests())
        if (r.Method == "PUT" && r.Path == ACCOUNT) ++n;
    return n;
}

class AccountFieldsTest : public BackendTest {
protected:
    void TearDown() override {
        PlatformBridge::Reset();
        Quofen::Port<Quofen::IPlatformServices>::Reset();
        BackendTest::TearDown();
    }
};

}  // namespace

// The phone's network country goes to the account once per code.
TEST_F(AccountFieldsTest, CountryPushOncePerDetectedCode) {
    // Set before the launch, because the launch itself detects and pushes the country. The code
    // goes in as "vn" and is sent and stored as "VN".
    PlatformBridge::SetSettings({"1.0.0", "com.quofen.tessiro", "vn"});
    auto* manager = Launch();
    EXPECT_EQ(Puts(server), 1);
    for (const auto& r : server.Requests()) {
        if (r.Method == "PUT") {
            EXPECT_EQ(r.Body, R"({"username":")" + manager->User()->Username + R"(","location":"VN"})");
        }
    }
    EXPECT_EQ(manager->User()->Location, "VN");
    EXPECT_EQ(engine::Prefs::GetString(Keys::UserCountryCode), "VN");
    EXPECT_TRUE(Logged("[Nakama] Native detect location: vn"));
    EXPECT_TRUE(Logged("[Nakama] Final detect location: VN"));
    EXPECT_TRUE(Logged("[Nakama] User country code already saved!"));  // the push of the read after it

    // Later reads (this run or the next launch) send nothing more.
    manager->UpdateAccount();
    // Gives an unwanted push time to arrive; without the wait the count below could pass too
    // early.
    Settle();
    Quit();
    Launch();
    EXPECT_EQ(Puts(server), 1);

    // A new SIM country: one new push.
    PlatformBridge::SetSettings({"1.0.0", "com.quofen.tessiro", "fr"});
    // Quit destroyed the first manager, so the pointer from the first launch is dead and the
    // current instance is fetched again.
    NakamaManager::TryGetInstance()->UpdateAccount();
    Settle();
    EXPECT_EQ(Puts(server), 2);
    EXPECT_EQ(engine::Prefs::GetString(Keys::UserCountryCode), "FR");
}

TEST_F(AccountFieldsTest, FailedPushStoresNothingAndTriesAgain) {
    auto* manager = Launch();
    // The launch has already stored a code, and a stored code that matches the detected one stops
    // the push. Deleting it makes the next call send again.
    engine::Prefs::DeleteKey(Keys::UserCountryCode);
    // Fails one request only, so the second UpdateLocation gets the normal answer.
    server.FailWith(ACCOUNT, 500, R"({"code":13,"message":"down"})", 1);
    Await(manager->UpdateLocation());
    EXPECT_EQ(engine::Prefs::GetString(Keys::UserCountryCode), "");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("[Nakama] Error happened when getting/saving user's location. ", 0) == 0;
    }));
    Await(manager->UpdateLocation());
    EXPECT_EQ(engine::Prefs::GetString(Keys::UserCountryCode), "US");
}

// Without a network country, the system language decides.
TEST_F(AccountFieldsTest, LanguageFallbacks) {
    auto* go = engine::GameObject::Create("Backend");
    // The component is added while the object is inactive, so IsManualSetup is set before the
    // manager wakes.
    go->SetActive(false);
    auto* manager = go->AddComponent<NakamaManager>();
    manager->IsManualSetup = true;
    go->SetActive(true);
    // The language part decides, not the region: "cs_CZ" gives HK, not CZ. An empty or unknown
    // locale gives US.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"hi_IN.UTF-8", "US"}, {"cs_CZ.UTF-8", "HK"}, {"el_GR", "JR"}, {"vi_VN", "VN"}, {"", "US"}, {"xx", "US"}};
    for (const auto& [locale, code] : table) {
        SCOPED_TRACE(locale);
        Quofen::Port<Quofen::IPlatformServices>::Set(std::make_shared<Locale>(locale));
        EXPECT_EQ(manager->GetCurrentCountryCode(), code);
    }
    // The port still holds the last row's "xx", which alone would give US, so JP can only come
    // from the network country.
    PlatformBridge::SetSettings({"1.0.0", "com.quofen.tessiro", "jp"});
    EXPECT_EQ(manager->GetCurrentCountryCode(), "JP");  // the network country comes first
}

// What each field update sends, and what comes back in the metadata.
TEST_F(AccountFieldsTest, FieldUpdateTable) {
    auto* manager = Launch();
    // Left without its closing brace, so that each row can append its own fields and close the
    // object.
    const std::string u = R"({"user_id":")" + manager->User()->Id + R"(")";
    struct Case {
        std::function<engine::Task<void>(NakamaManager::Action, NakamaManager::Action)> send;
        std::string function;
        std::string body;
        std::map<std::string, std::string> metadata;  // keys expected afterwards
    };
    // An argument of -1 leaves its field out: (-1, 7) sends only frame_id. Numbers travel as
    // strings.
    const std::vector<Case> table = {
        {[&](auto ok, auto bad) { return manager->UpdateAvatarAndFrame(-1, 7, ok, bad); },
         "user_utils.update_avatar_frame", u + R"(,"frame_id":"7"})", {{"frame_id", "7"}}},
        {[&](auto ok, auto bad) { return manager->UpdateAvatarAndFrame(2, 3, ok, bad); },
         "user_utils.update_avatar_frame", u + R"(,"avatar_id":"2","frame_id":"3"})", {{"avatar_id", "2"}, {"frame_id", "3"}}},
        {[&](auto ok, auto bad) { return manager->UpdateVIPStatus(-1, ok, bad); }, "user_utils.update_vip_status",
         u + "}", {}},
        {[&](auto ok, auto bad) { return manager->UpdateVIPStatus(1, ok, bad); }, "user_utils.update_vip_status",
         u + R"(,"is_vip":"1"})", {{"is_vip", "1"}}},
        {[&](auto ok, auto bad) { return manager->UpdateMetaDataField("theme", "5", ok, bad); },
         "user_utils.update_user_metadata_field", u + R"(,"field_update":"theme","new_value":"5"})", {{"theme", "5"}}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.body);
        // Two functions appear in two rows each, so an earlier row's payload would otherwise be
        // counted again.
        server.ClearRequests();
        int succeeded = 0, failed = 0;
        Await(c.send([&] { ++succeeded; }, [&] { ++failed; }));
        // The action may come after the task has ended. Waiting also keeps the captured counters
        // alive until it has run.
        ASSERT_TRUE(RunUntil([&] { return succeeded + failed > 0; }));
        EXPECT_EQ(succeeded, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(Payloads(c.function), std::vector<std::string>{c.body});
        const auto metadata = manager->GetUserMetadata();
        for (const auto& [key, value] : c.metadata) EXPECT_EQ(metadata.at(key), value) << key;
    }

    // An answer carrying "error" is a failure: logged, the failure action
    // runs and the account is not read again.
    Answer("user_utils.update_vip_status", R"({"error":"no such user"})");
    server.ClearRequests();
    int succeeded = 0, failed = 0;
    Await(manager->UpdateVIPStatus(0, [&] { ++succeeded; }, [&] { ++failed; }));
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Logged("[Nakama] RPC_UserUpdateVipStatus error: no such user"));
    EXPECT_EQ(Count(ACCOUNT), 0);
}

TEST_F(AccountFieldsTest, DisplayNameUpdate) {
    {
        SCOPED_TRACE("not ready: one error line, nothing stored, no action");
        auto* go = engine::GameObject::Create("Backend");
        go->SetActive(false);
        auto* idle = go->AddComponent<NakamaManager>();
        idle->IsManualSetup = true;
        go->SetActive(true);
        int actions = 0;
        // The check below compares the whole log, so earlier lines must go.
        lines.clear();
        Await(idle->UpdateUserDisplayName("Neo", [&] { ++actions; }, [&] { ++actions; }));
        EXPECT_EQ(lines, std::vector<std::string>{"[Nakama] NakamaManager is not available!"});
        EXPECT_FALSE(engine::Prefs::HasKey(Keys::DisplayName));
        EXPECT_EQ(actions, 0);
        // The idle manager must be gone before Launch, which would otherwise pick it up and wait
        // for a setup that never starts.
        engine::Object::Destroy(go);
        harness.Step(2);
    }
    auto* manager = Launch();
    server.ClearRequests();
    bool done = false;
    std::string storedBeforeRead;
    Await(manager->UpdateUserDisplayName("Neo", [&] { done = true; }));
    // Read as soon as the task ends, ahead of the wait for the success action.
    storedBeforeRead = engine::Prefs::GetString(Keys::DisplayName);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(storedBeforeRead, "Neo");
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Method, "PUT");
    // The user name is set to the account's id, as the server keeps names unique.
    EXPECT_EQ(requests[0].Body, R"({"username":")" + manager->User()->Id + R"(","displayName":"Neo"})");
    EXPECT_EQ(manager->User()->DisplayName, "Neo");
    EXPECT_EQ(manager->User()->Username, manager->User()->Id);
    EXPECT_EQ(engine::Prefs::GetString(Keys::DisplayName), "Neo");
    EXPECT_TRUE(Logged("[Nakama] UpdateAccountAsync success"));
}
