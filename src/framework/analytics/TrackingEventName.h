/*
 * Gathers the event names as compile-time text, so that call sites share one spelling. Whole names
 * stand beside a few bases, which the static builders at the end complete with a number or a
 * placement. TrackingManager picks a constant or calls a builder, then sends or queues an event
 * under that name. COUNT sizes the table that All() returns, so the constants, COUNT and the list
 * in the .cpp have to change together.
 */
#pragma once
// Every analytics event name the game may send. The event names are the
// contract with whoever reads the analytics: change none of them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quofen {

// Holds no state: every member is static, and the class serves as a scope for the names. The
// constants are C strings, which convert to std::string for logging and to string_view for the
// table.
class TrackingEventName {
public:
    static constexpr const char* FIRST_ADS_SHOW = "first_ads_show";
    // This and the other whole view_ads_to_ names equal what ViewAdsTo builds:
    // ViewAdsTo("zindle_song") gives this very text. Changing the prefix in VIEW_ADS_TO alone
    // would split one event into two names.
    static constexpr const char* VIEW_ADS_TO_ZINDLE_SONG = "view_ads_to_zindle_song";
    static constexpr const char* VIEW_ADS_TO_UNLOCK_THEMES = "view_ads_to_unlock_themes";
    static constexpr const char* VIEW_ADS_TO_TAKE_EVENT_SEASON_REWARDS = "view_ads_to_take_event_season_rewards";
    static constexpr const char* ALBUM_UNLOCK_ADS_COMPLETED = "album_unlock_ads_completed";
    // LogPassStar sends this once for each star gained, with the number of that star under the id
    // key.
    static constexpr const char* SONG_STAR_PASS = "song_star_pass";
    static constexpr const char* LEADERBOARD_LEVEL_REQUIRE_PASSED = "leaderboard_level_require_passed";
    static constexpr const char* SCENE_MENUHOME_OPEN = "scene_menuhome_open";
    static constexpr const char* POPUP_PROFILE_SHOW = "popup_profile_show";
    static constexpr const char* POPUP_PROFILE_EDIT = "popup_profile_edit";
    static constexpr const char* POPUP_FREE_SONG_SHOW = "popup_free_song_show";
    static constexpr const char* POPUP_FREE_SONG_CLOSE = "popup_free_song_close";
    // The season and Xmas pop-ups start with pop_up_, the other pop-ups with popup_. A filter on
    // one of the two prefixes misses the other group.
    static constexpr const char* POP_UP_EVENT_SEASON_SHOW = "pop_up_event_season_show";
    static constexpr const char* POP_UP_EVENT_SEASON_CLOSE = "pop_up_event_season_close";
    static constexpr const char* POPUP_ALBUM_SHOW = "popup_album_show";
    static constexpr const char* POPUP_ALBUM_CLICK = "popup_album_click";
    static constexpr const char* POPUP_ALBUM_CLOSE = "popup_album_close";
    static constexpr const char* POPUP_ALBUM_COMPLETED = "popup_album_completed";
    static constexpr const char* ONLINE_OPEN_TAB = "online_open_tab";
    static constexpr const char* ONLINE_OPEN_SCENE = "online_open_scene";
    static constexpr const char* ONLINE_FIND_SUCCESS = "online_find_success";
    static constexpr const char* ONLINE_FIND_FAILED = "online_find_failed";
    static constexpr const char* ONLINE_FIND_BOT = "online_find_bot";
    static constexpr const char* ONLINE_OPEN_GAME = "online_open_game";
    static constexpr const char* ONLINE_OPEN_RESULT = "online_open_result";
    static constexpr const char* ONLINE_REMATCH = "online_rematch";
    // The text is plain "reason", the same as TrackingEventParameterName::REASON, and not what the
    // name of the constant suggests.
    static constexpr const char* MATCHING_FAILED_REASON = "reason";
    static constexpr const char* USER_CANCEL = "user_cancel";
    static constexpr const char* DOWNLOAD_SONG = "download_song";
    static constexpr const char* SERVER_CANT_JOIN = "server_cant_join";
    static constexpr const char* XMAS_ENABLE_HOME = "xmas_enable_home";
    static constexpr const char* XMAS_EVENT_JOINED = "xmas_event_joined";
    static constexpr const char* POP_UP_XMAS_EVENT_SHOW = "pop_up_xmas_event_show";
    static constexpr const char* POP_UP_XMAS_EVENT_CLOSE = "pop_up_xmas_event_close";
    static constexpr const char* XMAS_EVENT_ROLL_REWARDS = "xmas_event_roll_rewards";
    static constexpr const char* XMAS_VIEW_REWARDED = "xmas_view_rewarded";
    static constexpr const char* MAINGAME_CLICK_THEME_UI = "maingame_click_theme_ui";
    static constexpr const char* SONG_START_DAILY_FREE = "song_start_daily_free";
    static constexpr const char* BOARD_SEARCH_SONG_START = "board_search_song_start";
    static constexpr const char* ZINDLE_SONG_START = "zindle_song_start";
    static constexpr const char* ZINDLE_SONG_END = "zindle_song_end";
    static constexpr const char* FIRST_REMOTE_CONFIG = "first_remote_config";
    static constexpr const char* FIRST_GAME_OPEN = "first_game_open";
    static constexpr const char* FIRST_GAME_START = "first_game_start";
    static constexpr const char* FIRST_GAME_RESULT = "first_game_result";
    static constexpr const char* FIRST_GAME_RESULT_ACTION = "first_game_result_action";
    static constexpr const char* FIRST_USER_START = "first_user_start";
    static constexpr const char* FIRST_USER_RESULT = "first_user_result";
    static constexpr const char* MMP_ATTRIBUTION = "mmp_attribution";
    // Base for Checkpoint(), which adds an underscore and the index. TrackingManager also uses the
    // finished name as the preference key that marks a checkpoint as sent, so with another text
    // here the stored marks would no longer match and the events would go out again.
    static constexpr const char* CHECKPOINT = "checkpoint";
    static constexpr const char* GAME_OPEN = "game_open";
    static constexpr const char* NOTIFICATION_CLICK = "notification_click";
    static constexpr const char* DEEPLINK_OPEN = "deeplink_open";
    // The three level events carry the level as text together with its type, and TrackingManager
    // passes each of them on to QF_MMPManager as well.
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    // LogLevelCompleted follows this with a checkpoint event if the level is within the checkpoint
    // limit and not yet marked as sent.
    static constexpr const char* LEVEL_COMPLETED = "level_completed";
    // Base for D7LevelCount(), which adds an underscore and the number: 20 gives
    // d7_level_count_20. The ads base below works the same way.
    static constexpr const char* D7_LEVEL_COUNT = "d7_level_count";
    static constexpr const char* D7_ADS_COUNT = "d7_ads_count";
    static constexpr const char* SONG_DISPLAY = "song_display";
    // Sent with two sets of parameters: the short LogSongStart gives the song name and order only,
    // the long one adds mode, unlock type, play type, connection and accumulated count. The
    // preference key of that count starts with this text, so changing it would start the counts
    // again from 0.
    static constexpr const char* SONG_START = "song_start";
    // Carries progress, last note and die reason on top of what the long song_start has; song_fail
    // carries the same set.
    static constexpr const char* SONG_END = "song_end";
    // Carries only the song name and order, unlike song_end and song_fail.
    static constexpr const char* SONG_COMPLETED = "song_completed";
    static constexpr const char* SONG_FAIL = "song_fail";
    // Base for PlaySongWithOrder(): order 12 gives y_play_song_with_order_12. The leading y_ is
    // part of the text sent, though the name of the constant does not show it.
    static constexpr const char* PLAY_SONG_WITH_ORDER = "y_play_song_with_order";
    static constexpr const char* USER_LOCATION_DETECTED = "user_location_detected";
    static constexpr const char* CHECK_USER_EU_REGION = "check_user_eu_region";
    static constexpr const char* IOS_ATT_REQUEST = "ios_att_request";
    static constexpr const char* IOS_ATT_ANSWER = "ios_att_answer";
    static constexpr const char* APP_REVIEW_START = "app_review_start";
    static constexpr const char* APP_REVIEW_FINISH = "app_review_finish";
    static constexpr const char* APP_REVIEW_RATE = "app_review_rate";
    // Goes out with the same parameters as qf_ad_impression, but LogAdImpression leaves it out for
    // the AdMob platform.
    static constexpr const char* AD_IMPRESSION = "ad_impression";
    // LogAdImpression sends this for every platform it is given, so this is the name to total over
    // when all ad platforms should count.
    static constexpr const char* QF_AD_IMPRESSION = "qf_ad_impression";
    static constexpr const char* FIRST_ADS_COUNT = "first_ads_count";
    static constexpr const char* ADS_INTERSTITIAL_REQUEST = "ads_interstitial_request";
    static constexpr const char* ADS_INTERSTITIAL_REQUEST_FAILED = "ads_interstitial_request_failed";
    static constexpr const char* ADS_INTERSTITIAL_REQUEST_SUCCESS = "ads_interstitial_request_success";
    static constexpr const char* ADS_INTERSTITIAL_SHOW_READY = "ads_interstitial_show_ready";
    // The text has "notready" as one word although the constant splits it, and the rewarded
    // counterpart does the same. Use the constants rather than typing the text.
    static constexpr const char* ADS_INTERSTITIAL_SHOW_NOT_READY = "ads_interstitial_show_notready";
    static constexpr const char* ADS_INTERSTITIAL_SHOW = "ads_interstitial_show";
    static constexpr const char* ADS_INTERSTITIAL_SHOW_FINISH = "ads_interstitial_show_finish";
    static constexpr const char* ADS_INTERSTITIAL_SHOW_FAILED = "ads_interstitial_show_failed";
    static constexpr const char* ADS_INTERSTITIAL_SHOW_TIMEOUT = "ads_interstitial_show_timeout";
    static constexpr const char* ADS_INTERSTITIAL_CLICK = "ads_interstitial_click";
    static constexpr const char* ADS_INTERSTITIAL_CLOSED = "ads_interstitial_closed";
    static constexpr const char* ADS_INTERSTITIAL_PAID = "ads_interstitial_paid";
    static constexpr const char* ADS_REWARDED_REQUEST = "ads_rewarded_request";
    static constexpr const char* ADS_REWARDED_REQUEST_FAILED = "ads_rewarded_request_failed";
    static constexpr const char* ADS_REWARDED_REQUEST_SUCCESS = "ads_rewarded_request_success";
    static constexpr const char* ADS_REWARDED_SHOW_NOT_READY = "ads_rewarded_show_notready";
    static constexpr const char* ADS_REWARDED_SHOW_READY = "ads_rewarded_show_ready";
    static constexpr const char* ADS_REWARDED_SHOW = "ads_rewarded_show";
    static constexpr const char* ADS_REWARDED_SHOW_FAILED = "ads_rewarded_show_failed";
    static constexpr const char* ADS_REWARDED_SHOW_FINISH = "ads_rewarded_show_finish";
    static constexpr const char* ADS_REWARDED_CLICK = "ads_rewarded_click";
    static constexpr const char* ADS_REWARDED_CLOSED = "ads_rewarded_closed";
    static constexpr const char* ADS_REWARDED_PAID = "ads_rewarded_paid";
    // A prefix, not a whole event: the closing underscore belongs to it, and ViewAdsTo appends the
    // placement directly.
    static constexpr const char* VIEW_ADS_TO = "view_ads_to_";
    static constexpr const char* ADS_APPOPEN_REQUEST = "ads_appopen_request";
    static constexpr const char* ADS_APPOPEN_REQUEST_FAILED = "ads_appopen_request_failed";
    static constexpr const char* ADS_APPOPEN_REQUEST_SUCCESS = "ads_appopen_request_success";
    static constexpr const char* ADS_APPOPEN_SHOW = "ads_appopen_show";
    static constexpr const char* ADS_APPOPEN_SHOW_FAILED = "ads_appopen_show_failed";
    static constexpr const char* ADS_APPOPEN_CLICK = "ads_appopen_click";
    static constexpr const char* ADS_APPOPEN_CLOSED = "ads_appopen_closed";
    static constexpr const char* ADS_APPOPEN_PAID = "ads_appopen_paid";
    static constexpr const char* ADS_BANNER_CLICK = "ads_banner_click";
    static constexpr const char* ADS_BANNER_PAID = "ads_banner_paid";
    static constexpr const char* ADS_NATIVE_SHOW = "ads_native_show";
    static constexpr const char* ADS_NATIVE_CLICK = "ads_native_click";
    static constexpr const char* ADS_NATIVE_PAID = "ads_native_paid";
    static constexpr const char* VIEW_ADS_TO_REWARD_COIN = "view_ads_to_reward_coin";
    static constexpr const char* VIEW_ADS_TO_UNLOCK_SONG = "view_ads_to_unlock_song";
    static constexpr const char* VIEW_ADS_TO_UNLOCK_SONG_RESULT = "view_ads_to_unlock_song_result";
    static constexpr const char* VIEW_ADS_TO_UNLOCK_NEXT_SONG = "view_ads_to_unlock_next_song";
    static constexpr const char* VIEW_ADS_TO_CONTINUE = "view_ads_to_continue";
    static constexpr const char* VIEW_ADS_TO_DAILYREWARD = "view_ads_to_dailyreward";
    // This and the spend event send the level as a number, whereas the level events send it as
    // text. Earning names a source, spending names an item.
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* COIN_TO_UNLOCK_SONG = "coin_to_unlock_song";
    static constexpr const char* DOWNLOAD_FILE_FAILED = "download_file_failed";
    static constexpr const char* DOWNLOAD_FILE_BACKUP_URL_START = "download_file_backup_url_start";
    static constexpr const char* DOWNLOAD_FILE_BACKUP_URL_SUCCESS = "download_file_backup_url_success";
    static constexpr const char* DOWNLOAD_FILE_CANCEL = "download_file_cancel";
    static constexpr const char* DOWNLOAD_FILE_NO_NETWORK = "download_file_no_network";
    static constexpr const char* POPUP_UPDATE_GAME_SHOW = "popup_update_game_show";
    static constexpr const char* POPUP_UPDATE_GAME_CLICK = "popup_update_game_click";
    static constexpr const char* POPUP_UPDATE_GAME_CLOSE = "popup_update_game_close";
    static constexpr const char* POPUP_DAILYREWARD_SHOW = "popup_dailyreward_show";
    static constexpr const char* POPUP_DAILYREWARD_CLOSE = "popup_dailyreward_close";
    static constexpr const char* POPUP_RATE_SHOW = "popup_rate_show";
    static constexpr const char* POPUP_RATE_RATING = "popup_rate_rating";
    static constexpr const char* POPUP_RATE_CLOSE = "popup_rate_close";
    static constexpr const char* POPUP_RATE_REVIEW = "popup_rate_review";
    static constexpr const char* POPUP_RATE_CLOSE_REVIEW = "popup_rate_close_review";

    // Must equal the number of constants above and of entries in the .cpp list. With more entries
    // than COUNT the table does not compile; with fewer it does, and the slots left over at the
    // end are empty views.
    static constexpr std::size_t COUNT = 135;
    // In table order.
    static const std::array<std::string_view, COUNT>& All();

    // Names built at run time.
    // "y_play_song_with_order_" + order
    static std::string PlaySongWithOrder(int32_t order);
    // "d7_level_count_" + checkpoint, "d7_ads_count_" + checkpoint
    static std::string D7LevelCount(int32_t checkpoint);
    // The number is not padded, unlike in Checkpoint: 5 gives d7_ads_count_5.
    static std::string D7AdsCount(int32_t checkpoint);
    // "checkpoint_" + index with at least two digits (checkpoint_07)
    static std::string Checkpoint(int32_t index);
    // "LTV_D" + day + "_" + checkpoint x 100 rounded, at least three digits
    // (day 3, checkpoint 0.1: LTV_D3_010)
    static std::string LTVCheckpoint(int32_t day, double checkpoint);
    // "view_ads_to_" + placement
    static std::string ViewAdsTo(std::string_view placement);
};

}  // namespace Quofen
