#pragma once
// The remote configuration as one plain record: each field's name is its
// remote key. Its JSON (field names as keys, declaration order) is the stored
// copy and the built-in resource copy "RemoteConfigData".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quofen {

struct RemoteConfigDataModel {
    static constexpr const char* RESOURCE_PATH = "RemoteConfigData";

    bool VIPEnable = false;
    bool IsEnableBattleOnline = false;
    bool Ads_NativeEnable = false;
    int32_t DefaultThemeInGame = 0;
    int32_t FirstSongID = 0;
    bool NeedTutorialSong = false;
    bool MenuHome_EnableSongOriginal = false;
    bool MenuHome_TabEnable = false;
    bool MenuHome_TabSearchEnable = false;
    bool MenuHome_SongDailyFree = false;
    bool LeaderboardEnable = false;
    bool Song_CustomCover = false;
    bool Song_NewListenUI = false;
    bool Song_DisplayDetailed = false;
    bool Result_FreeSongInterstitial = false;
    bool Result_ShowOnlySongLocked = false;
    bool Result_UnlockSongIfCompleted = false;
    bool EventHalloweenEnable = false;
    bool EventXMasEnable = false;
    int32_t RequiredStarsForXMas = 3;
    int32_t EventSeasonAdsPrice = 2;
    bool Album_AdsUnlockAll = true;
    bool AutoShow_EventSeason = false;
    bool AutoShow_SongAlbum = false;
    std::string URLGame;
    std::string URLMoreGame;
    std::string URLPolicy;
    std::string URLTermOfService;
    std::string URLStorages;
    std::string LocalizeSupport;
    bool IsFirstUserShowInterstitial = true;
    float InterstitialFirstTimeShow = 30;
    int32_t InterstitialMaxTimePlay = 3;
    float InterstitialTimeShow = 30;
    bool InterstitialLoadBackup = false;
    float RewardedTimeShow = 15;
    float RewardedAdsTimeWaitLoad = 5;
    bool RewardedAdsKeepLoading = false;
    bool RewardedCanSkip = false;
    int32_t BannerPosition = 0;
    bool UseBannerAdmob = false;
    bool AppOpenEnable = false;
    bool AppOpenEnableGameOpen = false;
    bool AppOpenEnableFirstTime = false;
    float MusicTimeLatency = 0;
    float MusicTimeLatencyBluetooth = 0.2f;
    int32_t RateMinStar = 3;
    int32_t RateMaxCountShow = 1;
    int32_t SongIndex = 0;
    bool SongUseRegion = true;
    bool SongUseCountry = true;
    int32_t CustomDuration = 30;
    int32_t CustomAmplitude = 60;
    int32_t GameResultSongDisplay = 10;
    int32_t FirstTimeCoin = 100;
    float TimeSongDisplayImpression = 3;
    std::string QUpdateNewGame;
    std::string QUpdateMinVersion;
    std::string QUpdateTargetVersion;

    bool operator==(const RemoteConfigDataModel&) const = default;

    // Reads every key from the remote text values (a key the service does not
    // hold reads as ""), converting by the field's type:
    //   string: as it is;
    //   bool:   "1" "true" "t" "yes" "y" "on" / "0" "false" "f" "no" "n" "off" ""
    //           in any case;
    //   int:    a 64-bit decimal integer, truncated to 32 bits;
    //   float:  a decimal number, narrowed to single precision.
    // Numbers are read the same way on every machine, whatever its locale.
    // A text that does not convert leaves its field as it was; the keys that
    // failed are returned in order.
    std::vector<std::string> ApplyRemoteValues(const std::function<std::string(const std::string& key)>& valueOf);

    std::string ToText(bool pretty = false) const;
    // Missing keys keep their defaults; nothing when the text is not an object.
    static std::optional<RemoteConfigDataModel> FromText(std::string_view text);
};

TESSIRO_RECORD(RemoteConfigDataModel, VIPEnable, IsEnableBattleOnline, Ads_NativeEnable, DefaultThemeInGame,
               FirstSongID, NeedTutorialSong, MenuHome_EnableSongOriginal, MenuHome_TabEnable,
               MenuHome_TabSearchEnable, MenuHome_SongDailyFree, LeaderboardEnable, Song_CustomCover,
               Song_NewListenUI, Song_DisplayDetailed, Result_FreeSongInterstitial, Result_ShowOnlySongLocked,
               Result_UnlockSongIfCompleted, EventHalloweenEnable, EventXMasEnable, RequiredStarsForXMas,
               EventSeasonAdsPrice, Album_AdsUnlockAll, AutoShow_EventSeason, AutoShow_SongAlbum, URLGame,
               URLMoreGame, URLPolicy, URLTermOfService, URLStorages, LocalizeSupport, IsFirstUserShowInterstitial,
               InterstitialFirstTimeShow, InterstitialMaxTimePlay, InterstitialTimeShow, InterstitialLoadBackup,
               RewardedTimeShow, RewardedAdsTimeWaitLoad, RewardedAdsKeepLoading, RewardedCanSkip, BannerPosition,
               UseBannerAdmob, AppOpenEnable, AppOpenEnableGameOpen, AppOpenEnableFirstTime, MusicTimeLatency,
               MusicTimeLatencyBluetooth, RateMinStar, RateMaxCountShow, SongIndex, SongUseRegion, SongUseCountry,
               CustomDuration, CustomAmplitude, GameResultSongDisplay, FirstTimeCoin, TimeSongDisplayImpression,
               QUpdateNewGame, QUpdateMinVersion, QUpdateTargetVersion)

}  // namespace Quofen
