/*
 * Keeps the player record in memory, answers ownership and progress questions from it, and carries
 * changes to the save file, the tracking service and the backend. Initialize loads or creates the
 * record, without which saves are refused. Setters change m_userData and, with few exceptions,
 * call SaveLocalUserData, which notes the change or starts a delayed write. WriteRecordNow does
 * the writing, also for the flushes on pause, quit, destruction and leaving the game scene. The
 * level, ads and revenue counters must be armed by their Tracking methods before their events
 * count.
 */
#include "gamedata/profile/ProfileManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/ui/popup/SaveFailureNotice.h"
#include "gamedata/config/TessiroEventID.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/model/SaturatingSum.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/IAdsService.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace Quofen {

namespace {
constexpr const char* USER_DATA = GameDataFilePath::USER_DATA;
constexpr const char* LAST_TIME_SUBMIT_TO_ALL_TIME_LEADERBOARD = QFPlayerPrefsDefine::LAST_TIME_SUBMIT_TO_ALL_TIME_LEADERBOARD;
constexpr const char* DAILY_SHOW_RATE_US = QFPlayerPrefsDefine::DAILY_SHOW_RATE_US;
constexpr const char* DAILY_REWARD_SHOW = QFPlayerPrefsDefine::DAILY_REWARD_SHOW;
constexpr const char* LEADERBOARD_ALL_TIME = "leaderboard_all_time";
constexpr const char* LEADERBOARD_RANKING_PREFIX = "leaderboard_ranking_";

const QFGameConfig& Settings()
{
    return *QFGameConfig::Instance();
}

IDateSource& Dates()
{
    return Port<IDateSource>::Get();
}

void LogError(const std::string& text)
{
    QFLog::LogErrorTag(ProfileManager::LOG_TAG, text);
}

EventDispatcher& Bus()
{
    return *EventDispatcher::Instance();
}

bool Contains(const std::vector<int32_t>& list, int32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Metadata values are texts; an empty text reads as 0, as the server writes.
std::optional<int64_t> ReadInt(const std::string& text)
{
    if (text.empty())
        return 0;
    int64_t value = 0;
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer is compared too: "12" gives 12, "12a" gives no value. A number too large for int64_t
    // fails through ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool RemoteVipEnabled()
{
    return GameManager::Instance()->RemoteConfigData().GetBool("VIPEnable", false);
}
} // namespace

// ---------------------------------------------------------------- lifecycle

void ProfileManager::OnEnable()
{
    Bus().RegisterListener(QFEventID::VIPStatusChanged, this, &ProfileManager::Nakama_UpdateVIPStatus);
    // Leaving the game scene writes what its dropped save requests held. The
    // scene comes from the notice itself: the scene manager's record of it is
    // updated by a listener of the same notice, which may run after this one.
    m_lastScene = Port<ISceneRouter>::Get().CurrentSceneSave();
    m_sceneListener =
        engine::SceneManager::activeSceneChanged().Connect(this, [this](engine::Scene*, engine::Scene& next) {
            int current = next.buildIndex;
            // Compared before m_lastScene is overwritten, since the flush depends on the scene
            // being left. A change between two other scenes writes nothing here.
            if (m_lastScene == GAME_SCENE && current != GAME_SCENE)
                FlushPendingSave();
            m_lastScene = current;
        });
}

void ProfileManager::OnDisable()
{
    if (auto* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::VIPStatusChanged, this, &ProfileManager::Nakama_UpdateVIPStatus);
    engine::SceneManager::activeSceneChanged().Disconnect(m_sceneListener);
}

void ProfileManager::OnDestroy()
{
    // Only the registered singleton writes; a second copy being destroyed has its own record,
    // which must not go over the player's file.
    if (TryGetInstance() == this)
        FlushPendingSave();
}

void ProfileManager::OnApplicationPause(bool paused)
{
    if (paused)
        FlushPendingSave();
}

void ProfileManager::OnApplicationQuit()
{
    FlushPendingSave();
}

// ---------------------------------------------------------------- record and file

std::recursive_mutex& ProfileManager::LockSaveData()
{
    // Recursive: loading creates a new record on a first launch, and that
    // creation requests a save, which takes the same lock.
    static std::recursive_mutex lock;
    return lock;
}

void ProfileManager::Initialize()
{
    if (m_isInit)
        return;
    // Set before loading, so a second call returns at once and cannot replace the record with a
    // fresh load.
    m_isInit = true;
    LoadUserData();
    SetUserProperty("retent_type", CountDayPlayGame());
    SetUserProperty("days_played", CountRealDayPlayedGame());
    SetUserProperty("level", Level());
    Bus().PostEvent(QFEventID::AdsStatusChange);
}

void ProfileManager::SetUserProperty(const char* name, int32_t value)
{
    Port<ITrackingService>::Get().SetUserProperty({name, std::to_string(value)});
}

// Ends with a usable record in memory on every path: the loaded one if it parses, otherwise a new
// one. The failure cases differ in what happens to the file: there is none, it is left untouched,
// or it is put aside under another name.
void ProfileManager::LoadUserData()
{
    std::lock_guard<std::recursive_mutex> guard(LockSaveData());
    auto& files = Port<ISaveFiles>::Get();
    if (!files.Exists(USER_DATA)) {
        CreateNewUserData();
        return;
    }
    if (files.IsUnopenable(USER_DATA)) {
        // Not the player's record to replace: it may be theirs, out of reach
        // for now. Both it and its backup stay as they are; this run plays on
        // a new record that the store will refuse to write over them.
        LogError("user_data exists but cannot be opened; it is left as it is and this run plays on a new record "
                 "that cannot be saved");
        SaveFailureNotice::Report("the player record");
        CreateNewUserData();
        return;
    }
    auto text = files.Load(USER_DATA).value_or(std::string{});
    if (!text.empty()) {
        if (auto record = engine::json::FromText<UserDataModel>(text)) {
            m_userData = std::move(*record);
            // Values are brought into range before the record is marked as in place, because from
            // then on saves may write it.
            m_userData.KeepValuesInRange();
            m_recordInPlace = true;
            return;
        }
    }
    // Nothing readable (the store has already tried its previous copy): keep
    // the damaged file aside before a new record is written over its name.
    if (files.KeepAside(USER_DATA))
        LogError("user_data could not be read; it was kept aside and a new record is made");
    else
        LogError("user_data could not be read; a new record is made");
    CreateNewUserData();
}

// Starts from an empty model, adds the defaults from the profile database and requests the first
// save. LoadUserData comes here whenever the file gives no record.
void ProfileManager::CreateNewUserData()
{
    m_userData = UserDataModel{};
    m_userData.CreateDefaultNewData(Tessiro::UserProfileDatabase::Instance(), m_random);
    if (m_userData.FirstTimePlayGame.empty())
        m_userData.FirstTimePlayGame = Dates().Format(Dates().Now());
    // Must precede the save, which refuses to write while this is false.
    m_recordInPlace = true;
    SaveLocalUserData(true);
}

// Requests a save and does not write by itself. A request is refused without a record, only noted
// in the game scene or within MIN_TIME_SAVE of the last accepted one, and otherwise starts
// DeferredWrite. forceSave lifts just the game scene rule; the time rule holds for forced calls
// too.
void ProfileManager::SaveLocalUserData(bool forceSave)
{
    std::lock_guard<std::recursive_mutex> guard(LockSaveData());
    // Without this check the empty starting model could replace the player's real file.
    if (!m_recordInPlace) {
        LogError("a save was asked for before the player record was loaded; nothing is written");
        return;
    }
    // The noted change goes out when the scene listener sees the game scene being left, on a pause
    // or quit, or with a later accepted request.
    if (!forceSave && Port<ISceneRouter>::Get().CurrentSceneSave() == GAME_SCENE) {
        m_unsavedChange = true;
        return;
    }
    double now = engine::Time::timeAsDouble();
    // Measured from the last accepted request, not from the last write. The write started by that
    // request waits for the same span, so a change noted in between is already in m_userData when
    // it runs and goes out with it.
    if (now - m_lastTimeSave < MIN_TIME_SAVE) {
        m_unsavedChange = true;
        return;
    }
    m_lastTimeSave = now;
    m_unsavedChange = true;
    if (m_writePending)
        return; // the write under way takes the record as it is when it runs
    m_writePending = true;
    // The number identifies this write: ClearMark in an older routine sees a different
    // m_writeNumber and leaves the newer mark alone.
    const uint64_t write = ++m_writeNumber;
    if (!StartRoutine(DeferredWrite(write))) {
        // Refused (the manager is inactive): no write will come, so the
        // next request must start one. The change waits for a flush.
        m_writePending = false;
        LogError("the deferred write of the player record could not start; the change is written later");
    }
}

engine::Routine ProfileManager::DeferredWrite(uint64_t write)
{
    // However the routine ends (run out, stopped, its object deactivated),
    // the pending mark goes with it: a mark left behind would make every
    // later request think a write is coming and skip it.
    struct ClearMark {
        // The manager is reached through a Ref because the routine's frame may be destroyed after
        // it; a null result means there is no mark left to clear.
        engine::Ref<ProfileManager> self;
        uint64_t write;
        ~ClearMark()
        {
            if (ProfileManager* profile = self.Get(); profile && profile->m_writeNumber == write)
                profile->m_writePending = false;
        }
    } clearMark{engine::Ref<ProfileManager>(this), write};
    co_await engine::WaitForSeconds(MIN_TIME_SAVE);
    m_writePending = false;
    WriteRecordNow();
}

// Writes at once, without the scene and time rules, and tells whether the file now holds the
// record. DeferredWrite and FlushPendingSave both end here.
bool ProfileManager::WriteRecordNow()
{
    std::string text = engine::json::ToText(m_userData);
    if (text.empty())
        return false;
    auto& files = Port<ISaveFiles>::Get();
    // The store replaces the file atomically, so a failed write leaves the
    // last good copy in place; the retry never deletes it first.
    if (files.Save(USER_DATA, text) || files.Save(USER_DATA, text)) {
        m_unsavedChange = false;
        return true;
    }
    LogError("the player record could not be written; it stays in memory and is written again later");
    SaveFailureNotice::Report("the player record");
    m_unsavedChange = true;
    return false;
}

// Writes a noted change immediately, for moments when the delayed write could come too late. A
// deferred write under way is not cancelled; it writes the record once more when its wait ends.
void ProfileManager::FlushPendingSave()
{
    std::lock_guard<std::recursive_mutex> guard(LockSaveData());
    if (!m_unsavedChange || !m_recordInPlace)
        return;
    WriteRecordNow();
}

void ProfileManager::CreateDefaultAvatarAndFrame()
{
    m_userData.CreateDefaultAvatarAndFrameData(Tessiro::UserProfileDatabase::Instance(), m_random);
}

// Replaces the whole record; nothing of the old one is merged in. The new record is in place and
// its save requested before the reload, so code that starts again reads the new values.
void ProfileManager::SyncData(UserDataModel userData, bool isReloadGame)
{
    SetUserData(std::move(userData));
    SaveLocalUserData(false);
    if (isReloadGame)
        GameManager::Instance()->ReloadGame();
}

void ProfileManager::OnSignOutFirebase()
{
    SyncData(UserDataModel{}, true);
}

// ---------------------------------------------------------------- ownership

bool ProfileManager::IsOwnedSongPremium(const SongDataModel& songData) const
{
    // Differs from IsOwnSong in one point: Gold counts as owning the song. For a priced song
    // missing from ListSongOwned, a Gold player without a subscription gets true here and false
    // there.
    return songData.Price.IsType(PriceType::Free) || m_userData.IsSubscription ||
           m_userData.PremiumType == UserPremiumType::Gold || Contains(m_userData.ListSongOwned, songData.ID);
}

bool ProfileManager::IsOwnSong(const SongDataModel& songData) const
{
    return songData.Price.IsType(PriceType::Free) || m_userData.IsSubscription ||
           Contains(m_userData.ListSongOwned, songData.ID);
}

bool ProfileManager::IsThemeOwned(int32_t id) const
{
    return m_userData.IsSubscription || m_userData.PremiumType == UserPremiumType::Gold ||
           Port<IPlatformServices>::Get().IsThemeFree(id) || Contains(m_userData.ListThemeUnlocked, id);
}

// Any tier above None opens avatars, while IsFrameUnlocked asks for Gold. An id unknown to the
// database gives a null item and can still be unlocked through the tier or the list.
bool ProfileManager::IsAvatarUnlocked(int32_t id) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetAvatar(id);
    return m_userData.PremiumType != UserPremiumType::None || (item && item->IsFree()) ||
           Contains(m_userData.AvatarUnlocked, id);
}

bool ProfileManager::IsFrameUnlocked(int32_t id) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetFrame(id);
    return m_userData.PremiumType == UserPremiumType::Gold || (item && item->IsFree()) ||
           Contains(m_userData.FrameUnlocked, id);
}

