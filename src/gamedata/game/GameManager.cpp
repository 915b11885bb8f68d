/*
 * Holds the song catalogue, the remote configuration and the data version, and builds song starts,
 * song queries and the back key on them. Start-up settles the configuration first, then the
 * version, then a stored or built-in catalogue; a download may later replace that catalogue as a
 * whole. Queries read the current catalogue through SongQueries and ask the profile who owns what.
 * Play entries set CurrentSong, load the game scene and note the song in the preferences.
 */
#include "gamedata/game/GameManager.h"
#include "engine/json/JsonRecord.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/QFLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "gamedata/catalogue/CatalogueLocation.h"
#include "gamedata/catalogue/CountryCodeTable.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/config/GameDataSettings.h"
#include "gamedata/game/DailySongPicker.h"
#include "gamedata/game/SongQueries.h"
#include "framework/ports/IAdsService.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ISongLoader.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/achievement/AchievementManager.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {

bool GameManager::IsPlayingTutorialSong = false;

namespace {
using Paths = GameDataFilePath;
using Keys = QFPlayerPrefsDefine;
constexpr const char* REMOTE_CONFIG_PATH = Paths::REMOTE_CONFIG_PATH;
constexpr const char* GAME_CONFIG_VERSION_PATH = Paths::GAME_CONFIG_VERSION_PATH;
constexpr const char* LIST_SONG_SERVERS_PATH = Paths::LIST_SONG_SERVERS_PATH;
constexpr const char* LIST_ALBUM_DATA = Paths::LIST_ALBUM_DATA;
constexpr const char* LAST_SONG_ID = Keys::LAST_SONG_ID;
constexpr const char* LAST_SONG_IDS_PLAYED = Keys::LAST_SONG_IDS_PLAYED;
constexpr const char* DAILY_SONG_DATE_CHECK = Keys::DAILY_SONG_DATE_CHECK;
constexpr const char* DAILY_SONG_ID = Keys::DAILY_SONG_ID;
constexpr const char* VIBRATION_STATUS = Keys::VIBRATION_STATUS;
constexpr const char* EVENT_XMAS_TUT_COMPLETED = Keys::EVENT_XMAS_TUT_COMPLETED;

void LogInfo(const std::string& text)
{
    QFLog::LogTag(GameManager::LOG_TAG, text);
}

void LogError(const std::string& text)
{
    QFLog::LogErrorTag(GameManager::LOG_TAG, text);
}

// The test captures nothing and asks the profile each time it runs, so a query sees the ownership
// of that moment.
SongQueries::SongTest Owned()
{
    return [](const SongDataModel& song) { return ProfileManager::Instance()->IsOwnedSongPremium(song); };
}

// Empty (no platform answer) reads as the process default.
std::string SystemLocale()
{
    std::string locale = Port<IPlatformServices>::Get().SystemLocale();
    return locale.empty() ? std::string("C") : locale;
}
} // namespace

// ---------------------------------------------------------------- lifecycle

void GameManager::OnDestroy()
{
    // The listener captures this and must not outlive the manager. Without a hook there is nothing
    // to disconnect.
    if (m_sceneHooked)
        engine::SceneManager::sceneLoaded().Disconnect(m_sceneLoadedListener);
}

void GameManager::Update()
{
    m_http.Pump();
    ButtonBackControl();
}

// ---------------------------------------------------------------- start-up

void GameManager::InitializeGameMusic()
{
    Port<IPlatformServices>::Get().InitializeRemoteConfigService();
    Port<IAdsService>::Get().InitConsent(false);
    // Has to precede the catalogue, because the configuration takes part in choosing the
    // catalogue's file name.
    LoadLocalRemoteConfig();
    // The remote configuration may have been handed over before the build
    // settings were read; the storage addresses come from the latter.
    UpdateStorageURL();
    // The version is read before the catalogue since it decides whether a stored catalogue may be
    // used at all. The download comes last because its checks compare the remote numbers with the
    // version and catalogue already in force.
    LoadGameDataVersion();
    LoadListSongServers();
    DownloadGameDataVersion();
    GetCurrentVibrationSetting();
    HookSceneLoads();
}

