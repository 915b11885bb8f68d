/*
 * Checks the outward-facing helpers: deep links, rating and review, the update button, Android
 * queries and the debug tool's rows. The popup actions are tested without any popup, through a
 * recording view that notes what they ask for. Tests on the fixture have analytics running, so
 * events can be read from the fake at once; the plain tests build their own environment and leave
 * analytics unstarted. Most of the helpers keep static or single-instance state, so the tests
 * clear it or compare against an earlier value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/save/SaveStore.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/GMToolRows.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/RateUsActions.h"
#include "framework/config/UpdateGameActions.h"
#include "framework/platform/AndroidJavaUti.h"
#include "framework/platform/AndroidPermissionsManager.h"
#include "framework/platform/AppReviewManager.h"
#include "framework/platform/QFDeeplinkManager.h"
#include "framework/platform/ReviewClient.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using services::analytics::AnalyticsParameter;
using Params = std::vector<AnalyticsParameter>;

namespace {

// Turns each request to the view into a string, so one list checks the calls, their arguments and
// their order together.
struct RecordingView : IPopUpView {
    void ClosePopUp(bool hasSound) override { calls.push_back(hasSound ? "close+sound" : "close"); }
    void ShowNotification(const std::string& title, const std::string& text) override {
        calls.push_back("notify " + title + " " + text);
    }
    std::vector<std::string> calls;
};

// Analytics up and running, so events land in the fake service at once.
class Framework : public ::testing::Test {
protected:
    // The step lets the start-up of analytics finish; before that, events would wait in the queue
    // and Names would miss them.
    Framework() {
        ReviewClient::Reset();
        TrackingManager::Instance();
        FirebaseManager::Instance();
        env.harness.Step();
    }
    // The review script and its ticket count are static and would otherwise carry over into the
    // next test.
    ~Framework() override { ReviewClient::Reset(); }

    std::vector<std::string> Names() const { return env.analytics->EventNames(); }

    FrameworkTestEnv env;
    RecordingView view;
};

}  // namespace

// The feature ends at a second question mark, so "shop?tab=2" gives "shop". Control characters are
// dropped and the rest joined, which turns "sh", a newline and "op" into "shop". Long text is cut
// at MAX_FEATURE_LENGTH bytes without splitting a character: 99 letters and a two-byte one make
// 101 bytes, and both bytes of the last go.
TEST_F(Framework, DeepLinksReportTheTextAfterTheFirstQuestionMark) {
    struct Row {
        std::string url;
        bool reported;
        std::string feature;
    };
    const std::vector<Row> rows = {
        {"tessiro://open?shop", true, "shop"},
        {"tessiro://open?shop?tab=2", true, "shop"},
        {"tessiro://open?", true, ""},
        {"tessiro://open", false, ""},
        {"tessiro://open?sh\nop\x01\x7f", true, "shop"},
        {"tessiro://open?" + std::string(500, 'a'), true, std::string(QFDeeplinkManager::MAX_FEATURE_LENGTH, 'a')},
        {"tessiro://open?" + std::string(99, 'a') + "\xC3\xA9", true, std::string(99, 'a')},  // no half character
    };
    auto* manager = QFDeeplinkManager::Instance();
    // Must be read before the first delivery, since the manager is a single instance and keeps the
    // last link.
    EXPECT_EQ(manager->DeepLinkURL(), QFDeeplinkManager::NO_LINK);
    EXPECT_FALSE(manager->IsProcessed);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url.substr(0, 40));
        env.analytics->Clear();
        env.posted.clear();
        // Cleared for each row, so a feature equal to the one before, as with the two "shop" rows,
        // still proves that it was set anew.
        manager->DeepLinkFeatures.clear();
        PlatformBridge::DeliverDeepLink(r.url);
        EXPECT_TRUE(manager->IsProcessed);
        EXPECT_EQ(manager->DeepLinkURL(), r.url);
        // A link without a question mark is still stored and marked processed, but it gives no
        // event. An empty text after the mark does count and is reported as an empty id.
        if (r.reported) {
            ASSERT_EQ(Names(), (std::vector<std::string>{"deeplink_open"}));
            EXPECT_EQ(env.analytics->Events()[0].Parameters, (Params{{"id", r.feature}}));
            EXPECT_EQ(manager->DeepLinkFeatures, r.feature);
            EXPECT_EQ(env.posted, (std::vector<std::string>{"deeplink_open"}));
        } else {
            EXPECT_TRUE(Names().empty());
            EXPECT_TRUE(env.posted.empty());
        }
    }
}

TEST(DeepLinks, TheLaunchLinkIsHandledAtOnce) {
    FrameworkTestEnv env;
    // Has to come before the first call to Instance, which picks up the launch link while the
    // manager is being created.
    PlatformBridge::SetLaunchDeepLink("tessiro://open?shop");
    auto* manager = QFDeeplinkManager::Instance();
    EXPECT_TRUE(manager->IsProcessed);
    EXPECT_EQ(manager->DeepLinkFeatures, "shop");
    EXPECT_EQ(env.posted, (std::vector<std::string>{"deeplink_open"}));
    EXPECT_EQ(TrackingManager::Instance()->QueuedCount(), 1u) << "waits for analytics like any event";
}

// Four and five stars mark the player as rated and request one review ticket; one to three only
// report the rating. The popup closes with sound in each case.
TEST_F(Framework, StarRatingsReviewFromFourAndMarkRated) {
    for (int star = 1; star <= 5; ++star) {
        SCOPED_TRACE(star);
        env.analytics->Clear();
        // The profile outlives the loop's passes, so without this the flag from an earlier star
        // could hide a wrong result.
        env.profile->SetIsRated(false);
        // The ticket count runs on through the loop, so the test looks at the difference: 1 for
        // stars four and five, 0 below.
        const int requestsBefore = ReviewClient::TicketRequests();
        RecordingView popupView;
        RateUsActions popup(popupView);
        popup.OnButtonStar(star);
        // The ticket is asked for over some frames and not inside the button call.
        env.harness.Step(3);
        const bool review = star > 3;
        EXPECT_EQ(popup.starRate, star);
        EXPECT_EQ(env.analytics->Events().at(0).Name, "popup_rate_rating");
        EXPECT_EQ(env.analytics->Events().at(0).Parameters, (Params{{"id", std::to_string(star)}}));
        EXPECT_EQ(env.profile->IsRated(), review);
        EXPECT_EQ(ReviewClient::TicketRequests() - requestsBefore, review ? 1 : 0);
        EXPECT_EQ(popupView.calls, (std::vector<std::string>{"close+sound"}));
    }
}

// Never and Cancel both close with sound, and Never also marks the player as rated. Submit depends
// on the text last given to OnReviewChanged: empty, it only notifies; filled, it closes first and
// then thanks. No translator is installed, so the notifications show the keys themselves.
TEST_F(Framework, RateUsButtons) {
    RateUsActions popup(view);
    popup.OnButtonNever();
    EXPECT_TRUE(env.profile->IsRated());
    popup.OnButtonCancel();
    popup.OnButtonSubmit();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"close+sound", "close+sound", "notify FAILED WRITE_YOUR_FEEDBACK"}))
        << "an empty feedback keeps the popup open";
    view.calls.clear();
    popup.OnReviewChanged("More songs please");
    popup.OnButtonSubmit();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"close+sound", "notify SUCCESS THANKS_FOR_REVIEW"}));
    popup.TrackingShowPopup();
    popup.TrackingClosePopup();
    // Six button and tracking calls lead to four events, so not each press is reported.
    EXPECT_EQ(Names(), (std::vector<std::string>{"popup_rate_close_review", "popup_rate_review", "popup_rate_show",
                                                 "popup_rate_close"}));
}

// The finish event tells whether the launch worked, with the id "success" or "fail". If the ticket
// itself fails, the flow stops after the start event and the launch result is never used.
TEST_F(Framework, ReviewFlowOutcomes) {
    using E = ReviewErrorCode;
    struct Row {
        E ticket;
        E launch;
        std::vector<std::string> events;
        Params finish;
    };
    const std::vector<Row> rows = {
        {E::NoError, E::NoError, {"app_review_start", "app_review_finish"}, {{"id", "success"}}},
        {E::NoError, E::ErrorLaunchingFlow, {"app_review_start", "app_review_finish"}, {{"id", "fail"}}},
        {E::PlayStoreNotFound, E::NoError, {"app_review_start"}, {}},
    };
    auto* manager = AppReviewManager::Instance();
    for (const auto& r : rows) {
        env.analytics->Clear();
        ReviewClient::SetScript({r.ticket, r.launch});
        manager->StartRequestReview();
        // Enough frames for the ticket and the launch to answer one after the other.
        env.harness.Step(4);
        EXPECT_EQ(Names(), r.events);
        // The row with a failed ticket has one event only, so there is no second entry to read.
        if (r.events.size() == 2) {
            EXPECT_EQ(env.analytics->Events()[1].Parameters, r.finish);
        }
        // The manager is shared by the rows, and the flag must drop after a failure as well as
        // after a success.
        EXPECT_FALSE(manager->IsFlowRunning());
    }
}

// The address is read from the remote record at the press. The https one is opened and the intent
// one is not, yet both presses report the click and reach the view once.
TEST_F(Framework, UpdateGameButtonOpensOnlyASafeAddress) {
    UpdateGameActions popup(view);
    env.host->RemoteConfigData().QUpdateNewGame = "https://games.example/next";
    popup.OnButtonUpdate();
    env.host->RemoteConfigData().QUpdateNewGame = "intent://evil";
    popup.OnButtonUpdate();
    EXPECT_EQ(PlatformBridge::OpenedUrls(), (std::vector<std::string>{"https://games.example/next"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"popup_update_game_click", "popup_update_game_click"}));
    EXPECT_EQ(view.calls.size(), 2u);
}

// Exactly two ASCII letters pass, in the case they came in. Length alone is not enough: the value
// \xC3\x9C has two bytes but is one accented letter, and "a " and "1a" are also refused.
TEST(AndroidHelpers, NetworkCountryIsTakenOnlyAsTwoLetters) {
    FrameworkTestEnv env;
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
        {"vn", "vn"}, {"DE", "DE"}, {"", std::nullopt}, {"VNM", std::nullopt}, {"1a", std::nullopt},
        {"v", std::nullopt}, {"\xC3\x9C", std::nullopt}, {"../", std::nullopt}, {"a ", std::nullopt},
    };
    for (const auto& [setting, expected] : rows) {
        PlatformSettings s;
        s.NetworkCountryIso = setting;
        PlatformBridge::SetSettings(s);
        EXPECT_EQ(AndroidJavaUti::GetNetworkCountryISO(), expected) << setting;
    }
}

TEST(AndroidHelpers, PermissionNamesAndTheSettingsPage) {
    FrameworkTestEnv env;
    // Grants are static, so they are cleared at both ends of the test.
    AndroidPermissionsManager::Reset();
    EXPECT_EQ(AndroidPermissionsManager::GetPermissionStr(AndroidPermission::CAMERA), "android.permission.CAMERA");
    EXPECT_EQ(AndroidPermissionsManager::GetPermissionStr(AndroidPermission::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
    std::vector<std::string> granted;
    AndroidPermissionCallback callback([&](const std::string& n, bool) { granted.push_back(n); }, nullptr);
    // The answer arrives during this call, so the list can be checked without stepping the engine.
    AndroidPermissionsManager::RequestPermission("android.permission.CAMERA", callback);
    EXPECT_EQ(granted, (std::vector<std::string>{"android.permission.CAMERA"}));
    EXPECT_TRUE(AndroidPermissionsManager::IsPermissionGranted("android.permission.CAMERA"));
    const auto intent = AndroidPermissionsManager::OpenAppSettingPermission();
    EXPECT_EQ(intent.Action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intent.Category, "android.intent.category.DEFAULT");
    // The settings page is addressed by the running app's package name behind the "package:"
    // scheme.
    EXPECT_EQ(intent.Data, "package:" + AndroidJavaUti::CurrentPkgName());
    EXPECT_EQ(intent.Flags, 0x10000000);
    AndroidPermissionsManager::Reset();
}

// The rows write straight into the two records passed in, so an accepted edit shows at once; only
// the debug record is read back from storage here.
TEST(DebugTool, RowsEditTheRecordsAndClosingSavesTheDebugSwitches) {
    FrameworkTestEnv env;
    RecordingView view;
    RemoteConfigDataModel remote;
    QFDebugDataModel debug;
    GMToolRows tool(view, remote, debug);

    const auto& rows = tool.Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().Label, "Debug Config");
    // One heading and 4 debug rows, then one heading and 59 remote rows, 65 in all. The second
    // heading therefore has index 1 + 4 = 5. A new editable field changes these numbers.
    EXPECT_EQ(rows.size(), 1u + 4u + 1u + 59u);
    EXPECT_EQ(rows[5].Label, "Remote Config");

    // The flag picks the section to search: true for the remote rows, false for the debug rows.
    GMRow* ints = tool.FindRow("RateMinStar", true);
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints->RowKind, GMRow::Kind::IntField);
    EXPECT_EQ(ints->Text, "3");
    // The whole text must be a number; a leading 12 is not taken, and the record keeps its 3.
    EXPECT_FALSE(ints->OnText("12a"));
    EXPECT_EQ(remote.RateMinStar, 3);
    EXPECT_TRUE(ints->OnText("12"));
    EXPECT_EQ(remote.RateMinStar, 12);
    // Larger than a 32-bit integer can hold, so it is refused and not cut down.
    EXPECT_FALSE(ints->OnText("99999999999"));

    GMRow* floats = tool.FindRow("MusicTimeLatencyBluetooth", true);
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(floats->Text, "0.2");
    EXPECT_TRUE(floats->OnText("0.35"));
    EXPECT_FLOAT_EQ(remote.MusicTimeLatencyBluetooth, 0.35f);
    // A decimal comma is refused; the point is the only separator accepted.
    EXPECT_FALSE(floats->OnText("0,5"));

    tool.FindRow("IsSkipAds", false)->OnToggle(true);
    tool.FindRow("CurrentCountry", false)->OnText("VN");
    EXPECT_TRUE(debug.IsSkipAds);

    // Closing writes the debug record to storage, and the lines below load it back with the same
    // path and save setting to prove it.
    EXPECT_TRUE(tool.ClosePopUp(true, false));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"close+sound"}));
    const auto saved =
        engine::SaveStore::LoadRecord<QFDebugDataModel>(GameDataFilePath::DEBUG_DATA, QFGameConfig::SaveSetting());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->IsSkipAds);
    EXPECT_EQ(saved->CurrentCountry, "VN");
}