bool ProfileManager::IsAvatarVIP(int32_t id) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetAvatar(id);
    return item && item->Price == Tessiro::UserProfilePrice::VIP && RemoteVipEnabled();
}

bool ProfileManager::IsFrameVIP(int32_t id) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetFrame(id);
    return item && item->Price == Tessiro::UserProfilePrice::VIP && RemoteVipEnabled();
}

bool ProfileManager::IsRemoveAds() const
{
    return m_userData.IsSubscription || m_userData.IsRemoveAds;
}

bool ProfileManager::IsUserPremium() const
{
    return m_userData.PremiumType != UserPremiumType::None;
}

bool ProfileManager::IsUserPremiumGold() const
{
    return m_userData.PremiumType == UserPremiumType::Gold;
}

// ---------------------------------------------------------------- accessors

void ProfileManager::SetIsTutorialSongPlaying(bool value)
{
    m_userData.IsTutorialSongPlaying = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetIsTutorialSongCompleted(bool value)
{
    m_userData.IsTutorialSongCompleted = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetAvatarID(int32_t value)
{
    m_userData.AvatarID = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetFrameID(int32_t value)
{
    m_userData.FrameID = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetName(const std::string& value)
{
    if (m_userData.Name == value)
        return;
    m_userData.Name = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetIsRated(bool value)
{
    m_userData.IsRated = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetTotalMatch(int32_t value)
{
    m_userData.TotalMatch = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetTotalPoint(int32_t value)
{
    m_userData.TotalPoint = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetCountOnlineWin(int32_t value)
{
    m_userData.CountOnlineWin = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetTotalBotMatch(int32_t value)
{
    m_userData.TotalBotMatch = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetCountWinBot(int32_t value)
{
    m_userData.CountWinBot = value;
    SaveLocalUserData(false);
}

void ProfileManager::SetBattleMode(Quofen::BattleMode value)
{
    m_userData.BattleMode = value;
    SaveLocalUserData(true);
}

void ProfileManager::SetCountMatchingFailed(int32_t value)
{
    m_userData.CountMatchingFailed = value;
    SaveLocalUserData(true);
}

void ProfileManager::SetCandyCollected(int32_t value)
{
    // The event carries the signed change, not the new total: going from 10 to 7 posts -3.
    int32_t change = value - m_userData.CandyCollected;
    if (change == 0)
        return;
    m_userData.CandyCollected = value;
    SaveLocalUserData(false);
    Bus().PostEvent(TessiroEventID::On_Changed_XMas_Candy, EventParam(change));
}

void ProfileManager::SetXMasRarities(std::vector<Tessiro::Rarity> value)
{
    m_userData.XMasRarities = std::move(value);
    SaveLocalUserData(true);
}

// A date that cannot be read becomes the earliest possible time, so a comparison with now treats
// the event as over.
IDateSource::LocalTime ProfileManager::XMasEndTime() const
{
    if (auto parsed = Dates().Parse(m_userData.XMasEndTime))
        return *parsed;
    return IDateSource::LocalTime::min();
}

void ProfileManager::SetXMasEndTime(IDateSource::LocalTime value)
{
    m_userData.XMasEndTime = Dates().Format(value);
    SaveLocalUserData(true);
}

void ProfileManager::SetCoin(int32_t value)
{
    Bus().PostEvent(QFEventID::CoinChanged);
    m_userData.Coin = value;
    SaveLocalUserData(false);
}

// Changes memory alone and requests no save, as does SetAchievementPropertiesValue; the value
// reaches the file with the next write of the record.
void ProfileManager::SetAchievementUserValue(const std::string& value)
{
    m_userData.AchievementUserValue = value;
}

void ProfileManager::SetAchievementPropertiesValue(const std::string& value)
{
    m_userData.AchievementPropertiesValue = value;
}

// Not const, because a negative stored level is replaced by 1 in the record itself before it is
// returned.
int32_t ProfileManager::Level()
{
    if (m_userData.Level < 0)
        m_userData.Level = 1;
    return m_userData.Level;
}

void ProfileManager::SetLevel(int32_t value)
{
    if (m_userData.Level == value)
        return;
    m_userData.Level = value;
    SaveLocalUserData(true);
    SetUserProperty("level", value);
}

// ---------------------------------------------------------------- cosmetics

std::string ProfileManager::GetUserAvatar(int32_t avatarID) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetAvatar(avatarID);
    return item ? item->TextureActive : std::string{};
}

std::string ProfileManager::GetUserFrame(int32_t frameID) const
{
    const auto* item = Tessiro::UserProfileDatabase::Instance().GetFrame(frameID);
    return item ? item->TextureActive : std::string{};
}

std::string ProfileManager::GetUserFlag(const std::string& countryCode) const
{
    return Tessiro::UserProfileDatabase::Instance().GetFlag(countryCode);
}

// ---------------------------------------------------------------- unlocks

void ProfileManager::UnlockSongPremium(const SongDataModel& song)
{
    if (IsOwnedSongPremium(song))
        return;
    m_userData.ListSongOwned.push_back(song.ID);
    SaveLocalUserData(false);
    UnlockSongOptional(song);
}

// Announces an unlock without recording one. The two unlock methods call it after the ID is in the
// list, so listeners find the song owned.
void ProfileManager::UnlockSongOptional(const SongDataModel& song)
{
    Bus().PostEvent(TessiroEventID::UserUnlockASong, EventParam(song));
}

void ProfileManager::UnlockSong(const SongDataModel& song)
{
    if (IsOwnSong(song))
        return;
    m_userData.ListSongOwned.push_back(song.ID);
    SaveLocalUserData(false);
    UnlockSongOptional(song);
}

void ProfileManager::UnlockListSongs(const std::vector<SongDataModel>& listSongData)
{
    if (listSongData.empty())
        return;
    for (const auto& song : listSongData)
        UnlockSong(song);
    // The requests made by UnlockSong are unforced and would be held back in the game scene. This
    // forced one lifts that for the whole batch, while the time rule keeps a quick batch to one
    // write.
    SaveLocalUserData(true);
}

void ProfileManager::UnlockTheme(int32_t id)
{
    if (Contains(m_userData.ListThemeUnlocked, id))
        return;
    m_userData.ListThemeUnlocked.push_back(id);
    SaveLocalUserData(true);
}

// The id goes into two lists: ownership checks read AvatarUnlocked, while NewAvatarUnlocked holds
// it until ClearNewAvatarUnlocked. The early return keeps a known avatar from being listed twice
// or becoming new again.
void ProfileManager::UnlockAvatar(int32_t id)
{
    if (Contains(m_userData.AvatarUnlocked, id))
        return;
    m_userData.AvatarUnlocked.push_back(id);
    m_userData.NewAvatarUnlocked.push_back(id);
    SaveLocalUserData(false);
}

void ProfileManager::UnlockFrame(int32_t id)
{
    if (Contains(m_userData.FrameUnlocked, id))
        return;
    m_userData.FrameUnlocked.push_back(id);
    m_userData.NewFrameUnlocked.push_back(id);
    SaveLocalUserData(false);
}

// The event goes out only if something was cleared, and after the list is empty, so listeners see
// the final state. Frames work alike and share the event.
void ProfileManager::ClearNewAvatarUnlocked()
{
    if (m_userData.NewAvatarUnlocked.empty())
        return;
    m_userData.NewAvatarUnlocked.clear();
    SaveLocalUserData(true);
    Bus().PostEvent(TessiroEventID::User_UnlockNewAvatarNFrame);
}

void ProfileManager::ClearNewFrameUnlocked()
{
    if (m_userData.NewFrameUnlocked.empty())
        return;
    m_userData.NewFrameUnlocked.clear();
    SaveLocalUserData(true);
    Bus().PostEvent(TessiroEventID::User_UnlockNewAvatarNFrame);
}

// The pointer leads into ListSongAlbumUnlocking and may become invalid when an album is added, so
// use it at once.
SongAlbumModel* ProfileManager::FindSongAlbumModelWithID(int32_t albumID)
{
    for (auto& album : m_userData.ListSongAlbumUnlocking)
        if (album.AlbumID == albumID)
            return &album;
    return nullptr;
}

void ProfileManager::CountAdsWatchedOfSongAlbum(int32_t albumID)
{
    auto* album = FindSongAlbumModelWithID(albumID);
    if (!album) {
        m_userData.ListSongAlbumUnlocking.push_back({albumID, 0});
        album = &m_userData.ListSongAlbumUnlocking.back();
    }
    album->CountAdsWatched += 1;
    SaveLocalUserData(true);
}

// Rewards count as taken if the season is listed or if all three are already held. rewardValues is
// read by position: avatar, frame, theme. A null seasonID gives false, and so do fewer than three
// values for an unlisted season.
bool ProfileManager::IsTakedEventSeasonRewards(const std::string* seasonID,
                                               const std::vector<int32_t>& rewardValues) const
{
    if (!seasonID)
        return false;
    const auto& taken = m_userData.ListEventSeasonIdTaked;
    if (std::find(taken.begin(), taken.end(), *seasonID) != taken.end())
        return true;
    return rewardValues.size() >= 3 && IsAvatarUnlocked(rewardValues[0]) && IsFrameUnlocked(rewardValues[1]) &&
           IsThemeOwned(rewardValues[2]);
}

// ---------------------------------------------------------------- stars and scores

MuiscSongDataModel* ProfileManager::FindMusicData(int32_t songID)
{
    // The result points into the list and may become invalid when a record is added, so it must
    // not be kept.
    for (auto& record : m_userData.ListMusicData)
        if (record.SongID == songID)
            return &record;
    return nullptr;
}

const MuiscSongDataModel* ProfileManager::FindMusicData(int32_t songID) const
{
    return const_cast<ProfileManager*>(this)->FindMusicData(songID);
}

int32_t ProfileManager::Music_GetStarTaked(int32_t songID) const
{
    const auto* record = FindMusicData(songID);
    return record ? record->HighStar : 0;
}

int32_t ProfileManager::Music_GetHighscoreTaked(int32_t songID) const
{
    const auto* record = FindMusicData(songID);
    return record ? record->HighScore : 0;
}

// Moves the song's stars and the running total by the same difference. With 1 star stored, 3 new
// and a total of 10, the difference is 2, the total becomes 12 and the tracker gets 10 and 2.
void ProfileManager::Music_TakeStar(int32_t songID, int32_t star)
{
    int32_t difference = 0;
    if (auto* record = FindMusicData(songID)) {
        // For a known song, zero or less changes nothing and posts no event; an unknown song gets
        // a record even with 0 stars.
        if (star <= 0)
            return;
        difference = star - record->HighStar;
        record->HighStar = star;
    } else {
        m_userData.ListMusicData.push_back({songID, 0, star});
        difference = star;
    }
    m_userData.StarCollected += difference;
    Bus().PostEvent(TessiroEventID::User_StarCollected);
    SaveLocalUserData(false);
    Nakama_SubmitScore();
    Port<ITrackingService>::Get().LogPassStar(m_userData.StarCollected - difference, difference);
}

void ProfileManager::Music_TakeHighscore(int32_t songID, int32_t score)
{
    if (auto* record = FindMusicData(songID)) {
        if (record->HighScore >= score)
            return;
        record->HighScore = score;
    } else {
        m_userData.ListMusicData.push_back({songID, score, 0});
    }
    SaveLocalUserData(false);
}

int32_t ProfileManager::Music_TotalStar() const
{
    return SaturatingSum(m_userData.ListMusicData, &MuiscSongDataModel::HighStar);
}

// ---------------------------------------------------------------- favourites

bool ProfileManager::IsFavoritedSong(int32_t songID) const
{
    return Contains(m_userData.ListSongFavorited, songID);
}

void ProfileManager::ChangeSongFavoriteStatus(int32_t songID)
{
    auto& list = m_userData.ListSongFavorited;
    auto it = std::find(list.begin(), list.end(), songID);
    if (it != list.end())
        list.erase(it);
    else
        list.push_back(songID);
    SaveLocalUserData(false);
}

// ---------------------------------------------------------------- battles

int32_t ProfileManager::GetBattlePoint(Quofen::BattleMode battleMode) const
{
    switch (battleMode) {
    case Quofen::BattleMode::Professional:
        return m_userData.BattleScoreProfessional;
    case Quofen::BattleMode::SuperStar:
        return m_userData.BattleScoreSuperStar;
    // Modes other than the two above share the amateur score. NakamaSubmitBattlePoint maps them
    // the same way, so reads and writes agree.
    default:
        return m_userData.BattleScoreAmateur;
    }
}

// point replaces the mode's score, while pointTaked is added to TotalPoint. The record is updated
// and its save requested before the backend is tried, so a match finished offline still counts.
// Offline, done is called at once; otherwise it is called from the submission's callback. It may
// be empty.
void ProfileManager::NakamaSubmitBattlePoint(Quofen::BattleMode battleMode, int32_t point, int32_t pointTaked,
                                             bool isLocalPlayerWon, bool isPlayWithBot, std::function<void()> done)
{
    switch (battleMode) {
    case Quofen::BattleMode::Professional:
        m_userData.BattleScoreProfessional = point;
        break;
    case Quofen::BattleMode::SuperStar:
        m_userData.BattleScoreSuperStar = point;
        break;
    default:
        m_userData.BattleScoreAmateur = point;
        break;
    }
    // Bot and online matches are counted apart: a lost online match raises only TotalMatch, while
    // a won bot match raises CountWinBot, TotalBotMatch and TotalMatch.
    if (isPlayWithBot) {
        if (isLocalPlayerWon)
            m_userData.CountWinBot += 1;
        m_userData.TotalBotMatch += 1;
        Port<IPlatformServices>::Get().RecordBotGameResult();
    } else if (isLocalPlayerWon) {
        m_userData.CountOnlineWin += 1;
    }
    m_userData.TotalMatch += 1;
    m_userData.TotalPoint += pointTaked;
    SaveLocalUserData(true);

    if (!GameManager::Instance()->NakamaAvailable()) {
        if (done)
            done();
        return;
    }
    std::string leaderboard = std::string(LEADERBOARD_RANKING_PREFIX) + std::string(BattleModeName(battleMode));
    Port<IBackendClient>::Get().SubmitBattleOnlineScore(point, leaderboard, [done = std::move(done)](int32_t, int32_t) {
        if (done)
            done();
    });
}

// ---------------------------------------------------------------- coins

void ProfileManager::CurrencyCoinEarn(int32_t value, const std::string& source, int32_t level)
{
    // Zero or less stands for no level given, so the player's current one is tracked.
    if (level <= 0)
        level = Level();
    Port<ITrackingService>::Get().LogVirtualCurrencyEarn("coin", value, source, level);
    ValidateCurrency("coin", m_userData.Coin, value, source);
    m_userData.Coin += value;
    Bus().PostEvent(QFEventID::CoinChanged);
    SaveLocalUserData(true);
}

void ProfileManager::CurrencyCoinSpend(int32_t value, const std::string& itemID, int32_t level)
{
    if (level <= 0)
        level = Level();
    Port<ITrackingService>::Get().LogVirtualCurrencySpend("coin", value, itemID, level);
    Port<ITrackingService>::Get().LogCurrencySpendAttribution("coin", value, itemID, level);
    ValidateCurrency("coin", m_userData.Coin, value, itemID);
    m_userData.Coin -= value;
    Bus().PostEvent(QFEventID::CoinChanged);
    SaveLocalUserData(true);
}

bool ProfileManager::ValidateCurrency(const std::string&, int32_t, int32_t, const std::string&) const
{
    return true;
}

// ---------------------------------------------------------------- day counters

int32_t ProfileManager::CountDayPlayGame()
{
    // Counts from the first play, so the starting moment gives 0. An unreadable start is replaced
    // by now, and the count begins again from 0.
    auto now = Dates().Now();
    if (auto first = Dates().Parse(m_userData.FirstTimePlayGame))
        return static_cast<int32_t>(IDateSource::WholeDaysBetween(*first, now));
    m_userData.FirstTimePlayGame = Dates().Format(now);
    return 0;
}

// Counts days with play, not days since the first one. Someone who plays on day 0 and returns on
// day 5 gets 2 here and 5 from CountDayPlayGame. However long the gap, it adds one day.
int32_t ProfileManager::CountRealDayPlayedGame()
{
    auto now = Dates().Now();
    if (m_userData.LastTimePlay.empty()) {
        m_userData.LastTimePlay = Dates().Format(now);
        m_userData.DaysPlayed = 1;
    }
    auto last = Dates().Parse(m_userData.LastTimePlay);
    if (!last) {
        m_userData.LastTimePlay = Dates().Format(now);
        return 0;
    }
    if (IDateSource::WholeDaysBetween(*last, now) >= 1) {
        m_userData.DaysPlayed += 1;
        m_userData.LastTimePlay = Dates().Format(now);
    }
    return m_userData.DaysPlayed;
}

// ---------------------------------------------------------------- rate-us

bool ProfileManager::IsTodayOrLater(const std::string& prefKey, bool unreadableIsToday) const
{
    std::string stored = engine::Prefs::GetString(prefKey);
    if (stored.empty())
        return false;
    auto date = Dates().Parse(stored);
    // The caller decides what an unreadable date means: for the rate box it counts as not shown,
    // for the daily reward as already shown.
    if (!date)
        return unreadableIsToday;
    auto today = std::chrono::floor<std::chrono::days>(Dates().Now());
    // Both sides are cut to whole days, so a showing at 09:00 still counts at 23:00 and stops
    // counting at midnight. A date in the future counts until its day has passed.
    return std::chrono::floor<std::chrono::days>(*date) >= today;
}

bool ProfileManager::IsTodayShowRateBox() const
{
    return IsTodayOrLater(DAILY_SHOW_RATE_US, false);
}

bool ProfileManager::IsTodayShowDailyRewardAuto() const
{
    return IsTodayOrLater(DAILY_REWARD_SHOW, true);
}

bool ProfileManager::PC_CanShowPopupRate() const
{
    const auto& remote = GameManager::Instance()->RemoteConfigData();
    // With the defaults passed here, the count must still be 0 and 3 stars are enough, so one
    // showing recorded by UpdateRateUsCheck ends the prompt.
    return !m_userData.IsRated && m_userData.CountShowRate < remote.GetInt("RateMaxCountShow", 1) &&
           !IsTodayShowRateBox() && Music_TotalStar() >= remote.GetInt("RateMinStar", 3);
}

void ProfileManager::UpdateRateUsCheck()
{
    m_userData.CountShowRate += 1;
    engine::Prefs::SetString(DAILY_SHOW_RATE_US, Dates().Format(Dates().Now()));
}

// ---------------------------------------------------------------- first days

bool ProfileManager::ArmNext(const std::vector<int32_t>& track, int32_t count, int32_t& checkpoint)
{
    // Takes the first entry above count, so track must be in rising order. For 5, 10, 20 and a
    // count of 5 the next checkpoint is 10; at 20 none is left, the result is false and checkpoint
    // keeps its old value.
    for (int32_t value : track)
        if (value > count) {
            checkpoint = value;
            return true;
        }
    return false;
}

// CountDayPlayGame starts at 0, so day counts 0 to 7 are tracked. After that the flag is cleared
// and OnLevelStart returns at once.
void ProfileManager::TrackingLevelFirst7Day()
{
    if (CountDayPlayGame() < 8) {
        m_levelCountTrack = Settings().D7_LevelStartCheckPoint;
        CheckLevelStartCount();
    } else {
        m_levelNeedCheck = false;
    }
}

void ProfileManager::CheckLevelStartCount()
{
    m_levelNeedCheck = ArmNext(m_levelCountTrack, m_userData.D7_LevelStartCount, m_levelCurrentCheckpoint);
}

void ProfileManager::OnLevelStart()
{
    if (!m_levelNeedCheck)
        return;
    m_userData.D7_LevelStartCount += 1;
    // Logs the checkpoint reached, then arms the next. With checkpoints 5 and 10, the fifth start
    // logs d7_level_count_5 and the search moves on to 10.
    if (m_userData.D7_LevelStartCount >= m_levelCurrentCheckpoint) {
        Port<ITrackingService>::Get().LogEvent("d7_level_count_" + std::to_string(m_levelCurrentCheckpoint));
        CheckLevelStartCount();
    }
}

void ProfileManager::TrackingAdsFirst7Day()
{
    if (CountDayPlayGame() >= 8) {
        m_adsNeedCheck = false;
        return;
    }
    m_adsCountTrack = Settings().D7_AdsCheckPoint;
    CheckAdsCount();
    // A second subscription would count an ad twice, so a repeated call only reloads the
    // checkpoints above.
    if (m_adsSubscribed)
        return;
    m_adsSubscribed = true;
    // The ads SDK reports on its own thread; the count moves on the main one.
    std::weak_ptr<void> life = LifeToken();
    // The handler holds the weak life token and not this. If the manager is destroyed or replaced
    // before the posted task runs, the token has expired and the task does nothing.
    Port<IAdsService>::Get().SubscribeAdShown([life] {
        engine::MainThread::Post([life] {
            if (auto* self = TryGetInstance(); self && !life.expired())
                self->OnAdsShow();
        });
    });
}

void ProfileManager::CheckAdsCount()
{
    m_adsNeedCheck = ArmNext(m_adsCountTrack, m_userData.D7_AdsCount, m_adsCurrentCheckpoint);
}

// Called on another thread, it posts itself to the main one and stops there, because the counters
// are changed without a lock.
void ProfileManager::OnAdsShow()
{
    if (!engine::MainThread::IsMainThread()) {
        engine::MainThread::Post([] {
            if (auto* self = TryGetInstance())
                self->OnAdsShow();
        });
        return;
    }
    if (m_adsNeedCheck) {
        m_userData.D7_AdsCount += 1;
        if (m_userData.D7_AdsCount >= m_adsCurrentCheckpoint) {
            Port<ITrackingService>::Get().LogEvent("d7_ads_count_" + std::to_string(m_adsCurrentCheckpoint));
            CheckAdsCount();
        }
    }
    SaveLocalUserData(true);
}

// ---------------------------------------------------------------- backend

void ProfileManager::Nakama_SubmitScore()
{
    int64_t last = 0;
    // An empty text reads as 0 and an unreadable one leaves last at 0, so in both cases the
    // interval counts as over.
    if (auto stored = ReadInt(engine::Prefs::GetString(LAST_TIME_SUBMIT_TO_ALL_TIME_LEADERBOARD)))
        last = *stored;
    int64_t now = Dates().UnixNow();
    if (now - last < LEADERBOARD_SUBMIT_INTERVAL || !GameManager::Instance()->NakamaAvailable())
        return;
    // The time is stored only when the callback runs, so a submission that never gets that far
    // does not start the interval. now is captured by value and marks the moment of sending.
    Port<IBackendClient>::Get().SubmitLeaderboardScore(m_userData.StarCollected, LEADERBOARD_ALL_TIME, false, [now](int32_t, int32_t) {
        engine::Prefs::SetString(LAST_TIME_SUBMIT_TO_ALL_TIME_LEADERBOARD, std::to_string(now));
    });
}

UserLeaderboardSnapshot ProfileManager::Nakama_GetCurrentData() const
{
    UserLeaderboardSnapshot data;
    data.avatarID = m_userData.AvatarID;
    data.frameID = m_userData.FrameID;
    data.username = m_userData.Name;
    data.displayName = m_userData.Name;
    data.score = m_userData.StarCollected;
    data.countryCode = GameManager::Instance()->GetCountryCode();
    data.isVIP = m_userData.IsSubscription || m_userData.PremiumType != UserPremiumType::None;
    return data;
}

// Sends the status only if the server's differs. A missing entry or a text that is not a number
// counts as different, while an empty text reads as 0 and matches a player without VIP.
void ProfileManager::Nakama_UpdateVIPStatus()
{
    bool isVIP = m_userData.IsSubscription || m_userData.PremiumType != UserPremiumType::None;
    auto& backend = Port<IBackendClient>::Get();
    auto metadata = backend.GetUserMetadata();
    auto it = metadata.find("is_vip");
    if (it != metadata.end()) {
        auto stored = ReadInt(it->second);
        if (stored && *stored == (isVIP ? 1 : 0))
            return;
    }
    backend.UpdateVIPStatus(isVIP ? 1 : 0);
}

namespace {

// A coroutine's parameters live in its frame; a lambda's captures would die
// with the temporary lambda as soon as the routine is started.
engine::Routine WaitForAccount(std::function<void()> onAccount, double waitSeconds)
{
    // Waits in two stages, first for the client and then for the account, each with the full
    // limit: with 10 seconds, about 20 can pass in all. On a timeout onAccount is not called.
    auto& backend = Port<IBackendClient>::Get();
    double start = engine::Time::realtimeSinceStartup();
    while (!backend.IsInitialized()) {
        if (engine::Time::realtimeSinceStartup() - start > waitSeconds)
            co_return;
        co_await engine::NextFrame{};
    }
    start = engine::Time::realtimeSinceStartup();
    while (!backend.HasAccount()) {
        if (engine::Time::realtimeSinceStartup() - start > waitSeconds)
            co_return;
        co_await engine::NextFrame{};
    }
    onAccount();
}

} // namespace

void ProfileManager::AwaitAccount(std::function<void()> onAccount)
{
    StartRoutine(WaitForAccount(std::move(onAccount), BACKEND_WAIT_SECONDS));
}

void ProfileManager::Nakama_FetchProfile()
{
    if (m_wasFetchProfileNakama)
        return;
    // Set before the wait begins, so later calls start no second wait, even if the first one timed
    // out.
    m_wasFetchProfileNakama = true;
    AwaitAccount([this] { Nakama_FetchProfileAvatarAndFrame(); });
}

// The local record wins: nothing is copied from the server. Avatar and frame are sent together if
// either one differs there, is missing or cannot be read.
void ProfileManager::Nakama_FetchProfileAvatarAndFrame()
{
    auto& backend = Port<IBackendClient>::Get();
    auto metadata = backend.GetUserMetadata();
    auto matches = [&metadata](const char* key, int32_t local) {
        auto it = metadata.find(key);
        if (it == metadata.end())
            return false;
        auto stored = ReadInt(it->second);
        return stored && *stored == local;
    };
    if (matches("avatar_id", m_userData.AvatarID) && matches("frame_id", m_userData.FrameID))
        return;
    backend.UpdateAvatarAndFrame(m_userData.AvatarID, m_userData.FrameID);
}

// ---------------------------------------------------------------- revenue checkpoints

void ProfileManager::TrackingUserData()
{
    LTVCheckDay();
    LTVCheckCheckpoint();
}

// On a day outside the list m_dayCountLTV keeps its old value, which LTVAddRevenue does not use
// while the flag is false.
void ProfileManager::LTVCheckDay()
{
    int32_t day = CountDayPlayGame();
    m_isLTVDayAvailable = Contains(Settings().ListLTVDay, day);
    if (m_isLTVDayAvailable)
        m_dayCountLTV = day;
}

// Takes the first entry above the current total, so the list must be in rising order. An entry
// equal to the total counts as passed. With no entry left, the flag stays false and LTVAddRevenue
// stops adding.
void ProfileManager::LTVCheckCheckpoint()
{
    m_isNeedCheckLTV = false;
    for (double checkpoint : Settings().ListLTVCheckpoint)
        if (checkpoint > m_userData.LTVCurrent) {
            m_ltvCurrentCheckpoint = checkpoint;
            m_isNeedCheckLTV = true;
            return;
        }
}

// One payment can pass several checkpoints, but just the last one passed is logged. With 1, 2 and
// 5 and a total rising from 0.5 to 2.5, m_ltvPassed becomes 2 and the next target is 5.
void ProfileManager::LTVAddRevenue(double revenue)
{
    if (!m_isNeedCheckLTV)
        return;
    // Added on untracked days too, so the total is up to date when a tracked day comes.
    m_userData.LTVCurrent += revenue;
    if (m_isLTVDayAvailable && m_userData.LTVCurrent >= m_ltvCurrentCheckpoint) {
        for (double checkpoint : Settings().ListLTVCheckpoint)
            if (checkpoint <= m_userData.LTVCurrent)
                m_ltvPassed = checkpoint;
        LTVCheckCheckpoint();
        Port<ITrackingService>::Get().LogLTVCheckPoint(m_dayCountLTV, m_ltvPassed);
    }
}

// ---------------------------------------------------------------- second score list

const SongScoreDataModel* ProfileManager::GetSongHighScore(int32_t id) const
{
    // ListHighScore is separate from ListMusicData, which the Music_ methods use; a score saved in
    // one does not appear in the other.
    for (const auto& score : m_userData.ListHighScore)
        if (score.ID == id)
            return &score;
    return nullptr;
}

int32_t ProfileManager::GetStarOfSong(int32_t id) const
{
    const auto* score = GetSongHighScore(id);
    return score ? score->Star : 0;
}

int32_t ProfileManager::GetScoreOfSong(int32_t id) const
{
    const auto* score = GetSongHighScore(id);
    return score ? score->Score : 0;
}

// Keeps the best score and the best stars independently, so they may come from different runs.
// Stored 900 with 2 stars and a new 1000 with 1 give 1000 with 2; a later 800 with 3 raises only
// the stars.
void ProfileManager::SaveSongScore(const SongScoreDataModel& scoreData)
{
    auto* stored = const_cast<SongScoreDataModel*>(GetSongHighScore(scoreData.ID));
    if (!stored) {
        m_userData.ListHighScore.push_back(scoreData);
    } else if (scoreData.Score > stored->Score) {
        stored->Score = scoreData.Score;
        stored->Star = std::max(stored->Star, scoreData.Star);
    } else if (scoreData.Star > stored->Star) {
        stored->Star = scoreData.Star;
    }
    SaveLocalUserData(false);
}

} // namespace Quofen
