/*
 * Exercises the forced and optional update path from plain version strings up to a live popup. The
 * first tests are tables over the pure functions: part-by-part comparison, then the decision built
 * on version strings and an optional address. The popup test drives one component through many
 * addresses and then presses its button. The flow tests share a fixture and step the engine by
 * hand, because the check appears only some frames after the remote configuration has completed.
 * In them the order of Init, FirebaseManager::Instance, CompleteFetch and Step is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/config/QFCoreForceUpdate.h"
#include "framework/config/UIPopUpForceUpdate.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using Kind = QFCoreForceUpdate::PopupKind;
using Decision = QFCoreForceUpdate::Decision;

TEST(ForceUpdateVersions, CompareNumericallyOverTheSharedParts) {
    struct Row {
        const char* v1;
        const char* v2;
        int expected;
    };
    const Row rows[] = {
        {"1.5", "1.4.0", 1},      {"1.4.1", "1.4.0", 1},  {"1.4", "1.4.0", 0},   {"1.2", "1.2.7", 0},
        {"1.9.9", "1.10.0", -1},  {"1.10.0", "1.9.9", 1}, {"", "1.4.0", -1},     {"1.x", "1.4", -1},
        {"1.4", "1.x", -1},       {"1.5", "1.4.0-beta", 1}, {"1..2", "1.0.2", -1}, {"2", "10", -1},
        {"1.4.0-beta", "1.4.0-beta", -1},  // an unparsable part never asks for an update
    };
    for (const auto& r : rows)
        EXPECT_EQ(QFCoreForceUpdate::CompareVersion(r.v1, r.v2), r.expected) << r.v1 << " vs " << r.v2;
}

// A non-empty new-game address outranks both version keys and forces the popup even when the app
// is at 9.9 and both keys say 1.0. Next comes the minimum, then the target, which can only yield
// an optional popup. Equality asks for nothing: target 1.4 against app 1.4.0 agrees on the shared
// parts.
TEST(ForceUpdateVersions, DecisionOrder) {
    struct Row {
        const char* newGame;
        const char* minimum;
        const char* target;
        const char* app;
        Decision expected;
    };
    const Row rows[] = {
        {"", "", "", "1.4.0", {}},
        {"", "1.5", "", "1.4.0", {Kind::Forced, std::nullopt}},
        {"", "", "1.4.1", "1.4.0", {Kind::Optional, std::nullopt}},
        {"", "", "1.4", "1.4.0", {}},
        {"", "1.9.9", "", "1.10.0", {}},
        {"", "1.5", "", "1.4.0-beta", {Kind::Forced, std::nullopt}},
        {"", "1.5", "1.6", "1.4.0", {Kind::Forced, std::nullopt}},  // minimum wins over target
        {"market://details?id=com.other", "", "", "1.4.0", {Kind::Forced, "market://details?id=com.other"}},
        {"https://x.example/new", "1.0", "1.0", "9.9", {Kind::Forced, "https://x.example/new"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QFCoreForceUpdate::Decide(r.newGame, r.minimum, r.target, r.app), r.expected)
            << r.newGame << "|" << r.minimum << "|" << r.target << "|" << r.app;
}

TEST(ForceUpdatePopup, UpdateButtonOpensOnlyStoreOrHttpsAddressesInPrecedence) {
    FrameworkTestEnv env;
    // The environment's constructor resets the bridge, so the settings must follow it. The package
    // name given here is what the store fallback address is made from.
    PlatformBridge::SetSettings({"1.4.0", "com.quofen.tessiro", ""});
    auto* go = engine::GameObject::Create("popup");
    auto* popup = go->AddComponent<UIPopUpForceUpdate>();
    struct Row {
        const char* newGame;
        const char* expected;
    };
    const Row rows[] = {
        {"market://details?id=com.quofen.next", "market://details?id=com.quofen.next"},
        {"https://games.example/next", "https://games.example/next"},
        {"", "market://details?id=com.quofen.tessiro"},
        {"http://plain.example/", "market://details?id=com.quofen.tessiro"},
        {"javascript:alert(1)", "market://details?id=com.quofen.tessiro"},
        {"file:///etc/passwd", "market://details?id=com.quofen.tessiro"},
        {"https://a.example/x; rm -rf ~", "market://details?id=com.quofen.tessiro"},
        {"market://details?id=$(reboot)", "market://details?id=com.quofen.tessiro"},
    };
    for (const auto& r : rows) {
        // The same popup is set up again for each row, so an address from the row before must not
        // linger.
        popup->Setup(true, std::string(r.newGame));
        EXPECT_EQ(popup->UpdateUrl(), r.expected) << r.newGame;
    }
    popup->Setup(true, std::string("https://games.example/next"));
    popup->OnButtonUpdate();
    // The exact list also shows that asking for UpdateUrl in the loop opened nothing.
    EXPECT_EQ(PlatformBridge::OpenedUrls(), (std::vector<std::string>{"https://games.example/next"}));
    EXPECT_TRUE(go->activeSelf()) << "the popup stays up";
}

namespace {

// Starts each flow test with no check object, a registered popup template and an installed app
// version of 1.4.0.
class ForceUpdateFlow : public ::testing::Test {
protected:
    ForceUpdateFlow() {
        QFCoreForceUpdate::ResetStatics();
        UIPopUpForceUpdate::RegisterTemplate();
        PlatformBridge::SetSettings({"1.4.0", "com.quofen.tessiro", ""});
    }
    // Runs before the env member is destroyed, so the check's statics are cleared while the engine
    // still exists.
    ~ForceUpdateFlow() override { QFCoreForceUpdate::ResetStatics(); }

    // Searches afresh on each call and returns null while no check object exists, which is how the
    // tests tell "not started" from "started without a popup".
    QFCoreForceUpdate* Check() {
        auto found = engine::FindObjectsOfType<QFCoreForceUpdate>();
        return found.empty() ? nullptr : found.front();
    }

    FrameworkTestEnv env;
};

}  // namespace

TEST_F(ForceUpdateFlow, OfflineStartUpStillRunsTheCheck) {
    env.host->RemoteConfigData().QUpdateMinVersion = "1.5";
    // With no network the remote loading completes without a fetch, so the values already in the
    // host record, here the minimum 1.5, are what the check reads.
    PlatformBridge::SetNetworkReachable(false);
    // The remote configuration completes before the update check listens.
    FirebaseManager::Instance();
    env.harness.Step();
    ASSERT_TRUE(FirebaseManager::Instance()->IsLoadRemoteCompleted);
    QFCoreForceUpdate::Init();
    env.harness.Step(3);
    auto* check = Check();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(check->Popup(), nullptr);
    EXPECT_FALSE(check->Popup()->m_btnCancel->activeSelf()) << "a forced popup has no way out";
}

TEST_F(ForceUpdateFlow, OptionalPopupAfterTheFetchAndCancelHidesIt) {
    // 1.4.1 against the installed 1.4.0 differs in the third part, 1 over 0, so the popup is
    // optional and shows its cancel button.
    env.remote->SetFetchedValues({{"QUpdateTargetVersion", "1.4.1"}});
    // Init is not called in this test; loading the scene after this installation is what sets the
    // check going.
    QFCoreForceUpdate::InstallAutoInit();
    engine::SceneManager::SetBuildList({{"Only", [](engine::Scene&) {}}});
    engine::SceneManager::LoadScene(0);
    FirebaseManager::Instance();
    env.harness.Step(2);
    EXPECT_EQ(Check(), nullptr) << "nothing before the remote configuration is in";
    env.remote->CompleteFetch();
    env.harness.Step(3);
    ASSERT_NE(Check(), nullptr);
    auto* popup = Check()->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_btnCancel->activeSelf());
    popup->OnButtonCancel();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// A failed fetch leaves no check object at all, unlike a successful fetch without keys, where the
// object exists and merely has no popup.
TEST_F(ForceUpdateFlow, AFailedFetchMeansNoCheck) {
    QFCoreForceUpdate::Init();
    FirebaseManager::Instance();
    env.harness.Step();
    env.remote->CompleteFetch(services::analytics::FetchOutcome::Failed);
    env.harness.Step(3);
    EXPECT_EQ(Check(), nullptr);
}

TEST_F(ForceUpdateFlow, NoKeysNoPopup) {
    QFCoreForceUpdate::Init();
    FirebaseManager::Instance();
    env.harness.Step();
    env.remote->CompleteFetch();
    env.harness.Step(3);
    ASSERT_NE(Check(), nullptr);
    EXPECT_EQ(Check()->Popup(), nullptr);
}
