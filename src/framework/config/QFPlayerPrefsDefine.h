#pragma once
// Keys of the preference store shared by the features (integers unless the
// owning feature says otherwise).
#include <functional>

namespace Quofen {

class QFPlayerPrefsDefine {
public:
    static constexpr const char* LAST_SONG_IDS_PLAYED = "LAST_SONG_IDS_PLAYED";
    static constexpr const char* LAST_TIME_SUBMIT_TO_ALL_TIME_LEADERBOARD = "lasttimesubmittoalltimeleaderboard";
    static constexpr const char* ZD_CURENT_THEMES_INGAME = "zd_curent_themes_ingame";
    static constexpr const char* COUNT_VIEW_INTERSTITIAL = "count_view_interstitial";
    static constexpr const char* CHECK_LEADERBOARD_LEVEL_PASSED = "check_leaderboard_level_passed";
    static constexpr const char* DAILY_SONG_DATE_CHECK = "daily_song_date_check";
    static constexpr const char* DAILY_SONG_ID = "daily_song_id";
    static constexpr const char* POPUP_AUTO_SHOW = "popup_auto_show_";  // a prefix
    static constexpr const char* IS_FINISH_FIRST_BATTLE = "is_finish_first_battle";
    static constexpr const char* EVENT_HALLOWEEN_THEME_ENABLE = "event_halloween_theme_enable";
    static constexpr const char* EVENT_HALLOWEEN_PROMOTION_SHOW = "event_halloween_promotion_show";
    static constexpr const char* EVENT_XMAS_THEME_ENABLE = "event_xmas_theme_enable";
    static constexpr const char* EVENT_XMAS_PROMOTION_SHOW = "event_xmas_promotion_show";
    static constexpr const char* EVENT_XMAS_TUT_COMPLETED = "event_xmas_tut_completed";
    static constexpr const char* GM_COUNTRY_CODE = "gm_country_code";
    static constexpr const char* USER_ADS_CONSENT = "user_ads_consent";
    static constexpr const char* SOUND_STATUS = "sound_status";
    static constexpr const char* VIBRATION_STATUS = "vibration_status";
    static constexpr const char* PLAY_SONG_WITH_ORDER_ = "play_song_with_order_";  // + song id
    static constexpr const char* MAX_INDEX_OF_SONG = "max_index_of_song";
    static constexpr const char* FIRST_TIME_JOINGAME_SHOW_ADS = "first_time_joingame_show_ads";
    static constexpr const char* FIRST_TIME_CHECK_CONSENT = "first_time_check_consent";
    static constexpr const char* FIRST_TIME_JOIN_GAME = "first_time_join_game";
    static constexpr const char* FIRST_TIME_PLAY_GAME = "first_time_play_game";
    static constexpr const char* FIRST_TIME_END_GAME = "first_time_end_game";
    static constexpr const char* FIRST_TIME_ACTON_AFTER_PLAY_GAME = "first_time_action_after_play_game";
    static constexpr const char* LAST_SONG_ID = "last_song_id";
    static constexpr const char* DAILY_REWARD_SHOW = "daily_reward_show";
    static constexpr const char* DAILY_REWARD_DAY = "daily_reward_day";
    static constexpr const char* DAILY_ACHIEVEMENTS = "daily_achievements";
    static constexpr const char* DAILY_SHOW_RATE_US = "daily_show_rate_us";

    // The remote switch and the player's preference together.
    static bool IsEnableXMasTheme();
    static bool IsEventXMasTutCompleted();

    // Where IsEnableXMasTheme reads the remote switch `EventXMasEnable`; the
    // remote configuration installs it (loading the stored copy first when
    // none is loaded). Until then the switch reads as off.
    using RemoteSwitch = std::function<bool()>;
    static void SetRemoteXMasSwitch(RemoteSwitch remoteSwitch);
};

}  // namespace Quofen
