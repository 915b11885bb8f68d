/*
 * Covers TrackingManager, the front through which the game logs analytics events: queueing until
 * Firebase is ready, parameter building, persistent counters, song orders, checkpoints and the
 * fixed table of event names. The Tracking fixture holds back the fake analytics' answer, so a
 * test chooses whether it logs before or after readiness. Start comes first, because it creates
 * the managers and steps the harness; MakeReady then delivers the answer and sends whatever was
 * queued. Results are read from the fake's recorded events, in the order sent, and for counters
 * from Prefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using services::analytics::AnalyticsParameter;
using Params = std::vector<AnalyticsParameter>;

namespace {

class Tracking : public ::testing::Test {
protected:
    // Analytics becomes ready only when the test says so.
    Tracking() : env(true, /*answerAtOnce=*/false) {}

    // Call this after Start, since FirebaseManager has to exist and be waiting for the answer. A
    // failed ASSERT in a helper ends only the helper, so the test body would carry on.
    void MakeReady() {
        env.analytics->DeliverDependencyResult();
        ASSERT_TRUE(FirebaseManager::IsInitSuccess);
    }
    // TrackingManager is created before FirebaseManager, and the step then lets both start. Until
    // this has run, the tracking pointer is null.
    void Start() {
        tracking = TrackingManager::Instance();
        FirebaseManager::Instance();
        env.harness.Step();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : env.analytics->Events()) names.push_back(e.Name);
        return names;
    }
    // Uses at(), so asking for an event that was not sent throws and fails the test instead of
    // reading past the end.
    const Params& ParamsOf(size_t i) const { return env.analytics->Events().at(i).Parameters; }

    // The name and price chosen here come back in the expected parameters: id 7 gives song_name
    // "song_7", and the default price gives song_unlock_type "Ads".
    static SongDataModel Song(int id, PriceType price = PriceType::Ads) {
        SongDataModel s;
        s.ID = id;
        s.SongNameDownload = "song_" + std::to_string(id);
        s.Price = ItemPrice(price, 0);
        return s;
    }

    FrameworkTestEnv env;
    TrackingManager* tracking = nullptr;
};

}  // namespace

TEST_F(Tracking, EventsBeforeReadinessGoOutFirstAndInOrder) {
    // A listener that hears the readiness before the façade does and logs at
    // once must still come after everything queued.
    EventDispatcher::Instance()->RegisterListener(
        QFEventID::FirebaseInitSuccess,
        EventListener::Keyed(nullptr, "early", [this](const EventParam&) { tracking->LogEvent("d"); }));
    Start();
    tracking->LogEvent("a");
    tracking->LogEvent("b", "x", 2.5);
    tracking->LogEvent("c", "shop");
    EXPECT_TRUE(env.analytics->Events().empty());
    EXPECT_EQ(tracking->QueuedCount(), 3u);
    MakeReady();
    tracking->LogEvent("e");
    // "d" is logged while a, b and c are still waiting, so sending it directly at that moment
    // would put it first. "e" shows that later events follow the flushed queue.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(ParamsOf(1), (Params{{"x", 2.5}}));
    // A single text without a parameter name is sent under "id".
    EXPECT_EQ(ParamsOf(2), (Params{{"id", "shop"}}));
}

TEST_F(Tracking, ValuesAreTakenWhenLoggedAndNullTextIsEmpty) {
    Start();
    std::string value = "first";
    tracking->LogEvent("v", "p", value);
    // Changed after logging but before sending. The event must still say "first", so the queue has
    // to hold a copy and not a reference to the caller's string.
    value = "second";
    // The cast picks the text overload. A null pointer becomes an empty text, both with a
    // parameter name and in the single-text form.
    tracking->LogEvent("n", "p", static_cast<const char*>(nullptr));
    tracking->LogEvent("m", static_cast<const char*>(nullptr));
    MakeReady();
    EXPECT_EQ(ParamsOf(0), (Params{{"p", "first"}}));
    EXPECT_EQ(ParamsOf(1), (Params{{"p", ""}}));
    EXPECT_EQ(ParamsOf(2), (Params{{"id", ""}}));
}

