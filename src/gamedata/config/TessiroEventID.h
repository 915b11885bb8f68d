/*
 * Gives the event names shared by posters and listeners as compile-time strings. Using a constant
 * turns a misspelt name into a compile error, where a misspelt literal would just be a different
 * event.
 */
#pragma once

namespace Quofen {

// String event ids of the product on the event bus.
struct TessiroEventID {
    static constexpr const char* User_ChangeName = "User_ChangeName";
    static constexpr const char* User_ChangeAvatar = "User_ChangeAvatar";
    static constexpr const char* User_ChangeFrame = "User_ChangeFrame";
    static constexpr const char* User_StarCollected = "User_StarCollected";
    static constexpr const char* UpdateSongPreview = "UpdateSongPreview";
    static constexpr const char* User_UnlockNewAvatarNFrame = "User_UnlockNewAvatarNFrame";
    static constexpr const char* On_Changed_HomeTheme = "On_Changed_HomeTheme";
    static constexpr const char* On_Changed_XMas_Candy = "On_Changed_XMas_Candy";
    static constexpr const char* On_ResetStates_ClawMachine = "On_ResetStates_ClawMachine";
    // The same text as EventSeasonDatabase::EVENT_HAS_CHANGED, which is posted after a claim; the
    // two must change together.
    static constexpr const char* OnEventHasChanged = "OnEventHasChanged";
    // The one id whose text differs from its constant's name, so search for both spellings.
    static constexpr const char* UserUnlockASong = "user_unlock_song";
    static constexpr const char* ZD_LoadSongCompleted = "ZD_LoadSongCompleted";
    static constexpr const char* ZD_IngamePressNote = "ZD_IngamePressNote";
    static constexpr const char* ZD_HoldNote = "ZD_HoldNote";
    static constexpr const char* ZD_ExitNoteHold = "ZD_ExitNoteHold";
    static constexpr const char* ZD_OnIncreaseScore = "ZD_OnIncreaseScore";
    static constexpr const char* ZD_GameOver = "ZD_GameOver";
};

} // namespace Quofen
