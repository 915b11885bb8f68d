/*
 * Gathers string constants in one class so that the code that writes a file or opens a template
 * and the code that looks for it later spell the name alike. The album getters join three of the
 * prefixes to an id and load the result as a sprite. The class holds no state, so everything is
 * static and there is no order of calls to keep.
 */
#pragma once
// Names shared by the features: save files of the encrypted store (relative
// to the data folder), resource paths (no extension), popup templates.
#include <memory>

namespace engine {
// A declaration is enough here, since the getters only return a shared_ptr to the sprite; code
// that reads the sprite's fields needs the full type.
struct Sprite;
}

namespace Quofen {

class GameDataFilePath {
public:
    // Save names act as keys to data already on players' devices: after a rename, a lookup under
    // the new name no longer finds the file written under the old one.
    static constexpr const char* LEADERBOARD_CACHED_DATA = "leaderboard_cached_data";
    static constexpr const char* LOCAL_LEADERBOARD_CACHED_DATA = "local_leaderboard_cached_data";
    static constexpr const char* WEEKLY_CACHED_DATA = "weekly_cached_data";
    // The trailing underscore belongs to the name, so the suffix is appended without another
    // separator.
    static constexpr const char* BATTLE_LEADERBOARD_CACHED_DATA = "battle_leaderboard_cached_data_";  // + battle mode
    static constexpr const char* GAME_CONFIG_VERSION_PATH = "GameConfigVersion";
    // Not the path the build settings come from: QFGameConfig reads "Settings/GameConfig" through
    // its own SETTINGS_RESOURCE.
    static constexpr const char* GAME_CONFIG_PATH = "GameConfig";
    static constexpr const char* LIST_SONG_SERVERS_PATH = "ListSongServers";
    static constexpr const char* USER_DATA = "user_data";
    // Used by QFGameConfig::LoadCachedDebug, which in debug mode reads this file, deletes it when
    // it cannot be read, and then writes it afresh.
    static constexpr const char* DEBUG_DATA = "debug_data";
    static constexpr const char* MUSIC_PATH = "Music";
    // LocalRemoteConfigHost does not use this name; its built-in copy comes from
    // RemoteConfigDataModel::RESOURCE_PATH.
    static constexpr const char* REMOTE_CONFIG_PATH = "RemoteConfigData";
    static constexpr const char* ACHIEVEMENT_DATA = "Database/Achievement";
    static constexpr const char* ACHIEVEMENT_PROPERTY = "Database/AchievementProperty";
    // Template paths must match the registered template names exactly. The update popup's two
    // paths are kept apart from these, in QFCoreForceUpdate.
    static constexpr const char* UI_POPUP_DAILY_REWARD = "Prefabs/UI_PopUp_DailyReward";
    static constexpr const char* UI_POPUP_RATE_US = "Prefabs/UI_PopUp_RateUs";
    static constexpr const char* UI_POPUP_ACCOUNT_SYNC = "Prefabs/UI_PopUp_Account_Sync";
    static constexpr const char* UI_POPUP_UPDATE_GAME = "Prefabs/UI_PopUp_UpdateGame";
    static constexpr const char* LEADERBOARD_SONG = "leaderboard_song";
    static constexpr const char* EVENT_SEASON_DATA = "Database/EventSeasonData";
    // Ends in a slash, so an icon's name can be appended directly.
    static constexpr const char* EVENT_SEASON_ICON_PATH = "EventSeason/Textures/Icons/";
    static constexpr const char* USER_PROFILE_DATABASE = "Database/UserProfileData";
    static constexpr const char* THEME_IN_GAME_DATABASE = "Database/ThemesInGameDatabase";
    static constexpr const char* POPUP_AUTO_SHOW_DATA = "Database/PopUpAutoShowData";
    static constexpr const char* THEMES_INGAME_CAT_PATH = "ThemesInGameCat";
    static constexpr const char* UI_POPUP_PROFILE = "Prefabs/UI_PopUp_Profile";
    static constexpr const char* UI_POPUP_LEADERBOARD = "Prefabs/UI_PopUp_LeaderBoard";
    static constexpr const char* UI_POPUP_SHOP_THEME = "Prefabs/UI_PopUp_ShopTheme";
    static constexpr const char* UI_POPUP_HOME_SEARCH = "Prefabs/UI_PopUp_BoardSearch";
    static constexpr const char* UI_POPUP_EVENT_SEASON = "Prefabs/UI_PopUp_EventSeason";
    static constexpr const char* UI_POPUP_ALBUM_POSTER = "Prefabs/UI_PopUp_AlbumPoster";
    // The user bar along the top of the home and result screens.
    static constexpr const char* UI_USER_INFORMATION = "Prefabs/UIUserInformation";
    static constexpr const char* UI_POPUP_ALBUM_DETAIL = "Prefabs/UI_PopUp_AlbumDetail";
    static constexpr const char* UI_POPUP_BATTLE_ONLINE = "Prefabs/Photon/UI_PopUp_BattleOnline";
    static constexpr const char* UI_POPUP_BATTLE_STAGE = "Prefabs/Photon/UI_PopUp_BattleStage";
    static constexpr const char* UI_POPUP_SELECT_BATTLE_MODE = "Prefabs/Photon/UI_PopUp_SelectBattleMode";
    static constexpr const char* UI_POPUP_PvPNOTIFICATION = "Prefabs/Photon/UI_PopUp_PvPNotification";
    static constexpr const char* UI_POPUP_ALREADY_WON = "Prefabs/Photon/UI_PopUp_AlreadyWon";
    static constexpr const char* UI_POPUP_CHAT = "Prefabs/Photon/UI_PopUp_Chat";
    static constexpr const char* UI_POPUP_FINISHFIRSTBATTLE = "Prefabs/Photon/UI_PopUp_FinishFirstBattle";
    static constexpr const char* UI_POPUP_BATTLE_RANKING = "Prefabs/Photon/UI_PopUp_BattleRanking";
    static constexpr const char* UI_POPUP_BATTLE_RULE = "Prefabs/Photon/UI_PopUp_BattleRule";
    static constexpr const char* UI_POPUP_LOBBY = "Prefabs/Photon/UI_PopUp_Lobby";
    static constexpr const char* UI_POPUP_MATCHING_FAKE = "Prefabs/Photon/UI_PopUp_MatchingFake";
    static constexpr const char* UI_POPUP_XMASTUT = "Prefabs/PopUpXMas/UI_PopUp_XMasTut";
    static constexpr const char* UI_POPUP_XMASGACHA = "Prefabs/PopUpXMas/UI_PopUp_XMasGacha";
    static constexpr const char* UI_POPUP_MORECANDY = "Prefabs/PopUpXMas/UI_PopUp_MoreCandy";
    static constexpr const char* UI_POPUP_XMASREWARD = "Prefabs/PopUpXMas/UI_PopUp_XMasReward";
    static constexpr const char* LIST_ALBUM_DATA = "ListAlbumData";
    // The three album prefixes end in an underscore that the getters rely on, as they append
    // nothing but the number. Dropping it would turn "icon_12" into "icon12" and the lookup would
    // miss.
    static constexpr const char* ALBUM_ICON = "Textures/SongAlbum/Icon/icon_";
    static constexpr const char* ALBUM_COVER = "Textures/SongAlbum/Cover/cover_";
    static constexpr const char* ALBUM_POSTER = "Textures/SongAlbum/Poster/poster_";

    // The album's sprite at the prefix followed by its id; null when absent.
    static std::shared_ptr<engine::Sprite> GetAlbumIcon(int albumID);
    static std::shared_ptr<engine::Sprite> GetAlbumCover(int albumID);
    static std::shared_ptr<engine::Sprite> GetAlbumPoster(int albumID);
};

}  // namespace Quofen