TEST_F(Tracking, FlatArraysPairUpAndDropAnOddTail) {
    Start();
    MakeReady();
    // "a" pairs with "1" and the lone "b" is dropped, but the event itself is still sent. An empty
    // list likewise sends the event, without parameters.
    tracking->LogEvent("flat", std::vector<std::string>{"a", "1", "b"});
    tracking->LogEvent("none", std::vector<std::string>{});
    EXPECT_EQ(ParamsOf(0), (Params{{"a", "1"}}));
    EXPECT_TRUE(ParamsOf(1).empty());
}

TEST_F(Tracking, AccumulatedEventsCountPerEventAndDropOddArrays) {
    Start();
    MakeReady();
    // Stricter than LogEvent: an odd list cancels the whole event, and the counter is left
    // untouched, so no key appears in Prefs.
    tracking->LogEventAccumulated("ads_interstitial_request", {"only_name"});
    EXPECT_TRUE(env.analytics->Events().empty());
    EXPECT_FALSE(engine::Prefs::HasKey("ads_interstitial_request"));

    tracking->LogEventAccumulated("ads_interstitial_request", {"reason", "x"});
    // Goes offline only after readiness, because FirebaseManager skips analytics altogether when
    // it starts without a network. From here on the connection parameter reads "offline".
    PlatformBridge::SetNetworkReachable(false);
    tracking->LogEventAccumulated("ads_interstitial_request", {"reason", "y"});
    tracking->LogEventAccumulated("game_open");
    // The count sent is the value before the increment, so the first event carries 0 and the
    // second 1, while Prefs ends at 2. Each event name has its own counter, so game_open starts
    // again at 0. Connection and count are appended after the caller's own parameters.
    EXPECT_EQ(ParamsOf(0), (Params{{"reason", "x"}, {"connection", "online"}, {"accumulated_count", 0}}));
    EXPECT_EQ(ParamsOf(1), (Params{{"reason", "y"}, {"connection", "offline"}, {"accumulated_count", 1}}));
    EXPECT_EQ(ParamsOf(2), (Params{{"connection", "offline"}, {"accumulated_count", 0}}));
    EXPECT_EQ(engine::Prefs::GetInt("ads_interstitial_request"), 2);
}

TEST_F(Tracking, AccumulatedCountersAreCountedAtLogTimeEvenWhenQueued) {
    Start();
    tracking->LogEventAccumulated("game_open");
    tracking->LogEventAccumulated("game_open");
    // Both events are still queued, yet the stored counter has already moved. Each event's number
    // is fixed when it is logged, so the second one carries 1 however late it is sent.
    EXPECT_EQ(engine::Prefs::GetInt("game_open"), 2);
    MakeReady();
    EXPECT_EQ(ParamsOf(1).back(), (AnalyticsParameter{"accumulated_count", 1}));
}

TEST_F(Tracking, NewSongsGetOrdersAndOrderEventsUpToFifty) {
    Start();
    MakeReady();
    // Songs 101 to 151 are started once each and receive orders 1 to 51. Only orders up to 50 send
    // their own event, so song 151 gets an order but no order event.
    for (int id = 1; id <= 51; ++id) tracking->LogSongStart(Song(100 + id), "home", "");
    tracking->LogSongStart(Song(101), "replay", "battle");  // a later play keeps its order

    std::vector<std::string> orderEvents;
    // rfind with position 0 matches only at the start of the name, so this is a prefix check.
    for (const auto& name : Names())
        if (name.rfind("y_play_song_with_order_", 0) == 0) orderEvents.push_back(name);
    ASSERT_EQ(orderEvents.size(), 50u);
    EXPECT_EQ(orderEvents.front(), "y_play_song_with_order_1");
    EXPECT_EQ(orderEvents.back(), "y_play_song_with_order_50");
    EXPECT_EQ(tracking->GetSongOrder(151), "51");
    EXPECT_EQ(tracking->GetSongOrder(101), "1");

    const auto& events = env.analytics->Events();
    // The order event goes out before the song_start of the same play and carries only the song's
    // name.
    EXPECT_EQ(events[0].Parameters, (Params{{"song_name", "song_101"}}));
    // The long start form, with its per-song counter.
    const auto& replay = events.back();
    EXPECT_EQ(replay.Name, "song_start");
    EXPECT_EQ(replay.Parameters, (Params{{"song_name", "song_101"},
                                         {"song_mode", "battle"},
                                         {"song_unlock_type", "Ads"},
                                         {"song_play_type", "replay"},
                                         {"song_order", "1"},
                                         {"connection", "online"},
                                         {"accumulated_count", 1}}));
}

