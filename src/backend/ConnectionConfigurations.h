#pragma once
// The backend connection settings, read from the resource
// "Settings/Backend". The server key and the HTTP key are secrets: they
// live there only, travel only over https or to loopback, and are never
// logged.
#include <optional>
#include <string>

#include "engine/json/JsonRecord.h"

namespace Quofen::NakamaClient {

struct ConnectionConfigurations {
    std::string serverUri;  // scheme, host and port, with a trailing "/"
    std::string serverKey;
    std::string httpKey;
    // Server functions carry the player's session instead of the HTTP key,
    // so the server can check that "user_id" is the caller's own.
    bool useSessionForServerFunctions = false;
    // The IP-geolocation web service's JSON address (https); empty: none.
    std::string geoLocationUrl;

    static constexpr const char* SETTINGS_RESOURCE = "Settings/Backend";

    // The settings a new backend client starts from: the resource, with the
    // address replaced when one was given (--gameserver-url).
    static ConnectionConfigurations Current();
    static void OverrideServerUri(std::optional<std::string> uri);
    // Settings used instead of the resource (tests); empty: the resource again.
    static void Override(std::optional<ConnectionConfigurations> settings);
};

TESSIRO_RECORD(ConnectionConfigurations, serverUri, serverKey, httpKey, useSessionForServerFunctions, geoLocationUrl)

}  // namespace Quofen::NakamaClient
