#pragma once
// Numbered ids of the framework and platform events. Every post of one of
// these carries no parameter. Numbers not listed are never posted; 25 to 34
// are kept because older code names them.
#include <cstdint>

namespace Quofen {

enum class QFEventID : int32_t {
    None = 0,
    DeeplinkOpen = 1,
    GameStart = 2,
    GameFail = 3,
    GameWin = 4,
    AdsStatusChange = 5,
    AdsSDKInitSuccess = 6,
    AdsStartWaitToShow = 7,
    AdsWaitCompleted = 8,
    VIPStatusChanged = 13,
    DownloadSongFailed = 14,
    LoadSongDownloadStart = 15,
    LoadSongSuccess = 16,
    LoadSongFailed = 17,
    LoadSongMP3Success = 18,
    AchievementDisplayStatus = 19,
    CoinChanged = 20,
    ListSongRefresh = 21,
    GetLeaderboardSong = 22,
    FirebaseInitSuccess = 23,          // analytics service ready
    FirebaseLoadRemoteCompleted = 24,  // remote configuration applied (or given up)
    FirebaseSignInSuccess = 25,
    FirebaseSignOut = 26,
    FirebaseGetUserDatabaseSuccess = 27,
    FirebaseGetUserDatabaseFailed = 28,
    FirebaseSyncDataSuccess = 29,
    FacebookInitSuccess = 30,
    FacebookLoadAvatarSuccess = 31,
    FacebookLogInFailed = 32,
    FacebookLogInSuccess = 33,
    FacebookLogOut = 34,
};

}  // namespace Quofen