TEST_F(Tracking, ShortSongStartCountsTheLevelStartAndEndUsesTheLastNamedStart) {
    Start();
    MakeReady();
    // Ending a song that was not started is allowed. Play type and mode are empty, and the song
    // already reports order "1".
    tracking->LogSongEnd(Song(7), 40, 12, "miss");  // before any start: empty type and mode
    tracking->LogSongStart(Song(7));
    tracking->LogSongStart(Song(7), "home", "");
    tracking->LogSongEnd(Song(7), 100, 80, "");

    const auto& events = env.analytics->Events();
    // Four calls give four events. No separate order event appears among them, the song having had
    // its order since the early end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Parameters, (Params{{"song_name", "song_7"},
                                            {"song_unlock_type", "Ads"},
                                            {"song_play_type", ""},
                                            {"song_mode", ""},
                                            {"song_order", "1"},
                                            {"song_progress", 40},
                                            {"song_last_note", 12},
                                            {"die_reason", "miss"},
                                            {"connection", "online"},
                                            {"accumulated_count", 0}}));
    EXPECT_EQ(events[1].Parameters, (Params{{"song_name", "song_7"}, {"song_order", "1"}}));
    // One short and one long start were logged, and the profile counted a single level start.
    // Calling both forms for one play therefore does not count it twice.
    EXPECT_EQ(env.profile->LevelStartCount(), 1);
    // Type and mode are remembered from the start that named them, which here is the long form.
    // Its empty mode was stored as "normal", and the end event reuses both values.
    EXPECT_EQ(events[3].Parameters[2], (AnalyticsParameter{"song_play_type", "home"}));
    EXPECT_EQ(events[3].Parameters[3], (AnalyticsParameter{"song_mode", "normal"}));
    EXPECT_EQ(events[3].Parameters.back(), (AnalyticsParameter{"accumulated_count", 1}));
}

TEST_F(Tracking, PassStarSendsOneEventPerNewStarTotal) {
    Start();
    MakeReady();
    tracking->LogPassStar(10, 0);
    EXPECT_TRUE(env.analytics->Events().empty());
    // The first number is the total before the song and the second the stars gained, so 10 and 3
    // report the totals 11, 12 and 13 one by one. A gain of 0 sends nothing.
    tracking->LogPassStar(10, 3);
    ASSERT_EQ(Names(), (std::vector<std::string>(3, "song_star_pass")));
    EXPECT_EQ(ParamsOf(0), (Params{{"id", "11"}}));
    EXPECT_EQ(ParamsOf(2), (Params{{"id", "13"}}));
}

TEST_F(Tracking, ImpressionsOfTheSecondSdkAreReportedOnce) {
    Start();
    MakeReady();
    // An "Admob" impression is sent under qf_ad_impression alone.
    tracking->LogAdImpression("Admob", "net", "unit", "BANNER", 0.01, "USD");
    EXPECT_EQ(Names(), (std::vector<std::string>{"qf_ad_impression"}));
    // An "Applovin" impression goes out twice, under both names and with identical parameters.
    // Adding the second name for Admob as well would break the expectation above.
    tracking->LogAdImpression("Applovin", "net", "unit", "INTER", 0.02, "USD");
    ASSERT_EQ(Names(), (std::vector<std::string>{"qf_ad_impression", "qf_ad_impression", "ad_impression"}));
    EXPECT_EQ(ParamsOf(1), ParamsOf(2));
    EXPECT_EQ(ParamsOf(1), (Params{{"ad_platform", "Applovin"},
                                   {"ad_source", "net"},
                                   {"ad_unit_name", "unit"},
                                   {"ad_format", "INTER"},
                                   {"value", 0.02},
                                   {"currency", "USD"}}));
}

