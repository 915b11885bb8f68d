/*
 * Keeps one player's profile in memory as a UserDataModel and offers typed questions and changes
 * on it. The inline getters read straight from that record, so they show whatever SetUserData or
 * the mutable UserData() last put there. A record has to be in place before a save makes sense,
 * which m_recordInPlace marks. From then on saving rests on shared state: a mark for a change not
 * yet written, another for a write still waiting, and a number that ties the waiting write to its
 * routine. Levels and ads each keep their own checkpoint fields beside the record.
 */
#pragma once

#include "framework/core/SingletonMono.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/model/UserDataModel.h"
#include "framework/ports/IDateSource.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace Quofen {

// Owns its strings, so a filled snapshot stays as it was when the live record changes later: a
// name set afterwards does not reach username here. Fields nobody fills read as zero, empty text
// or false.
struct UserLeaderboardSnapshot {
    int32_t avatarID = 0;
    int32_t frameID = 0;
    std::string username;
    std::string displayName;
    int32_t score = 0;
    std::string countryCode;
    bool isVIP = false;
};

// Owns the one live player record: loads or creates it, saves it through a
// throttled, deferred request, and offers every operation that reads or
// changes it.
class ProfileManager : public SingletonMono<ProfileManager> {
public:
    static constexpr const char* TYPE_NAME = "ProfileManager";
    // Ends in a space, so a message can be joined on directly.
    static constexpr const char* LOG_TAG = "[ProfileManager] ";
    static constexpr double MIN_TIME_SAVE = 0.2;
    static constexpr int GAME_SCENE = 3;
    static constexpr int64_t LEADERBOARD_SUBMIT_INTERVAL = 300;
    static constexpr double BACKEND_WAIT_SECONDS = 5.0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- record and save file ----
    void Initialize();
    void LoadUserData();
    void CreateNewUserData();
    void SaveLocalUserData(bool forceSave);
    // Writes a change whose save request was dropped, at once. The app's
    // pause and quit and the leaving of the game scene call it.
    void FlushPendingSave();
    // Reports m_unsavedChange alone; a write that is already waiting is tracked apart from it, in
    // m_writePending.
    bool HasUnsavedChange() const { return m_unsavedChange; }

    // Gives direct write access to the live record. A change made through this reference skips the
    // setters and leaves m_unsavedChange and m_recordInPlace as they were, so the caller has to
    // request the save.
    UserDataModel& UserData() { return m_userData; }
    const UserDataModel& UserData() const { return m_userData; }
    // Replaces the whole record. The argument is taken by value and moved in, so a caller that
    // passes a temporary or uses std::move avoids a deep copy of its strings and lists. It
    // requests no save itself.
    void SetUserData(UserDataModel userData)
    {
        m_userData = std::move(userData);
        // Set for whatever record was passed, even a default-constructed one, so hand over only a
        // record that may replace the stored one.
        m_recordInPlace = true;
    }
    void CreateDefaultAvatarAndFrame();
    void SyncData(UserDataModel userData, bool isReloadGame);
    void OnSignOutFirebase();