// The short start-up: it reads no data version or catalogue and starts no download, so a caller
// that needs songs must use InitializeGameMusic.
void GameManager::InitializeBasic()
{
    Port<IAdsService>::Get().InitConsent(false);
    LoadLocalRemoteConfig();
    GetCurrentVibrationSetting();
    HookSceneLoads();
}

void GameManager::HookSceneLoads()
{
    // Both initialisers come through here. A second connection would overwrite
    // m_sceneLoadedListener and leave the first one with no handle to disconnect it by.
    if (m_sceneHooked)
        return;
    m_sceneHooked = true;
    // A new scene's objects are enabled, and push their own back actions,
    // before the engine reports the load: keep those, drop the rest.
    m_sceneLoadedListener = engine::SceneManager::sceneLoaded().Connect(
        this, [this](engine::Scene& scene, engine::LoadSceneMode) { m_executionQueue.KeepOnly(&scene); });
}

// ---------------------------------------------------------------- remote configuration

const RemoteConfigView& GameManager::RemoteConfigData()
{
    // Loading ends with a configuration in every case, an empty one at worst, so the dereference
    // below is valid even when no file could be read.
    if (!m_remoteConfigData)
        LoadLocalRemoteConfig();
    return *m_remoteConfigData;
}

void GameManager::LoadLocalRemoteConfig()
{
    // A configuration already handed over wins; the local copies must not replace it.
    if (m_remoteConfigData)
        return;
    auto& files = Port<ISaveFiles>::Get();
    std::optional<RemoteConfigView> config;
    if (files.Exists(REMOTE_CONFIG_PATH))
        if (auto stored = files.Load(REMOTE_CONFIG_PATH))
            config = RemoteConfigView::Parse(*stored);
    // Each source is tried only when the one before gave nothing: the stored file, the built-in
    // resource, then an empty configuration on which the getters' defaults apply.
    if (!config)
        if (auto builtIn = engine::Resources::LoadText(REMOTE_CONFIG_PATH))
            config = RemoteConfigView::Parse(*builtIn);
    if (!config)
        config = RemoteConfigView{};
    // Not saved, because writing a built-in or empty configuration to the stored path would make
    // it win over the built-in one at the next launch.
    UpdateNewRemoteconfig(std::move(config), false);
}

void GameManager::UpdateNewRemoteconfig(std::optional<RemoteConfigView> newRemoteData, bool isSaveFile)
{
    // No new data means keeping the configuration in force, or loading the local one if there is
    // none yet. This cannot loop, since LoadLocalRemoteConfig passes a value back here.
    if (!newRemoteData) {
        LoadLocalRemoteConfig();
        return;
    }
    // The assignment comes first because the steps below read the member: the ads set-up, the
    // localisation table and the text that is saved.
    m_remoteConfigData = std::move(newRemoteData);
    ++m_remoteConfigRevision;
    Port<IAdsService>::Get().SetupConfig(*m_remoteConfigData);
    UpdateStorageURL();
    LoadLocalizeSupport();
    if (isSaveFile && !Port<ISaveFiles>::Get().Save(REMOTE_CONFIG_PATH, m_remoteConfigData->ToText()))
        LogError("the remote configuration could not be stored");
}

void GameManager::UpdateStorageURL()
{
    const auto& urls = GameDataSettings::Current().URLStorages;
    // With no address configured the previous m_urlStorage stays. If that is empty too, both
    // download methods return without sending anything.
    if (urls.empty())
        return;
    // The first address serves this class's own downloads, while the platform service receives the
    // whole list, the first one included.
    m_urlStorage = urls.front();
    Port<IPlatformServices>::Get().SetupStorageUrlBackup(urls);
}