TEST_F(Tracking, CheckpointsOncePerInstallationUpToTwenty) {
    Start();
    MakeReady();
    // Above the limit of twenty, so nothing is sent.
    tracking->LogCheckpoint(21);
    tracking->LogCheckpoint(3);
    tracking->LogCheckpoint(3);
    // Completing a level also records the checkpoint of that number, after the level event itself.
    // The number is padded to two digits: 7 becomes checkpoint_07.
    tracking->LogLevelCompleted(7, "main");
    EXPECT_EQ(Names(), (std::vector<std::string>{"checkpoint_03", "level_completed", "checkpoint_07"}));

    std::vector<std::string> raised;
    tracking->OnLogLTVCheckpoint.Connect(nullptr, [&](const std::string& n) { raised.push_back(n); });
    // The amount is written in hundredths with three digits, so 0.1 becomes 010 and 1.0 becomes
    // 100. Going through float makes the value slightly more than 0.1, and the name must not be
    // affected by that.
    tracking->LogLTVCheckPoint(3, static_cast<double>(0.1f));
    tracking->LogLTVCheckPoint(0, 1.0);
    EXPECT_EQ(raised, (std::vector<std::string>{"LTV_D3_010", "LTV_D0_100"}));
}

TEST_F(Tracking, CurrencyReportsCarryTypedValuesAndReachAttribution) {
    Start();
    MakeReady();
    env.harness.RunFor(0.6);  // the attribution bridges are up
    QF_MMPManager::Instance();
    env.harness.Step();
    // Five billion does not fit in 32 bits, so a narrower type anywhere on the way would change
    // the amount in one of the two reports.
    tracking->LogVirtualCurrencyEarn("coin", 5000000000LL, "daily", 4);
    // Analytics receives the amount and level as numbers, whereas the attribution report below
    // carries the same values as text.
    EXPECT_EQ(ParamsOf(0), (Params{{"virtual_currency_name", "coin"},
                                   {"value", int64_t{5000000000LL}},
                                   {"source", "daily"},
                                   {"level", 4}}));
    const auto& calls = env.attribution->Calls();
    ASSERT_FALSE(calls.empty());
    // Looks at the last call because the SDK's own startup calls may come before it.
    EXPECT_EQ(calls.back().Name, "af_currency_earn");
    using V = services::attribution::AttributionValues;
    EXPECT_EQ(calls.back().Values,
              (V{{"af_currency", "coin"}, {"af_level", "4"}, {"af_value", "5000000000"}, {"af_placement", "daily"}}));
}

TEST_F(Tracking, LevelNameFallsBackToThePlayersLevel) {
    Start();
    // No level has been started yet, so the name comes from the player's level, and a negative one
    // is reported as "1".
    env.profile->SetLevel(-4);
    EXPECT_EQ(tracking->LevelNameTracking(), "1");
    // MakeReady is not called in this test. The level name and type change as soon as the start is
    // logged, even though the event itself is still waiting.
    tracking->LogLevelStart(12, "bonus");
    EXPECT_EQ(tracking->LevelNameTracking(), "12");
    EXPECT_EQ(tracking->LevelType, "bonus");
}