    // Tests fix the avatar and frame draw.
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }

    // ---- ownership ----
    bool IsOwnedSongPremium(const SongDataModel& songData) const;
    bool IsOwnSong(const SongDataModel& songData) const;
    bool IsThemeOwned(int32_t id) const;
    bool IsAvatarUnlocked(int32_t id) const;
    bool IsFrameUnlocked(int32_t id) const;
    bool IsAvatarVIP(int32_t id) const;
    bool IsFrameVIP(int32_t id) const;
    bool IsRemoveAds() const;
    bool IsUserPremium() const;
    bool IsUserPremiumGold() const;

    // ---- accessors ----
    bool IsTutorialSongPlaying() const { return m_userData.IsTutorialSongPlaying; }
    void SetIsTutorialSongPlaying(bool value);
    bool IsTutorialSongCompleted() const { return m_userData.IsTutorialSongCompleted; }
    void SetIsTutorialSongCompleted(bool value);
    int32_t AvatarID() const { return m_userData.AvatarID; }
    void SetAvatarID(int32_t value);
    int32_t FrameID() const { return m_userData.FrameID; }
    void SetFrameID(int32_t value);
    // Refers to the string inside the record, not to a copy. Copy it first if the old name is
    // still needed after SetName or SetUserData.
    const std::string& Name() const { return m_userData.Name; }
    void SetName(const std::string& value);
    bool IsRated() const { return m_userData.IsRated; }
    void SetIsRated(bool value);
    int32_t TotalMatch() const { return m_userData.TotalMatch; }
    void SetTotalMatch(int32_t value);
    int32_t TotalPoint() const { return m_userData.TotalPoint; }
    void SetTotalPoint(int32_t value);
    int32_t CountOnlineWin() const { return m_userData.CountOnlineWin; }
    void SetCountOnlineWin(int32_t value);
    int32_t TotalBotMatch() const { return m_userData.TotalBotMatch; }
    void SetTotalBotMatch(int32_t value);
    int32_t CountWinBot() const { return m_userData.CountWinBot; }
    void SetCountWinBot(int32_t value);
    // The type is written with its namespace because, inside this class, plain BattleMode names
    // this method and hides the type.
    Quofen::BattleMode BattleMode() const { return m_userData.BattleMode; }
    void SetBattleMode(Quofen::BattleMode value);
    int32_t CountMatchingFailed() const { return m_userData.CountMatchingFailed; }
    void SetCountMatchingFailed(int32_t value);
    int32_t CandyCollected() const { return m_userData.CandyCollected; }
    void SetCandyCollected(int32_t value);
    const std::vector<Tessiro::Rarity>& XMasRarities() const { return m_userData.XMasRarities; }
    void SetXMasRarities(std::vector<Tessiro::Rarity> value);
    // An unset or unreadable text reads as the earliest date.
    IDateSource::LocalTime XMasEndTime() const;
    void SetXMasEndTime(IDateSource::LocalTime value);
    int32_t Coin() const { return m_userData.Coin; }
    void SetCoin(int32_t value);
    const std::string& AchievementUserValue() const { return m_userData.AchievementUserValue; }
    void SetAchievementUserValue(const std::string& value);
    const std::string& AchievementPropertiesValue() const { return m_userData.AchievementPropertiesValue; }
    void SetAchievementPropertiesValue(const std::string& value);
    // Not const, unlike the getters around it, so it cannot be called through a const
    // ProfileManager, and callers should not assume that it leaves the object unchanged.
    int32_t Level();
    void SetLevel(int32_t value);
    int32_t GetStarCollected() const { return m_userData.StarCollected; }
    UserPremiumType PremiumType() const { return m_userData.PremiumType; }
    bool IsSubscription() const { return m_userData.IsSubscription; }
    const std::string& UserID() const { return m_userData.ID; }
    const std::string& FacebookID() const { return m_userData.FacebookID; }
    // Refers to the live list. Do not call ChangeSongFavoriteStatus while looping over it: adding
    // or removing an entry of a vector invalidates its iterators.
    const std::vector<int32_t>& ListSongFavorite() const { return m_userData.ListSongFavorited; }

    // ---- cosmetics (resource paths of the pictures) ----
    std::string AvatarSprite() const { return GetUserAvatar(m_userData.AvatarID); }
    std::string FrameSprite() const { return GetUserFrame(m_userData.FrameID); }
    // Takes the id as an argument, so it can also serve ids other than the player's own;
    // AvatarSprite is the shortcut that passes the record's current AvatarID.
    std::string GetUserAvatar(int32_t avatarID) const;
    std::string GetUserFrame(int32_t frameID) const;
    std::string GetUserFlag(const std::string& countryCode) const;

    // ---- unlocks ----
    void UnlockSongPremium(const SongDataModel& song);
    void UnlockListSongs(const std::vector<SongDataModel>& listSongData);
    void UnlockSong(const SongDataModel& song);
    void UnlockSongOptional(const SongDataModel& song);
    void UnlockTheme(int32_t id);
    void UnlockAvatar(int32_t id);
    void UnlockFrame(int32_t id);
    void ClearNewAvatarUnlocked();
    void ClearNewFrameUnlocked();
    SongAlbumModel* FindSongAlbumModelWithID(int32_t albumID);
    void CountAdsWatchedOfSongAlbum(int32_t albumID);
    // The season's id and its reward values (avatar, frame, theme), in order.
    bool IsTakedEventSeasonRewards(const std::string* seasonID, const std::vector<int32_t>& rewardValues) const;

    // ---- stars and scores ----
    int32_t Music_GetStarTaked(int32_t songID) const;
    int32_t Music_GetHighscoreTaked(int32_t songID) const;
    void Music_TakeStar(int32_t songID, int32_t star);
    void Music_TakeHighscore(int32_t songID, int32_t score);
    int32_t Music_TotalStar() const;

    // ---- favourites ----
    bool IsFavoritedSong(int32_t songID) const;
    void ChangeSongFavoriteStatus(int32_t songID);

    // ---- battles ----
    int32_t GetBattlePoint(Quofen::BattleMode battleMode) const;
    // The callback is optional and empty by default. Calling an empty std::function throws, so it
    // has to be tested before it is called.
    void NakamaSubmitBattlePoint(Quofen::BattleMode battleMode, int32_t point, int32_t pointTaked,
                                 bool isLocalPlayerWon, bool isPlayWithBot, std::function<void()> done = nullptr);

    // ---- coins ----
    void CurrencyCoinEarn(int32_t value, const std::string& source, int32_t level);
    void CurrencyCoinSpend(int32_t value, const std::string& itemID, int32_t level);
    // Const, so it can judge a balance but not correct the record; acting on the answer is left to
    // the caller.
    bool ValidateCurrency(const std::string& currencyName, int32_t previousValue, int32_t value,
                          const std::string& source) const;

    // ---- day counters ----
    int32_t CountDayPlayGame();
    int32_t CountRealDayPlayedGame();

    // ---- rate-us ----
    bool PC_CanShowPopupRate() const;
    bool IsTodayShowRateBox() const;
    bool IsTodayShowDailyRewardAuto() const;
    // The three questions above are const and can be asked repeatedly without altering the record;
    // this is the step of the group that may change it.
    void UpdateRateUsCheck();

    // ---- first days ----
    void TrackingLevelFirst7Day();
    void CheckLevelStartCount();
    void OnLevelStart();
    void TrackingAdsFirst7Day();
    void CheckAdsCount();
    // Safe from any thread: the count is taken on the main thread.
    void OnAdsShow();

    // ---- backend ----
    void Nakama_SubmitScore();
    UserLeaderboardSnapshot Nakama_GetCurrentData() const;
    void Nakama_UpdateVIPStatus();
    void Nakama_FetchProfile();
    void Nakama_FetchProfileAvatarAndFrame();

    // ---- revenue checkpoints (nothing starts them) ----
    void TrackingUserData();
    void LTVCheckDay();
    void LTVCheckCheckpoint();
    void LTVAddRevenue(double revenue);

    // ---- the second score list ----
    const SongScoreDataModel* GetSongHighScore(int32_t id) const;
    int32_t GetStarOfSong(int32_t id) const;
    int32_t GetScoreOfSong(int32_t id) const;
    void SaveSongScore(const SongScoreDataModel& scoreData);
    // Asks the record for its total, while GetStarCollected returns the stored StarCollected
    // field. Do not swap one for the other on the assumption that they agree.
    int32_t GetTotalStar() const { return m_userData.GetTotalStar(); }

