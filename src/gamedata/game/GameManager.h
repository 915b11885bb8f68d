#pragma once

#include "framework/core/SingletonMono.h"
#include "engine/net/HttpClient.h"
#include "gamedata/catalogue/ListSongServersConfig.h"
#include "gamedata/catalogue/LocalizeSupport.h"
#include "gamedata/config/GameConfigVersion.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/BackActionStack.h"
#include "gamedata/game/RecentlyPlayedSongs.h"
#include "gamedata/items/ListSongAlbum.h"
#include "gamedata/model/BattleMode.h"
#include "gamedata/chart/SongMusicDataModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Quofen {

enum class SongListType : int32_t {
    CatSong = 0,
    OriginalSong = 1,
};

// The game-data singleton: brings the remote configuration, the data version
// and the song catalogue into memory, keeps the catalogue current from the
// storage server, answers every song-list query and routes songs to the
// game scene. It also holds the back-key stack and the vibration switch.
class GameManager : public SingletonMono<GameManager> {
public:
    static constexpr const char* TYPE_NAME = "GameManager";
    static constexpr const char* LOG_TAG = "[GameManager] ";
    static constexpr const char* DATA_EXTENSION = ".json";
    static constexpr int GAME_SCENE = 3;
    static constexpr int HOME_SCENE = 2;

    void OnDestroy() override;
    void Update() override;

    // ---- play state ----
    SongDataModel CurrentSong;
    int32_t Song_CurrentScore = 0;
    int32_t Song_CurrentStar = 0;
    Brevani::SongMusicDataModel CurrentSongMusicData;
    static bool IsPlayingTutorialSong;
    bool IsFirstTime = false;
    bool IsFirstUserStart = false;

    // ---- start-up ----
    void InitializeGameMusic();
    void InitializeBasic();

    // ---- remote configuration ----
    const RemoteConfigView& RemoteConfigData();
    // Goes up by one with every configuration installed, so a holder of a
    // copy knows when to read it again.
    uint64_t RemoteConfigRevision() const { return m_remoteConfigRevision; }
    void LoadLocalRemoteConfig();
    void UpdateNewRemoteconfig(std::optional<RemoteConfigView> newRemoteData, bool isSaveFile);
    void UpdateStorageURL();
    void LoadLocalizeSupport();
    const LocalizeSupport& GetLocalizeSupport() const { return m_localizeSupport; }
    const std::string& StorageURL() const { return m_urlStorage; }

    // ---- data version and catalogue ----
    void LoadGameDataVersion();
    void LoadListSongServers();
    void DownloadGameDataVersion();
    bool CheckVersionToDownloadFile(const GameConfigVersion& newConfigVersion, std::string versionText = {});
    void DownloadSongServers(std::string versionText = {});
    std::string GetFileNameSpecificLocation(const std::string& fileName);
    std::string GetCountryCode() const;

    const GameConfigVersion& GameDataVersion() const { return m_gameDataVersion; }
    bool IsNewerConfigInAPK() const { return m_isNewerConfigInAPK; }
    // A downloaded catalogue replaces this one between two frames: read it
    // in place, and keep songs or lists by value (Music_GetListSong, GetSongData).
    const ListSongServersConfig& ListSong() const { return *m_listSong; }
    // True while a version check or catalogue download is under way.
    bool IsDownloading() const { return m_http.PendingCount() > 0; }

    // ---- play entries ----
    void PlaySongWithMode(const SongDataModel& songData);
    void PlaySongTutorial(const SongDataModel& songData);
    void PlayOnlineSong(const SongDataModel& songData);
    void PlaySong(const SongDataModel& songData, const std::string& songPlayType, const std::string& songMode);
    void PlaySong(int32_t id, const std::string& songPlayType);
    void ReloadGame();

