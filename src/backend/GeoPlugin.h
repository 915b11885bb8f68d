#pragma once
// The country of this device's IP address, from an IP-geolocation web
// service whose JSON address is a setting (ConnectionConfigurations). The
// reply is outside text: it must be one JSON object of bounded size, and a
// country code that is not two letters A-Z counts as none.
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/HttpClient.h"

namespace Quofen::NakamaClient {

struct GeoLocation {
    std::string geoplugin_request;
    std::string geoplugin_status;
    std::string geoplugin_city;
    std::string geoplugin_region;
    std::string geoplugin_regionCode;
    std::string geoplugin_regionName;
    std::string geoplugin_countryCode;
    std::string geoplugin_countryName;
};

TESSIRO_RECORD(GeoLocation, geoplugin_request, geoplugin_status, geoplugin_city, geoplugin_region,
               geoplugin_regionCode, geoplugin_regionName, geoplugin_countryCode, geoplugin_countryName)

class GeoPlugin {
public:
    static constexpr std::uint64_t MAX_REPLY_BYTES = 64 * 1024;

    // `http` is pumped by its owner on the main thread. Empty on a network
    // error, an unusable address or an unreadable reply (each logged).
    static engine::Task<std::optional<GeoLocation>> GetGeoLocationData(engine::net::HttpClient& http, std::string url);
    // "US" when the location cannot be had.
    static engine::Task<std::string> GetCountryCode(engine::net::HttpClient& http, std::string url);
    // The reply text read as a location; empty when it is not one.
    static std::optional<GeoLocation> ReadReply(const std::string& text);
};

}  // namespace Quofen::NakamaClient