private:
    // Recursive, so a thread that already holds it can lock it again in a nested call without
    // blocking itself. It must be unlocked as many times as it was locked before another thread
    // can enter.
    static std::recursive_mutex& LockSaveData();
    // The number is copied in when the routine is created and stays fixed while m_writeNumber
    // moves on. A routine holding 4 can thus be told from the current write 5 and must not claim
    // its pending mark.
    engine::Routine DeferredWrite(uint64_t write);
    bool WriteRecordNow();
    void SetUserProperty(const char* name, int32_t value);
    MuiscSongDataModel* FindMusicData(int32_t songID);
    // Const members such as Music_GetStarTaked can reach only this overload, so a lookup made for
    // reading cannot alter the entry.
    const MuiscSongDataModel* FindMusicData(int32_t songID) const;
    // Static, so it has no access to the fields of the object: the track, the count and the
    // checkpoint to update all come in as arguments. Their types fit both the level fields and the
    // ads fields.
    static bool ArmNext(const std::vector<int32_t>& track, int32_t count, int32_t& checkpoint);
    bool IsTodayOrLater(const std::string& prefKey, bool unreadableIsToday) const;
    void AwaitAccount(std::function<void()> onAccount);

    // Held by value, so a reference from UserData() stays valid across SetUserData and then shows
    // the new content. Pointers to entries in its lists do not survive that replacement.
    UserDataModel m_userData;
    double m_lastTimeSave = 0.0;
    bool m_isInit = false;
    // The live record is the loaded or a new one: before that, a save would
    // write blank defaults over the player's stored record.
    bool m_recordInPlace = false;
    bool m_unsavedChange = false;
    bool m_writePending = false;
    // Which deferred write the pending mark belongs to.
    uint64_t m_writeNumber = 0;
    // Seeded differently for each run unless SetRandomSeed is called; the same seed then repeats
    // the same sequence of draws.
    std::mt19937 m_random{std::random_device{}()};

    bool m_wasFetchProfileNakama = false;
    bool m_levelNeedCheck = false;
    int32_t m_levelCurrentCheckpoint = 0;
    // Starts empty, so code that looks for the next checkpoint has to cope with a track that has
    // no entries.
    std::vector<int32_t> m_levelCountTrack;
    bool m_adsNeedCheck = false;
    int32_t m_adsCurrentCheckpoint = 0;
    std::vector<int32_t> m_adsCountTrack;
    bool m_adsSubscribed = false;

    bool m_isNeedCheckLTV = false;
    bool m_isLTVDayAvailable = false;
    double m_ltvCurrentCheckpoint = 0.0;
    double m_ltvPassed = 0.0;
    int32_t m_dayCountLTV = 0;

    int m_sceneListener = 0;
    // Starts at -1, which differs from GAME_SCENE, so before a first scene is recorded it cannot
    // look as if the game scene had just been left.
    int m_lastScene = -1;
};

} // namespace Quofen