void GameManager::LoadLocalizeSupport()
{
    std::string text = m_remoteConfigData ? m_remoteConfigData->GetString("LocalizeSupport") : std::string{};
    // The table filled here is passed to CatalogueLocation::Choose, so a change in it can change
    // which catalogue file is asked for.
    if (LocalizeSupport::Parse(text, m_localizeSupport) == LocalizeSupport::ParseResult::Invalid)
        LogError("LocalizeSupport could not be read; the table in force stays");
}

// ---------------------------------------------------------------- data version and catalogue

void GameManager::LoadGameDataVersion()
{
    GameConfigVersion builtIn;
    if (auto text = engine::Resources::LoadText(GAME_CONFIG_VERSION_PATH))
        builtIn = engine::json::FromText<GameConfigVersion>(*text).value_or(GameConfigVersion{});
    else
        LogError("the built-in data version is missing");
    // The built-in version is the starting point, and the early return below relies on it being
    // set already.
    m_gameDataVersion = builtIn;
    m_isNewerConfigInAPK = true;

    // Built-in resources are looked up by the bare name, stored and remote files by the name with
    // DATA_EXTENSION.
    const std::string storedName = std::string(GAME_CONFIG_VERSION_PATH) + DATA_EXTENSION;
    auto& files = Port<ISaveFiles>::Get();
    if (!files.Exists(storedName))
        return;
    // A stored copy that cannot be read leaves the built-in version in force,
    // so the next version check compares against a known value.
    auto stored = engine::json::FromText<GameConfigVersion>(files.Load(storedName).value_or(std::string{}));
    // Only a strictly newer stored version counts. With 10 built in, a stored 12 is taken, while a
    // stored 10 or 9 leaves the built-in data in force and the stored catalogue unread.
    if (stored && stored->Version > builtIn.Version) {
        m_gameDataVersion = *stored;
        m_isNewerConfigInAPK = false;
    }
}

std::optional<ListSongServersConfig> GameManager::BuiltInCatalogue(const std::string& specific) const
{
    // The location's own catalogue goes first, then the general one. A name with no resource is
    // passed over silently; one that is present but unusable is logged. With an empty suffix both
    // names are the same.
    for (const std::string& name : {specific, std::string(LIST_SONG_SERVERS_PATH)}) {
        if (auto text = engine::Resources::LoadText(name)) {
            auto parsed = ListSongServersConfig::Parse(*text);
            if (parsed && parsed->IsUsable()) {
                LogInfo("catalogue " + name + " (built in), " + std::to_string(parsed->ListSong.size()) + " songs");
                return parsed;
            }
            LogError("the built-in catalogue " + name + " cannot be used");
        }
    }
    return std::nullopt;
}

void GameManager::LoadListSongServers()
{
    const std::string specific = GetFileNameSpecificLocation(LIST_SONG_SERVERS_PATH);
    // The stored catalogue is considered only when LoadGameDataVersion found a newer stored
    // version. Otherwise a file left from an earlier download would hide the newer catalogue
    // shipped with the build.
    if (!m_isNewerConfigInAPK) {
        const std::string storedName = specific + DATA_EXTENSION;
        auto& files = Port<ISaveFiles>::Get();
        // A missing file and a failed load both become an empty text, which falls through to the
        // built-in catalogue without the error meant for unusable content.
        std::string text = files.Exists(storedName) ? files.Load(storedName).value_or(std::string{}) : std::string{};
        if (!text.empty()) {
            auto parsed = ListSongServersConfig::Parse(text);
            if (parsed && parsed->IsUsable()) {
                UseCatalogue(std::move(*parsed), storedName + " (stored)");
                return;
            }
            LogError("the stored catalogue " + storedName + " cannot be used; the built-in one is taken");
        }
    }
    if (auto builtIn = BuiltInCatalogue(specific)) {
        // Set directly rather than through UseCatalogue, because BuiltInCatalogue has already
        // logged the name and the song count.
        m_listSong = std::make_shared<const ListSongServersConfig>(std::move(*builtIn));
        return;
    }
    // m_listSong is left as it was before the call.
    LogError("no catalogue could be read");
}

