/*
 * Gives shared spellings to parameter values, such as the connection state and the song mode that
 * TrackingManager fills in.
 */
#pragma once
// Fixed values of analytics event parameters.

namespace Quofen {

class TrackingEventParameterValue {
public:
    static constexpr const char* MAIN = "main";
    static constexpr const char* ONLINE = "online";
    static constexpr const char* OFFLINE = "offline";
    static constexpr const char* UNKNOWN = "unknown";
    static constexpr const char* COIN = "coin";
    static constexpr const char* HOME = "home";
    static constexpr const char* RESULT = "result";
    static constexpr const char* REPLAY = "replay";
    static constexpr const char* NEXT_SONG = "next_song";
    // The mode TrackingManager records when a song starts with an empty one.
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* UPLOAD = "upload";
};

}  // namespace Quofen
