/*
 * Supplies the table of fixed event names and builds the names that end in a number or a
 * placement. The builders take a base constant from the header and append their part, so the base
 * text is kept in one place; only the LTV name has its prefix written here. The results are plain
 * strings for the caller to log. Nothing is sent from here, and the table is the only data that
 * outlives a call.
 */
#include "framework/analytics/TrackingEventName.h"

#include <cmath>
#include <cstdio>

namespace Quofen {

// Holds the fixed constants only. Bases such as CHECKPOINT are listed as they stand, but names
// made from them, such as checkpoint_07, and the LTV names are not, so a lookup in this table does
// not find those.
const std::array<std::string_view, TrackingEventName::COUNT>& TrackingEventName::All() {
    // Built once, on the first call, and shared by every caller. The views point at string
    // literals, which live as long as the program, so the returned reference and its entries can
    // be kept.
    static const std::array<std::string_view, COUNT> ALL = {
        FIRST_ADS_SHOW,
        VIEW_ADS_TO_ZINDLE_SONG,
        VIEW_ADS_TO_UNLOCK_THEMES,
        VIEW_ADS_TO_TAKE_EVENT_SEASON_REWARDS,
        ALBUM_UNLOCK_ADS_COMPLETED,
        SONG_STAR_PASS,
        LEADERBOARD_LEVEL_REQUIRE_PASSED,
        SCENE_MENUHOME_OPEN,
        POPUP_PROFILE_SHOW,
        POPUP_PROFILE_EDIT,
        POPUP_FREE_SONG_SHOW,
        POPUP_FREE_SONG_CLOSE,
        POP_UP_EVENT_SEASON_SHOW,
        POP_UP_EVENT_SEASON_CLOSE,
        POPUP_ALBUM_SHOW,
        POPUP_ALBUM_CLICK,
        POPUP_ALBUM_CLOSE,
        POPUP_ALBUM_COMPLETED,
        ONLINE_OPEN_TAB,
        ONLINE_OPEN_SCENE,
        ONLINE_FIND_SUCCESS,
        ONLINE_FIND_FAILED,
        ONLINE_FIND_BOT,
        ONLINE_OPEN_GAME,
        ONLINE_OPEN_RESULT,
        ONLINE_REMATCH,
        MATCHING_FAILED_REASON,
        USER_CANCEL,
        DOWNLOAD_SONG,
        SERVER_CANT_JOIN,
        XMAS_ENABLE_HOME,
        XMAS_EVENT_JOINED,
        POP_UP_XMAS_EVENT_SHOW,
        POP_UP_XMAS_EVENT_CLOSE,
        XMAS_EVENT_ROLL_REWARDS,
        XMAS_VIEW_REWARDED,
        MAINGAME_CLICK_THEME_UI,
        SONG_START_DAILY_FREE,
        BOARD_SEARCH_SONG_START,
        ZINDLE_SONG_START,
        ZINDLE_SONG_END,
        FIRST_REMOTE_CONFIG,
        FIRST_GAME_OPEN,
        FIRST_GAME_START,
        FIRST_GAME_RESULT,
        FIRST_GAME_RESULT_ACTION,
        FIRST_USER_START,
        FIRST_USER_RESULT,
        MMP_ATTRIBUTION,
        CHECKPOINT,
        GAME_OPEN,
        NOTIFICATION_CLICK,
        DEEPLINK_OPEN,
        LEVEL_START,
        LEVEL_FAIL,
        LEVEL_COMPLETED,
        D7_LEVEL_COUNT,
        D7_ADS_COUNT,
        SONG_DISPLAY,
        SONG_START,
        SONG_END,
        SONG_COMPLETED,
        SONG_FAIL,
        PLAY_SONG_WITH_ORDER,
        USER_LOCATION_DETECTED,
        CHECK_USER_EU_REGION,
        IOS_ATT_REQUEST,
        IOS_ATT_ANSWER,
        APP_REVIEW_START,
        APP_REVIEW_FINISH,
        APP_REVIEW_RATE,
        AD_IMPRESSION,
        QF_AD_IMPRESSION,
        FIRST_ADS_COUNT,
        ADS_INTERSTITIAL_REQUEST,
        ADS_INTERSTITIAL_REQUEST_FAILED,
        ADS_INTERSTITIAL_REQUEST_SUCCESS,
        ADS_INTERSTITIAL_SHOW_READY,
        ADS_INTERSTITIAL_SHOW_NOT_READY,
        ADS_INTERSTITIAL_SHOW,
        ADS_INTERSTITIAL_SHOW_FINISH,
        ADS_INTERSTITIAL_SHOW_FAILED,
        ADS_INTERSTITIAL_SHOW_TIMEOUT,
        ADS_INTERSTITIAL_CLICK,
        ADS_INTERSTITIAL_CLOSED,
        ADS_INTERSTITIAL_PAID,
        ADS_REWARDED_REQUEST,
        ADS_REWARDED_REQUEST_FAILED,
        ADS_REWARDED_REQUEST_SUCCESS,
        ADS_REWARDED_SHOW_NOT_READY,
        ADS_REWARDED_SHOW_READY,
        ADS_REWARDED_SHOW,
        ADS_REWARDED_SHOW_FAILED,
        ADS_REWARDED_SHOW_FINISH,
        ADS_REWARDED_CLICK,
        ADS_REWARDED_CLOSED,
        ADS_REWARDED_PAID,
        VIEW_ADS_TO,
        ADS_APPOPEN_REQUEST,
        ADS_APPOPEN_REQUEST_FAILED,
        ADS_APPOPEN_REQUEST_SUCCESS,
        ADS_APPOPEN_SHOW,
        ADS_APPOPEN_SHOW_FAILED,
        ADS_APPOPEN_CLICK,
        ADS_APPOPEN_CLOSED,
        ADS_APPOPEN_PAID,
        ADS_BANNER_CLICK,
        ADS_BANNER_PAID,
        ADS_NATIVE_SHOW,
        ADS_NATIVE_CLICK,
        ADS_NATIVE_PAID,
        VIEW_ADS_TO_REWARD_COIN,
        VIEW_ADS_TO_UNLOCK_SONG,
        VIEW_ADS_TO_UNLOCK_SONG_RESULT,
        VIEW_ADS_TO_UNLOCK_NEXT_SONG,
        VIEW_ADS_TO_CONTINUE,
        VIEW_ADS_TO_DAILYREWARD,
        EARN_VIRTUAL_CURRENCY,
        SPEND_VIRTUAL_CURRENCY,
        COIN_TO_UNLOCK_SONG,
        DOWNLOAD_FILE_FAILED,
        DOWNLOAD_FILE_BACKUP_URL_START,
        DOWNLOAD_FILE_BACKUP_URL_SUCCESS,
        DOWNLOAD_FILE_CANCEL,
        DOWNLOAD_FILE_NO_NETWORK,
        POPUP_UPDATE_GAME_SHOW,
        POPUP_UPDATE_GAME_CLICK,
        POPUP_UPDATE_GAME_CLOSE,
        POPUP_DAILYREWARD_SHOW,
        POPUP_DAILYREWARD_CLOSE,
        POPUP_RATE_SHOW,
        POPUP_RATE_RATING,
        POPUP_RATE_CLOSE,
        POPUP_RATE_REVIEW,
        POPUP_RATE_CLOSE_REVIEW,
    };
    return ALL;
}

std::string TrackingEventName::PlaySongWithOrder(int32_t order) {
    // The std::string wrap is needed because two C strings cannot be joined with +. The number is
    // not padded: 7 ends in _7, 12 in _12.
    return std::string(PLAY_SONG_WITH_ORDER) + "_" + std::to_string(order);
}

std::string TrackingEventName::D7LevelCount(int32_t checkpoint) {
    return std::string(D7_LEVEL_COUNT) + "_" + std::to_string(checkpoint);
}

std::string TrackingEventName::D7AdsCount(int32_t checkpoint) {
    return std::string(D7_ADS_COUNT) + "_" + std::to_string(checkpoint);
}

std::string TrackingEventName::Checkpoint(int32_t index) {
    char digits[16];
    // The width is a minimum: 7 becomes 07, while 123 stays 123. Sixteen characters hold any
    // 32-bit value with its sign and terminator.
    std::snprintf(digits, sizeof(digits), "%02d", static_cast<int>(index));
    return std::string(CHECKPOINT) + "_" + digits;
}

std::string TrackingEventName::LTVCheckpoint(int32_t day, double checkpoint) {
    // Rounding matters because decimals are rarely exact in binary: 0.29 x 100 comes out just
    // under 29, and a plain cast would cut it to 28. llround gives 29, which the next step pads to
    // 029.
    const long long hundredths = std::llround(checkpoint * 100.0);
    char digits[32];
    // The last two digits are the hundredths, so no decimal point is needed: 12.5 becomes 1250.
    // The width of three only pads and cuts nothing.
    std::snprintf(digits, sizeof(digits), "%03lld", hundredths);
    return "LTV_D" + std::to_string(day) + "_" + digits;
}

// Adds no underscore, since VIEW_ADS_TO already ends in one: "continue" gives
// view_ads_to_continue, the same text as VIEW_ADS_TO_CONTINUE. An empty placement gives the bare
// prefix.
std::string TrackingEventName::ViewAdsTo(std::string_view placement) { return std::string(VIEW_ADS_TO) + std::string(placement); }

}  // namespace Quofen