void GameManager::UseCatalogue(ListSongServersConfig catalogue, const std::string& from)
{
    // The count is logged before the move below, after which the parameter's song list can no
    // longer be relied on.
    LogInfo("catalogue " + from + ", " + std::to_string(catalogue.ListSong.size()) + " songs");
    // Earlier lists and CurrentSong hold copies, so they keep their songs.
    m_listSong = std::make_shared<const ListSongServersConfig>(std::move(catalogue));
}

engine::net::HttpRequest GameManager::MakeRequest(const std::string& url) const
{
    const auto& settings = GameDataSettings::Current();
    auto request = engine::net::HttpRequest::Get(url);
    request.ConnectTimeout = settings.ConnectTimeout;
    request.Timeout = settings.Timeout;
    request.MaxBodyBytes = settings.MaxDownloadBytes;
    // The response callbacks capture this, so each request carries the manager's life token as its
    // owner.
    request.Owner = LifeToken();
    return request;
}

void GameManager::DownloadGameDataVersion()
{
    if (m_urlStorage.empty())
        return;
    const std::string url = m_urlStorage + "/" + GAME_CONFIG_VERSION_PATH + DATA_EXTENSION;
    // A failed request or an unreadable body ends the check quietly and the data in force stays.
    // The raw body is passed on with the parsed version because that exact text is what gets
    // stored later.
    m_http.Send(MakeRequest(url), [this](const engine::net::HttpResponse& response) {
        if (!response.Ok())
            return;
        auto remote = engine::json::FromText<GameConfigVersion>(response.Body);
        if (!remote)
            return;
        if (m_gameDataVersion.Version < remote->Version)
            CheckVersionToDownloadFile(*remote, response.Body);
    });
}

bool GameManager::CheckVersionToDownloadFile(const GameConfigVersion& newConfigVersion, std::string versionText)
{
    // This second test uses the catalogue's own number: a data version may rise while its songs
    // stay the same. With catalogue 7 in force, a VersionSongServes of 7 downloads nothing and 8
    // does. True means the download was called for, not that it succeeded.
    if (m_listSong->Version >= newConfigVersion.VersionSongServes)
        return false;
    DownloadSongServers(std::move(versionText));
    return true;
}

void GameManager::DownloadSongServers(std::string versionText)
{
    if (m_urlStorage.empty())
        return;
    // One name serves as the remote path and as the stored file, and LoadListSongServers builds it
    // the same way, so the next launch finds the download as long as the location choice is
    // unchanged.
    const std::string file = GetFileNameSpecificLocation(LIST_SONG_SERVERS_PATH) + DATA_EXTENSION;
    // The new version is stored only once its catalogue is settled, so a
    // failed download is asked for again on the next launch.
    auto storeVersion = [versionText] {
        if (!versionText.empty() &&
            !Port<ISaveFiles>::Get().Save(std::string(GAME_CONFIG_VERSION_PATH) + DATA_EXTENSION, versionText))
            LogError("the data version could not be stored");
    };
    m_http.Send(MakeRequest(m_urlStorage + "/" + file), [this, file, storeVersion](const engine::net::HttpResponse& response) {
        if (!response.Ok()) {
            LogError("catalogue download failed: " + response.Error);
            return;
        }
        auto parsed = ListSongServersConfig::Parse(response.Body);
        std::string reason = "not a catalogue";
        // Checked before anything is written, so a broken or unusable body never replaces a stored
        // catalogue. IsUsable is reached only when parsing succeeded; otherwise the reason set
        // above is the one logged.
        if (!parsed || !parsed->IsUsable(&reason)) {
            LogError("downloaded catalogue " + file + " rejected: " + reason);
            return;
        }
        // The version is stored although the catalogue is dropped. At the next launch the remote
        // version is then no longer newer than the one in force, and the same file is not fetched
        // again.
        if (GameDataSettings::Current().APKVersionConfig < parsed->MinVersionSupport) {
            LogInfo("downloaded catalogue " + file + " needs a newer build; discarded");
            storeVersion();
            return;
        }
        auto& files = Port<ISaveFiles>::Get();
        // A failed save is tried once more. If that fails too, neither the version nor the
        // catalogue in memory changes.
        if (!files.Save(file, response.Body) && !files.Save(file, response.Body)) {
            LogError("downloaded catalogue " + file + " could not be stored");
            return;
        }
        // The catalogue file must be written before the version. If the game stops in between, the
        // old version makes the next launch ask again; the other way round, a new version would
        // stand beside an old catalogue.
        storeVersion();
        UseCatalogue(std::move(*parsed), file + " (downloaded)");
    });
}

