#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/model/BattleMode.h"
#include "gamedata/model/MuiscSongDataModel.h"
#include "gamedata/model/Rarity.h"
#include "gamedata/model/SongAlbumModel.h"
#include "gamedata/model/SongScoreDataModel.h"
#include "gamedata/model/UserPremiumType.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Quofen::Tessiro {
class UserProfileDatabase;
}

namespace Quofen {

// The whole persisted player record. The member order is the order of the
// stored JSON document; dates are texts in the culture's general pattern.
struct UserDataModel {
    std::string EventSeasonId;
    std::string EventSeasonEndTime;
    int32_t EventSeasonAdsRewardCount = 0;
    std::vector<std::string> ListEventSeasonIdExpired;
    std::vector<std::string> ListEventSeasonIdTaked;
    bool IsTutorialSongPlaying = false;
    bool IsTutorialSongCompleted = false;
    int32_t AvatarID = -1;
    int32_t FrameID = -1;
    std::vector<int32_t> AvatarUnlocked;
    std::vector<int32_t> FrameUnlocked;
    std::vector<int32_t> NewAvatarUnlocked;
    std::vector<int32_t> NewFrameUnlocked;
    int32_t StarCollected = 0;
    std::vector<MuiscSongDataModel> ListMusicData;
    std::vector<int32_t> ListThemeUnlocked;
    std::vector<SongAlbumModel> ListSongAlbumUnlocking;
    int32_t IndexShowAlbumPoster = 0;
    int32_t CandyCollected = 0;
    std::vector<Tessiro::Rarity> XMasRarities;
    std::string XMasEndTime;
    int32_t BattleScoreAmateur = 0;
    int32_t BattleScoreSuperStar = 0;
    int32_t BattleScoreProfessional = 0;
    int32_t TotalMatch = 0;
    int32_t TotalPoint = 0;
    int32_t CountOnlineWin = 0;
    Quofen::BattleMode BattleMode = Quofen::BattleMode::Amateur;
    int32_t CountMatchingFailed = 0;
    int32_t TotalBotMatch = 0;
    int32_t CountWinBot = 0;
    UserPremiumType PremiumType = UserPremiumType::None;
    std::string FirstTimePlayGame;
    std::string LastTimePlay;
    int32_t DaysPlayed = 0;
    double LTVCurrent = 0.0;
    int32_t D0_AdsCount = 0;
    int32_t D7_AdsCount = 0;
    int32_t D7_LevelStartCount = 0;
    int32_t Level = 1;
    std::string ID;
    std::string FacebookID;
    std::string Name;
    bool IsSubscription = false;
    int32_t Coin = 0;
    std::vector<int32_t> ListSongOwned;
    std::vector<int32_t> ListSongFavorited;
    bool IsRemoveAds = false;
    bool IsRated = false;
    int32_t CountShowRate = 0;
    std::vector<SongScoreDataModel> ListHighScore;
    std::string AchievementUserValue;
    std::string AchievementPropertiesValue;
    // Candies won by a Christmas draw and not claimed yet (the draw is
    // written at the tap; the claim credits them, once or doubled).
    int32_t XMasPendingCandy = 0;

    void CreateNewData(const Tessiro::UserProfileDatabase& database, std::mt19937& random);
    // Empty per-song and theme lists, then the default avatar and frame.
    void CreateDefaultNewData(const Tessiro::UserProfileDatabase& database, std::mt19937& random);
    // Gives a record without avatars or frames the free ones, and picks a
    // random owned one where none is chosen. Requests no save.
    void CreateDefaultAvatarAndFrameData(const Tessiro::UserProfileDatabase& database, std::mt19937& random);
    int32_t GetTotalStar() const;
    // Reads stored values that lie outside their range as the nearest valid
    // one: stars 0 to 3, scores not below 0, and the star total between 0
    // and the sum of the best stars it totals.
    void KeepValuesInRange();

    static constexpr int32_t MAX_STAR = 3;
};

TESSIRO_RECORD(UserDataModel, EventSeasonId, EventSeasonEndTime, EventSeasonAdsRewardCount, ListEventSeasonIdExpired,
               ListEventSeasonIdTaked, IsTutorialSongPlaying, IsTutorialSongCompleted, AvatarID, FrameID,
               AvatarUnlocked, FrameUnlocked, NewAvatarUnlocked, NewFrameUnlocked, StarCollected, ListMusicData,
               ListThemeUnlocked, ListSongAlbumUnlocking, IndexShowAlbumPoster, CandyCollected, XMasRarities,
               XMasEndTime, BattleScoreAmateur, BattleScoreSuperStar, BattleScoreProfessional, TotalMatch,
               TotalPoint, CountOnlineWin, BattleMode, CountMatchingFailed, TotalBotMatch, CountWinBot, PremiumType,
               FirstTimePlayGame, LastTimePlay, DaysPlayed, LTVCurrent, D0_AdsCount, D7_AdsCount,
               D7_LevelStartCount, Level, ID, FacebookID, Name, IsSubscription, Coin, ListSongOwned,
               ListSongFavorited, IsRemoveAds, IsRated, CountShowRate, ListHighScore, AchievementUserValue,
               AchievementPropertiesValue, XMasPendingCandy)

} // namespace Quofen
