/*
 * Gathers the literal strings the backend client uses for local preferences and on the wire. Two
 * namespaces keep them apart because some names occur in both: Constants::Username is the
 * preference key "nakama.username", while StringData::Username is the JSON key "username", so a
 * wrong qualifier still compiles but looks up the wrong text. Being inline constexpr, each
 * constant has one definition however many source files include the header. They are plain char
 * pointers, so == between two of them compares addresses, not text.
 */
#pragma once
// Names the backend client keeps: its preference keys (all begin with
// "nakama.") and the object name of its component.
namespace Quofen::NakamaClient::Constants {

inline constexpr const char* SingletonName = "[NakamaManager]";

// A preference is found by its exact key, so changing one of these strings leaves any value saved
// under the old key unread.
inline constexpr const char* DeviceIdKey = "nakama.deviceId";
inline constexpr const char* AuthTokenKey = "nakama.authToken";
inline constexpr const char* RefreshTokenKey = "nakama.refreshToken";
inline constexpr const char* LoggedByCustom = "nakama.loggedCustom";
inline constexpr const char* Username = "nakama.username";
inline constexpr const char* DisplayName = "nakama.display_name";
inline constexpr const char* UserID = "nakama.user_id";
inline constexpr const char* UserCountryCode = "nakama.username_country_code";

}  // namespace Quofen::NakamaClient::Constants

namespace Quofen::NakamaClient::Constants {

// Leaderboards: the star board, and the prefix of the battle boards (the
// battle mode's name follows).
inline constexpr const char* LeaderboardAllTimeID = "leaderboard_all_time";
// The trailing underscore belongs to the prefix, so the mode's name is appended directly: a mode
// named "abc" gives "leaderboard_ranking_abc".
inline constexpr const char* leaderboard_battle = "leaderboard_ranking_";
inline constexpr const char* LeaderboardSeasonID = "leaderboard_season";
inline constexpr const char* TournamentIDJoined = "tournament";

// Server function ids.
inline constexpr const char* RPC_GetLeaderboardRanking = "leaderboard_utils.get_leaderboard_ranking";
// The part before the dot is part of the id. Leaderboard calls occur under both
// "leaderboard_utils." and "clientrpc.", so the prefix cannot be deduced from the subject of the
// call.
inline constexpr const char* RPC_GetLeaderboardBattleOnline = "leaderboard_utils.get_leaderboard_battle_online";
inline constexpr const char* RPC_LeaderboardSubmitScore = "clientrpc.leaderboard_submit_score_rpc";
inline constexpr const char* RPC_UpdateUserAvatarAndFrame = "user_utils.update_avatar_frame";
inline constexpr const char* RPC_UserUpdateVipStatus = "user_utils.update_vip_status";
inline constexpr const char* RPC_UpdateUserMetaDataField = "user_utils.update_user_metadata_field";
inline constexpr const char* RPC_GetLeaderboardMetadata = "leaderboard_utils.get_leaderboard_metadata";
inline constexpr const char* RPC_JoinTournament = "clientrpc.join_tournament";
inline constexpr const char* RPC_UpdateTournamentScore = "clientrpc.update_tournament_score";
inline constexpr const char* RPC_GetTournamentInfo = "clientrpc.get_tournament_info";
inline constexpr const char* RPC_ClaimTournamentPrize = "clientrpc.claim_tournament_prize";
inline constexpr const char* RPC_ValidateLocalCurrencyTransaction = "clientrpc.validate_local_currency_transaction";
inline constexpr const char* RPC_UpdateUserMetadata = "user_utils.update_user_metadata";

}  // namespace Quofen::NakamaClient::Constants

// The JSON keys of server-function requests, replies and account metadata.
namespace Quofen::NakamaClient::StringData {

inline constexpr const char* TournamentsData = "tournaments_data";
inline constexpr const char* TournamentId = "tournament_id";
inline constexpr const char* TournamentCategory = "tournament_category";
inline constexpr const char* UserId = "user_id";
// Records name their player by this key and accounts by "user_id"; LeaderboardPage::Rows joins the
// two lists where the values are equal.
inline constexpr const char* OwnerId = "owner_id";
inline constexpr const char* Username = "username";
inline constexpr const char* DisplayName = "display_name";
inline constexpr const char* Score = "score";
inline constexpr const char* Rank = "rank";
// ApplyAccount takes a player's country from this key of the account, not from "country_code".
inline constexpr const char* Location = "location";
// The value is a map of its own held as text, so ApplyAccount needs a second ReadStringMap call to
// reach the avatar, frame and VIP entries.
inline constexpr const char* Metadata = "metadata";
inline constexpr const char* FieldUpdate = "field_update";
inline constexpr const char* NewValue = "new_value";
inline constexpr const char* AvatarId = "avatar_id";
inline constexpr const char* FrameId = "frame_id";
inline constexpr const char* CountryCode = "country_code";
// Read as a whole number, not as true or false: only 1 marks a VIP, and text such as "true" is
// ignored.
inline constexpr const char* IsVip = "is_vip";
// Both cursors may be absent from a leaderboard reply; LeaderboardPage::Read then leaves them as
// they are in a new page.
inline constexpr const char* NextCursor = "next_cursor";
inline constexpr const char* PrevCursor = "prev_cursor";
inline constexpr const char* Cursor = "cursor";
inline constexpr const char* Records = "records";
inline constexpr const char* Accounts = "accounts";
inline constexpr const char* OwnerRecord = "owner_record";
// Differs from "owner_record" by one letter. LeaderboardPage::Read requires the singular key and
// does not look at this one.
inline constexpr const char* OwnerRecords = "owner_records";
inline constexpr const char* OwnerAccount = "owner_account";
inline constexpr const char* LeaderboardId = "leaderboard_id";
inline constexpr const char* Limit = "limit";
inline constexpr const char* DefaultScore = "default_score";
inline constexpr const char* LimitedScore = "limited_score";
inline constexpr const char* IsLocalLeaderboard = "is_local_leaderboard";
inline constexpr const char* StartTime = "start_time";
inline constexpr const char* Duration = "duration";
inline constexpr const char* Category = "category";
inline constexpr const char* IsClaimed = "is_claimed";
inline constexpr const char* Title = "title";
inline constexpr const char* Description = "description";
inline constexpr const char* Tournament = "tournament";
inline constexpr const char* Operator = "operator";
// JSON keys are case-sensitive, and this one and "prevAmount" are in camel case, unlike the snake
// case of the other multi-word keys here.
inline constexpr const char* CurrencyName = "currencyName";
inline constexpr const char* PrevAmount = "prevAmount";
inline constexpr const char* Amount = "amount";
inline constexpr const char* Source = "source";
inline constexpr const char* Hash = "hash";
inline constexpr const char* Error = "error";
inline constexpr const char* Message = "message";
inline constexpr const char* Result = "result";

}  // namespace Quofen::NakamaClient::StringData