std::string GameManager::GetFileNameSpecificLocation(const std::string& fileName)
{
    const auto& remote = RemoteConfigData();
    const auto& settings = GameDataSettings::Current();
    std::string code = GetCountryCode();
    // The debug country replaces the detected code only in debug mode and only when one is set.
    if (settings.IsDebugMode && !settings.DebugCountry.empty())
        code = settings.DebugCountry;
    auto choice = CatalogueLocation::Choose({remote.GetInt("SongIndex", 0), code, remote.GetBool("SongUseCountry", true),
                                             remote.GetBool("SongUseRegion", true), &m_localizeSupport});
    // Reported on each call that yields a detected id, so both loading and downloading the
    // catalogue can send the event.
    if (choice.DetectedId)
        Port<ITrackingService>::Get().LogEvent("user_location_detected", *choice.DetectedId);
    return fileName + choice.Suffix;
}

std::string GameManager::GetCountryCode() const
{
    return CountryCodeTable::Resolve(Port<IPlatformServices>::Get().NetworkCountryIso(),
                                     CountryCodeTable::LanguageForLocale(SystemLocale()));
}

// ---------------------------------------------------------------- play entries

void GameManager::PlaySongWithMode(const SongDataModel& songData)
{
    CurrentSong = songData;
    // The callback holds its own copy of the song, so it depends neither on the caller's reference
    // nor on a later change of CurrentSong.
    Port<ISceneRouter>::Get().LoadScene(
        GAME_SCENE, [song = songData] { Port<ISongLoader>::Get().LoadSongMode(song); }, true);
    Port<ITrackingService>::Get().LogSongStart(songData);
    engine::Prefs::SetInt(LAST_SONG_ID, songData.ID);
    SaveRecentlyPlayedSong(songData.ID);
}

void GameManager::PlaySongTutorial(const SongDataModel& songData)
{
    // CurrentSong keeps the real song, while the loader gets the separate record built below.
    CurrentSong = songData;
    IsPlayingTutorialSong = true;
    ProfileManager::Instance()->SetIsTutorialSongPlaying(true);
    // The stand-alone record keeps the real ID and changes the download name, so "abc" becomes
    // "abc_tutorial". Fields not set here keep the defaults of SongDataModel.
    SongDataModel tutorial;
    tutorial.ID = songData.ID;
    tutorial.SongNameDownload = songData.SongNameDownload + "_tutorial";
    tutorial.IsLocal = true;
    tutorial.ThemesID = -1;
    Port<ISceneRouter>::Get().LoadScene(
        GAME_SCENE, [tutorial] { Port<ISongLoader>::Get().LoadSongMode(tutorial); }, true);
    Port<ITrackingService>::Get().LogSongStart(songData);
    engine::Prefs::SetInt(LAST_SONG_ID, songData.ID);
    SaveRecentlyPlayedSong(songData.ID);
}

void GameManager::PlayOnlineSong(const SongDataModel& songData)
{
    CurrentSong = songData;
    Port<ITrackingService>::Get().LogSongStart(songData);
    engine::Prefs::SetInt(LAST_SONG_ID, songData.ID);
    SaveRecentlyPlayedSong(songData.ID);
    // The callback reads CurrentSong when it runs instead of holding a copy, so CurrentSong must
    // still be this song by then.
    Port<ISceneRouter>::Get().LoadSceneDirect(GAME_SCENE, [this] { Port<ISongLoader>::Get().LoadSongMode(CurrentSong); });
}