TEST(TrackingNames, TheEventTableIsTheAgreedList) {
    // The comparison covers order as well as spelling, so a renamed, added, removed or moved entry
    // in TrackingEventName::All() has to be matched here.
    const std::vector<std::string_view> golden = {
        "first_ads_show",
        "view_ads_to_zindle_song",
        "view_ads_to_unlock_themes",
        "view_ads_to_take_event_season_rewards",
        "album_unlock_ads_completed",
        "song_star_pass",
        "leaderboard_level_require_passed",
        "scene_menuhome_open",
        "popup_profile_show",
        "popup_profile_edit",
        "popup_free_song_show",
        "popup_free_song_close",
        "pop_up_event_season_show",
        "pop_up_event_season_close",
        "popup_album_show",
        "popup_album_click",
        "popup_album_close",
        "popup_album_completed",
        "online_open_tab",
        "online_open_scene",
        "online_find_success",
        "online_find_failed",
        "online_find_bot",
        "online_open_game",
        "online_open_result",
        "online_rematch",
        "reason",
        "user_cancel",
        "download_song",
        "server_cant_join",
        "xmas_enable_home",
        "xmas_event_joined",
        "pop_up_xmas_event_show",
        "pop_up_xmas_event_close",
        "xmas_event_roll_rewards",
        "xmas_view_rewarded",
        "maingame_click_theme_ui",
        "song_start_daily_free",
        "board_search_song_start",
        "zindle_song_start",
        "zindle_song_end",
        "first_remote_config",
        "first_game_open",
        "first_game_start",
        "first_game_result",
        "first_game_result_action",
        "first_user_start",
        "first_user_result",
        "mmp_attribution",
        "checkpoint",
        "game_open",
        "notification_click",
        "deeplink_open",
        "level_start",
        "level_fail",
        "level_completed",
        "d7_level_count",
        "d7_ads_count",
        "song_display",
        "song_start",
        "song_end",
        "song_completed",
        "song_fail",
        "y_play_song_with_order",
        "user_location_detected",
        "check_user_eu_region",
        "ios_att_request",
        "ios_att_answer",
        "app_review_start",
        "app_review_finish",
        "app_review_rate",
        "ad_impression",
        "qf_ad_impression",
        "first_ads_count",
        "ads_interstitial_request",
        "ads_interstitial_request_failed",
        "ads_interstitial_request_success",
        "ads_interstitial_show_ready",
        "ads_interstitial_show_notready",
        "ads_interstitial_show",
        "ads_interstitial_show_finish",
        "ads_interstitial_show_failed",
        "ads_interstitial_show_timeout",
        "ads_interstitial_click",
        "ads_interstitial_closed",
        "ads_interstitial_paid",
        "ads_rewarded_request",
        "ads_rewarded_request_failed",
        "ads_rewarded_request_success",
        "ads_rewarded_show_notready",
        "ads_rewarded_show_ready",
        "ads_rewarded_show",
        "ads_rewarded_show_failed",
        "ads_rewarded_show_finish",
        "ads_rewarded_click",
        "ads_rewarded_closed",
        "ads_rewarded_paid",
        "view_ads_to_",
        "ads_appopen_request",
        "ads_appopen_request_failed",
        "ads_appopen_request_success",
        "ads_appopen_show",
        "ads_appopen_show_failed",
        "ads_appopen_click",
        "ads_appopen_closed",
        "ads_appopen_paid",
        "ads_banner_click",
        "ads_banner_paid",
        "ads_native_show",
        "ads_native_click",
        "ads_native_paid",
        "view_ads_to_reward_coin",
        "view_ads_to_unlock_song",
        "view_ads_to_unlock_song_result",
        "view_ads_to_unlock_next_song",
        "view_ads_to_continue",
        "view_ads_to_dailyreward",
        "earn_virtual_currency",
        "spend_virtual_currency",
        "coin_to_unlock_song",
        "download_file_failed",
        "download_file_backup_url_start",
        "download_file_backup_url_success",
        "download_file_cancel",
        "download_file_no_network",
        "popup_update_game_show",
        "popup_update_game_click",
        "popup_update_game_close",
        "popup_dailyreward_show",
        "popup_dailyreward_close",
        "popup_rate_show",
        "popup_rate_rating",
        "popup_rate_close",
        "popup_rate_review",
        "popup_rate_close_review"
    };
    const auto& all = TrackingEventName::All();
    // Compares the length first, so a missing or extra entry is reported as a plain number before
    // the long list comparison.
    ASSERT_EQ(all.size(), 135u);
    EXPECT_EQ(std::vector<std::string_view>(all.begin(), all.end()), golden);
    // These constants are pinned one by one because their texts cannot all be derived from their
    // names: NOT_READY, for example, is spelled "notready".
    EXPECT_STREQ(TrackingEventName::PLAY_SONG_WITH_ORDER, "y_play_song_with_order");
    EXPECT_STREQ(TrackingEventName::MATCHING_FAILED_REASON, "reason");
    EXPECT_STREQ(TrackingEventName::ADS_REWARDED_SHOW_NOT_READY, "ads_rewarded_show_notready");
    // The prefix "view_ads_to_" already ends in an underscore, so the suffix is simply appended.
    // The numbered helpers below add the underscore themselves: 5 gives d7_level_count_5.
    EXPECT_EQ(TrackingEventName::ViewAdsTo("unlock_song_album"), "view_ads_to_unlock_song_album");
    EXPECT_EQ(TrackingEventName::D7LevelCount(5), "d7_level_count_5");
    EXPECT_EQ(TrackingEventName::D7AdsCount(40), "d7_ads_count_40");
    EXPECT_EQ(TrackingEventName::PlaySongWithOrder(12), "y_play_song_with_order_12");
}
