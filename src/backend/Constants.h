#pragma once
// Names the backend client keeps: its preference keys (all begin with
// "nakama.") and the object name of its component.
namespace Quofen::NakamaClient::Constants {

inline constexpr const char* SingletonName = "[NakamaManager]";

inline constexpr const char* DeviceIdKey = "nakama.deviceId";
inline constexpr const char* AuthTokenKey = "nakama.authToken";
inline constexpr const char* RefreshTokenKey = "nakama.refreshToken";
inline constexpr const char* LoggedByCustom = "nakama.loggedCustom";
inline constexpr const char* Username = "nakama.username";
inline constexpr const char* DisplayName = "nakama.display_name";
inline constexpr const char* UserID = "nakama.user_id";
inline constexpr const char* UserCountryCode = "nakama.username_country_code";

}  // namespace Quofen::NakamaClient::Constants