void GameManager::PlaySong(const SongDataModel& songData, const std::string& songPlayType, const std::string& songMode)
{
    CurrentSong = songData;
    Port<ISceneRouter>::Get().LoadScene(
        GAME_SCENE, [song = songData] { Port<ISongLoader>::Get().LoadSong(song); }, true);
    Port<ITrackingService>::Get().LogSongStart(CurrentSong, songPlayType, songMode);
    // Only the last song is noted; this entry does not add to the recently played list.
    engine::Prefs::SetInt(LAST_SONG_ID, songData.ID);
}

void GameManager::PlaySong(int32_t id, const std::string& songPlayType)
{
    // An ID that is not in the catalogue starts nothing and leaves CurrentSong as it is.
    if (auto song = m_listSong->GetSongData(id))
        PlaySong(*song, songPlayType, std::string{});
}

void GameManager::ReloadGame()
{
    AchievementManager::Instance()->Initialize();
    Port<ISceneRouter>::Get().LoadScene(HOME_SCENE, nullptr, true);
}

// ---------------------------------------------------------------- queries

std::optional<SongDataModel> GameManager::GetSongData(int32_t songID) const
{
    return m_listSong->Tessiro_GetSongData(songID);
}

std::vector<SongDataModel> GameManager::Music_GetListSong(SongListType songListType) const
{
    // Any type other than OriginalSong gives the full list. The result is a copy, so it survives a
    // catalogue change.
    return songListType == SongListType::OriginalSong ? m_listSong->ListSongNormal : m_listSong->ListSong;
}

int32_t GameManager::CalculateSongOwned() const
{
    return SongQueries::CountOwned(m_listSong->ListSong, Owned());
}

int32_t GameManager::CalculateSongOwnedInAListSong(const std::vector<SongDataModel>& list) const
{
    return SongQueries::CountOwned(list, Owned());
}

std::vector<SongDataModel> GameManager::Music_GetListSongByID(const std::vector<int32_t>& listIDs) const
{
    std::vector<SongDataModel> result;
    // Keeps the order and repeats of the IDs and leaves out those the catalogue lacks: 5, 9, 5
    // without a song 9 gives two songs. The result can therefore be shorter than the input.
    for (int32_t id : listIDs)
        if (auto song = GetSongData(id))
            result.push_back(std::move(*song));
    return result;
}

std::vector<SongDataModel> GameManager::Music_SearchSong(const std::string& nameSearch) const
{
    return SongQueries::SearchByName(m_listSong->ListSong, nameSearch);
}

std::vector<SongDataModel> GameManager::Music_SearchSong(SongTag tag) const
{
    return SongQueries::ByTag(m_listSong->ListSong, tag);
}

std::vector<SongDataModel> GameManager::Music_SearchSong(SongDifficult songDifficult) const
{
    return SongQueries::ByDifficulty(m_listSong->ListSong, songDifficult);
}

std::vector<SongDataModel> GameManager::Music_GetListSongLocked() const
{
    return SongQueries::Locked(m_listSong->ListSong, Owned());
}

std::vector<SongDataModel> GameManager::Music_GetListSongUncompleted() const
{
    return SongQueries::Uncompleted(m_listSong->ListSong, Owned(), [](int32_t id) {
        return ProfileManager::Instance()->Music_GetStarTaked(id);
    });
}

void GameManager::EnsureRecentLoaded()
{
    if (m_recentLoaded)
        return;
    m_recentLoaded = true;
    m_listLastSongPlayedIDs.Load(engine::Prefs::GetString(LAST_SONG_IDS_PLAYED));
}

std::vector<SongDataModel> GameManager::Music_GetListRecentlySongPlayed()
{
    EnsureRecentLoaded();
    return Music_GetListSongByID(m_listLastSongPlayedIDs.Ids());
}

void GameManager::SaveRecentlyPlayedSong(int32_t id)
{
    // The stored list must be in memory before adding; otherwise the save below would overwrite
    // the whole history with this one song.
    EnsureRecentLoaded();
    m_listLastSongPlayedIDs.Add(id);
    engine::Prefs::SetString(LAST_SONG_IDS_PLAYED, m_listLastSongPlayedIDs.ToText());
}