    // ---- queries ----
    std::optional<SongDataModel> GetSongData(int32_t songID) const;
    std::vector<SongDataModel> Music_GetListSong(SongListType songListType) const;
    int32_t CalculateSongOwned() const;
    int32_t CalculateSongOwnedInAListSong(const std::vector<SongDataModel>& list) const;
    std::vector<SongDataModel> Music_GetListSongByID(const std::vector<int32_t>& listIDs) const;
    std::vector<SongDataModel> Music_SearchSong(const std::string& nameSearch) const;
    std::vector<SongDataModel> Music_SearchSong(SongTag tag) const;
    std::vector<SongDataModel> Music_GetListSongTag(SongTag songTag) const { return Music_SearchSong(songTag); }
    std::vector<SongDataModel> Music_SearchSong(SongDifficult songDifficult) const;
    std::vector<SongDataModel> Music_GetListSongLocked() const;
    std::vector<SongDataModel> Music_GetListSongUncompleted() const;
    std::vector<SongDataModel> Music_GetListRecentlySongPlayed();
    std::vector<SongDataModel> Music_GetListSongFavorite() const;
    std::optional<SongDataModel> Music_GetNextSongLocked() const;
    std::vector<SongDataModel> Music_GetRandomSongResult(const SongDataModel& currentSong, int32_t count,
                                                         int32_t countMix);
    int32_t Music_GetRandomDailySong();
    const std::vector<Tessiro::UI::ListSongAlbum>* GetAllSongAlbums();
    std::optional<Tessiro::UI::ListSongAlbum> GetSongAlbumToShow();
    int32_t GetBattleOnlineSongID(BattleMode battleMode);
    static SongDifficult ConvertBattleModeToSongDifficulty(BattleMode battleMode);
    bool IsPlayingEventXMas() const;
    bool NakamaAvailable() const;
    bool IsConnectionOnline() const;
    std::vector<SongDataModel> GetRandomSongResult(int32_t count) const;
    std::optional<SongDataModel> GetSongNextSong() const;
    static std::vector<SongTag> ParseStringToListTag(const std::string& listString);
    void ListenLastSong();
    void SaveRecentlyPlayedSong(int32_t id);

    // ---- back key ----
    // The entry belongs to the scene active now; a scene load drops the
    // entries of earlier scenes.
    void AddButtonBackAction(BackActionStack::Action action);
    void RemoveButtonBackAction(const BackActionStack::Action& action = nullptr) { m_executionQueue.Remove(action); }
    void ClearButtonBackAction() { m_executionQueue.Clear(); }
    void ExecuteButtonBackAction() { m_executionQueue.Execute(); }
    void ButtonBackControl();
    void ResetActionChangeScene() { ClearButtonBackAction(); }
    size_t ButtonBackActionCount() const { return m_executionQueue.Count(); }

    // ---- vibration ----
    void GetCurrentVibrationSetting();
    void OnTriggerVibration();
    bool ChangeViabrtionSetting();
    bool IsVibration() const { return m_isVibration; }

    // Tests fix the draws.
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }

private:
    engine::net::HttpRequest MakeRequest(const std::string& url) const;
    void UseCatalogue(ListSongServersConfig catalogue, const std::string& from);
    std::optional<ListSongServersConfig> BuiltInCatalogue(const std::string& specific) const;
    void HookSceneLoads();
    void EnsureRecentLoaded();

    std::optional<RemoteConfigView> m_remoteConfigData;
    uint64_t m_remoteConfigRevision = 0;
    std::string m_urlStorage;
    LocalizeSupport m_localizeSupport;
    GameConfigVersion m_gameDataVersion;
    bool m_isNewerConfigInAPK = true;
    std::shared_ptr<const ListSongServersConfig> m_listSong = std::make_shared<ListSongServersConfig>();

    bool m_recentLoaded = false;
    RecentlyPlayedSongs m_listLastSongPlayedIDs;
    std::optional<std::vector<Tessiro::UI::ListSongAlbum>> m_allSongAlbums;
    BackActionStack m_executionQueue;
    bool m_isVibration = true;
    bool m_sceneHooked = false;
    int m_sceneLoadedListener = 0;

    engine::net::HttpClient m_http;
    std::mt19937 m_random{std::random_device{}()};
};

} // namespace Quofen
