/*
 * Gathers compile-time values in a struct that has no state of its own. BattleManager uses the
 * player keys to publish and read scores and finishes, spaces its updates by the rate given here,
 * and saves under the preference keys. Both devices in a room must use the same property keys and
 * event codes, so changing one stops builds with different values from understanding each other.
 * Changing a preference key leaves what was stored under the old one unread.
 */
#pragma once
// The constants of the battle feature: wire keys and event codes of the room
// protocol, timings, points, preference keys and the battle dialogs' texts.
// Each dialog's texts are the constants sharing its prefix.

namespace Quofen {

struct PvPConstant {
    // Room and player properties.
    static constexpr const char* CustomRoom_BattleSongID = "CustomRoom_BattleSongID";
    static constexpr const char* CustomPlayer_Name = "CustomPlayer_Name";
    static constexpr const char* CustomPlayer_AvatarID = "CustomPlayer_AvatarID";
    static constexpr const char* CustomPlayer_FrameID = "CustomPlayer_FrameID";
    static constexpr const char* CustomPlayer_TotalPoint = "CustomPlayer_TotalPoint";
    // Set back to false, together with CustomPlayer_IsReduel, in the update that reports the end
    // of the local game.
    static constexpr const char* CustomPlayer_IsReady = "CustomPlayer_IsReady";
    // Travels as a 32-bit integer. BattleManager treats a value of any other type as absent.
    static constexpr const char* CustomPlayer_Score = "CustomPlayer_Score";
    // Sent as true in the same update as the final score. BattleManager does not act on an
    // incoming false.
    static constexpr const char* CustomPlayer_IsFinished = "CustomPlayer_IsFinished";
    static constexpr const char* CustomPlayer_IsReduel = "CustomPlayer_IsReduel";
    // The battle song the player's IsReady stands for: a re-duel changes the
    // room's song, and a ready left over from the previous song must not
    // start the next battle.
    static constexpr const char* CustomPlayer_ReadySongID = "CustomPlayer_ReadySongID";

    // Raised events.
    static constexpr int EventCode_LoadLevel = 1;
    static constexpr int EventCode_SendMessage = 2;

    // BattleManager matches this limit: it keeps one local model and takes the first other player
    // as the opponent.
    static constexpr int MAX_PLAYERS = 2;
    static constexpr float TIME_OUT_DURATION = 30.0f;
    static constexpr float MIN_AVERAGETIME_TO_MATCH = 20.0f;
    static constexpr float RATIO_DECREASE_TIME_OUT = 0.9f;
    static constexpr float RATIO_WIN_BOT = 0.33f;
    // Seconds between two score updates, not a frequency: a larger value sends fewer of them.
    static constexpr float UPDATE_BATTLE_SCORE_RATE = 1.5f;
    static constexpr float DELAY_SHOW_BATTLE_RESULT_TIME = 1.5f;
    static constexpr float SLIDE_DURATION = 2.5f;
    static constexpr int WINNER_POINTS = 10;
    static constexpr int LOSER_POINTS = 3;
    static constexpr float MIN_TIME_SHOW_EMOJI_INGAME = 5.0f;
    static constexpr float MIN_TIME_REPEAT_EMOJI_WIN = 10.0f;
    static constexpr float MIN_TIME_REPEAT_EMOJI_LOSE = 15.0f;
    static constexpr int EMOJI_DA = 10;
    static constexpr int TOTAL_EMOJI = 20;
    static constexpr float TWEEN_DURATION_QUICK = 0.3f;
    static constexpr float INCREASE_BATTLESONG_SPEED = 1.15f;

    // Preference key for the battle's players, stored as one JSON list with the local player
    // first.
    static constexpr const char* BattleStats = "BattleStats";
    // Preference key for the moment the app was paused in a room, kept as text. Empty means that
    // no pause is waiting to be judged.
    static constexpr const char* LostConnectionTime = "LostConnectionTime";
    static constexpr const char* BattleResultScene = "BattleResult";
    static constexpr const char* RESULT_WAITING = "Updating Score";
    // Contains the placeholder {RequireValue}, which must survive any rewording.
    static constexpr const char* MSG_REQUIRE_VALUE = "Collect {RequireValue} Battle Point to Unlock this mode";

    // Dialogs.
    static constexpr const char* NO_INTERNET_TITLE = "Connection Failed";
    static constexpr const char* NO_INTERNET_MSG = "Fail to connect to server.\nPlease make sure your device has a stable internet";
    static constexpr const char* NO_INTERNET_BUTTON = "OK";
    static constexpr const char* MATCHING_FAIL_TITLE = "Matching Failed";
    static constexpr const char* MATCHING_FAIL_MSG = "One of you has not been able to match with the other.\nLet's Rematch";
    static constexpr const char* MATCHING_FAIL_BUTTON = "Rematch";
    static constexpr const char* LOST_CONNECTION_TITLE = "Connection Lost";
    static constexpr const char* LOST_CONNECTION_MSG = "Connection to server lost. Try Rematch to another battle";
    static constexpr const char* LOST_CONNECTION_BUTTON = "Rematch";
    static constexpr const char* REDUEL_CONFIRM_TITLE = "Re-Duel?";
    static constexpr const char* REDUEL_CONFIRM_MSG = "The opponent in the previous match wants to rematch with you.\nDo you agree?";
    static constexpr const char* REDUEL_CONFIRM_BUTTON = "Agree";
    static constexpr const char* REDUEL_FAIL_TITLE = "Re-Duel Failed";
    static constexpr const char* REDUEL_FAIL_MSG = "The opponent in the previous match has started a new match.\nRematch to find new opponents?";
    static constexpr const char* REDUEL_FAIL_BUTTON = "Rematch";
    static constexpr const char* REMATCH_NOW_TITLE = "Rematch now?";
    static constexpr const char* REMATCH_NOW_MSG = "If you rematch now, you will lose the Battle Points of this match.\nYou need to wait for the match to end to get your Battle Points";
    static constexpr const char* REMATCH_NOW_BUTTON = "Rematch";
};

}  // namespace Quofen