std::vector<SongDataModel> GameManager::Music_GetListSongFavorite() const
{
    return Music_GetListSongByID(ProfileManager::Instance()->ListSongFavorite());
}

std::optional<SongDataModel> GameManager::Music_GetNextSongLocked() const
{
    return SongQueries::NextLocked(m_listSong->ListSong, Owned());
}

std::vector<SongDataModel> GameManager::Music_GetRandomSongResult(const SongDataModel& currentSong, int32_t count,
                                                                  int32_t countMix)
{
    return SongQueries::RandomSongResult(
        m_listSong->ListSong, currentSong, count, countMix, Owned(),
        [](int32_t id) { return ProfileManager::Instance()->Music_GetHighscoreTaked(id); }, m_random);
}

int32_t GameManager::Music_GetRandomDailySong()
{
    auto& dates = Port<IDateSource>::Get();
    // Less than one whole day since the last draw repeats the stored song. A date that cannot be
    // parsed, as before the first draw, leads to a new draw.
    if (auto last = dates.Parse(engine::Prefs::GetString(DAILY_SONG_DATE_CHECK)))
        if (IDateSource::WholeDaysBetween(*last, dates.Now()) < 1)
            return engine::Prefs::GetInt(DAILY_SONG_ID, 0);
    int32_t id = DailySongPicker::Pick(Music_GetListSongLocked(), engine::Prefs::GetInt(DAILY_SONG_ID, 0), m_random);
    // With no locked song nothing is written, so the next call tries again instead of holding a 0
    // for the day.
    if (id == 0)
        return 0;
    engine::Prefs::SetString(DAILY_SONG_DATE_CHECK, dates.Format(dates.Now()));
    engine::Prefs::SetInt(DAILY_SONG_ID, id);
    return id;
}

const std::vector<Tessiro::UI::ListSongAlbum>* GameManager::GetAllSongAlbums()
{
    if (!m_allSongAlbums) {
        auto text = engine::Resources::LoadText(LIST_ALBUM_DATA);
        // A missing resource is not cached and is looked up again on the next call. A table that
        // was found is kept even when it could not be read, so that error is logged once.
        if (!text)
            return nullptr;
        std::vector<Tessiro::UI::ListSongAlbum> albums;
        auto json = engine::json::Parse(*text);
        if (!engine::json::FromJson(json, albums))
            LogError("the album table cannot be read");
        m_allSongAlbums = std::move(albums);
    }
    // Points into the member, so the caller owns nothing and must not use it after the manager is
    // gone.
    return &*m_allSongAlbums;
}

std::optional<Tessiro::UI::ListSongAlbum> GameManager::GetSongAlbumToShow()
{
    const auto* albums = GetAllSongAlbums();
    if (!albums)
        return std::nullopt;
    std::vector<const Tessiro::UI::ListSongAlbum*> kept;
    for (const auto& album : *albums) {
        if (album.SongIDs.empty())
            continue;
        // Keeps albums with at least one song still to own: with 5 IDs, 3 owned songs keep the
        // album and 5 drop it.
        if (CalculateSongOwnedInAListSong(Music_GetListSongByID(album.SongIDs)) <
            static_cast<int32_t>(album.SongIDs.size()))
            kept.push_back(&album);
    }
    if (kept.empty())
        return std::nullopt;
    int32_t index = ProfileManager::Instance()->UserData().IndexShowAlbumPoster;
    int32_t count = static_cast<int32_t>(kept.size());
    // Wraps an index of either sign into the list. With 3 albums, 7 gives 1; -1 gives -1 % 3 = -1,
    // then 2, where a plain remainder would index out of range.
    return *kept[static_cast<size_t>(((index % count) + count) % count)];
}

SongDifficult GameManager::ConvertBattleModeToSongDifficulty(BattleMode battleMode)
{
    switch (battleMode) {
    case BattleMode::SuperStar:
        return SongDifficult::Extreme;
    case BattleMode::Professional:
        return SongDifficult::Hard;
    default:
        return SongDifficult::Medium;
    }
}

int32_t GameManager::GetBattleOnlineSongID(BattleMode battleMode)
{
    auto songs = Music_SearchSong(ConvertBattleModeToSongDifficulty(battleMode));
    // Must come before the draw: the distribution includes both bounds, and size() - 1 on an empty
    // list would wrap to a huge index.
    if (songs.empty()) {
        LogError("no song of the battle difficulty for " + std::string(BattleModeName(battleMode)));
        return 0;
    }
    std::uniform_int_distribution<size_t> draw(0, songs.size() - 1);
    return songs[draw(m_random)].ID;
}

bool GameManager::IsPlayingEventXMas() const
{
    // The cast is needed because RemoteConfigData may load the configuration on first use and so
    // is not const.
    const auto& remote = const_cast<GameManager*>(this)->RemoteConfigData();
    return remote.GetBool("EventXMasEnable", false) && engine::Prefs::GetInt(EVENT_XMAS_TUT_COMPLETED, 0) != 0 &&
           Port<IDateSource>::Get().Now() < ProfileManager::Instance()->XMasEndTime();
}

bool GameManager::NakamaAvailable() const
{
    const auto& remote = const_cast<GameManager*>(this)->RemoteConfigData();
    return ProfileManager::Instance()->GetStarCollected() >= GameConfig::LEADERBOARD_LEVEL_REQUIRED &&
           remote.GetBool("LeaderboardEnable", false);
}

bool GameManager::IsConnectionOnline() const
{
    return Port<IPlatformServices>::Get().IsNetworkReachable();
}

std::vector<SongDataModel> GameManager::GetRandomSongResult(int32_t count) const
{
    // Uses IsOwnSong, not the IsOwnedSongPremium test behind Owned(), so the two random results
    // can differ in what counts as owned.
    return SongQueries::RandomSongResultSimple(m_listSong->ListSong, count, [](const SongDataModel& song) {
        return ProfileManager::Instance()->IsOwnSong(song);
    });
}

std::optional<SongDataModel> GameManager::GetSongNextSong() const
{
    return SongQueries::NextSong(m_listSong->ListSong, CurrentSong.ID);
}

std::vector<SongTag> GameManager::ParseStringToListTag(const std::string& listString)
{
    return SongQueries::ParseStringToListTag(listString);
}

void GameManager::ListenLastSong()
{
    int32_t id = engine::Prefs::GetInt(LAST_SONG_ID, GameDataSettings::Current().FirstSongID);
    auto& loader = Port<ISongLoader>::Get();
    // Returning here keeps a preview that is already playing from starting over.
    if (loader.IsListening(id))
        return;
    if (auto song = m_listSong->GetSongData(id)) {
        loader.LoadSongListening(*song, true);
        loader.PlaySongListen();
    }
}

// ---------------------------------------------------------------- back key and vibration

void GameManager::AddButtonBackAction(BackActionStack::Action action)
{
    // The tag is the scene active at the time of the push. The scene-load listener compares it by
    // address, so an action pushed while the old scene is still active is dropped when another one
    // loads.
    m_executionQueue.Add(std::move(action), engine::SceneManager::GetActiveScene());
}

void GameManager::ButtonBackControl()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        ExecuteButtonBackAction();
}

void GameManager::GetCurrentVibrationSetting()
{
    // Vibration is on until the player changes it, and any stored value other than 1 reads as off.
    m_isVibration = engine::Prefs::GetInt(VIBRATION_STATUS, 1) == 1;
}

void GameManager::OnTriggerVibration()
{
    if (m_isVibration)
        Port<IPlatformServices>::Get().LightHaptic();
}

bool GameManager::ChangeViabrtionSetting()
{
    m_isVibration = !m_isVibration;
    // Saved at once as 1 or 0, the form GetCurrentVibrationSetting reads back; the return value is
    // the new state.
    engine::Prefs::SetInt(VIBRATION_STATUS, m_isVibration ? 1 : 0);
    return m_isVibration;
}

} // namespace Quofen
