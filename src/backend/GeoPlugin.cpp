/*
 * Asks a web service for the device's location and reduces the answer to a country code.
 * GetCountryCode awaits GetGeoLocationData, which checks the address, sends the request and hands
 * the body to ReadReply for parsing and clean-up. Failures travel upwards as an empty optional,
 * and only GetCountryCode turns them into a default.
 */
#include "backend/GeoPlugin.h"

#include "backend/LeaderboardData.h"
#include "engine/core/Log.h"

namespace Quofen::NakamaClient {
namespace {

void Error(const std::string& line) { engine::Log::Error("[GeoPlugin] " + line); }

bool IsUsableAddress(const std::string& url) {
    // rfind with position 0 can match only at the start, so these are prefix tests. An empty
    // address matches none and ends the lookup before any request is sent.
    return url.rfind("https://", 0) == 0 || url.rfind("http://127.0.0.1", 0) == 0 ||
           url.rfind("http://localhost", 0) == 0;
}

}  // namespace

std::optional<GeoLocation> GeoPlugin::ReadReply(const std::string& text) {
    const auto json = engine::json::Parse(text);
    GeoLocation location;
    // Valid JSON that is not an object, such as "[]" or "5", is refused as well.
    if (json.is_discarded() || !json.is_object() || !engine::json::FromJson(json, location)) return std::nullopt;
    VisitFields(location, [](std::string_view, std::string& field) {
        field = LeaderboardPage::Bounded(field, LeaderboardPage::MAX_NAME_BYTES);
    });
    location.geoplugin_countryCode = LeaderboardPage::CountryOrEmpty(location.geoplugin_countryCode);
    return location;
}

// The url is taken by value so that the coroutine owns it across the wait; http is only a
// reference, so the client must outlive the task.
engine::Task<std::optional<GeoLocation>> GeoPlugin::GetGeoLocationData(engine::net::HttpClient& http,
                                                                       std::string url) {
    if (!IsUsableAddress(url)) {
        Error("Can't get Country Code due to network error: no usable address is set");
        co_return std::nullopt;
    }
    engine::net::HttpRequest request;
    request.Method = engine::net::HttpMethod::Get;
    request.Url = url;
    request.MaxBodyBytes = MAX_REPLY_BYTES;
    engine::TaskCompletionSource<engine::net::HttpResponse> done;
    // Completing `done` from the callback turns the callback-style Send into a task this coroutine
    // can await.
    http.Send(std::move(request), [done](const engine::net::HttpResponse& r) mutable { done.SetResult(r); });
    const engine::net::HttpResponse response = co_await done.GetTask();
    if (response.Kind != engine::net::HttpResultKind::Success) {
        Error("Can't get Country Code due to network error: " + std::string(engine::net::ToString(response.Kind)));
        co_return std::nullopt;
    }
    auto location = ReadReply(response.Body);
    if (!location) {
        // The text is bounded so a hostile reply cannot flood the log.
        Error("Can't parse json data: " + LeaderboardPage::Bounded(response.Body, 256) +
              " - with error message: not a JSON object");
    }
    co_return location;
}

engine::Task<std::string> GeoPlugin::GetCountryCode(engine::net::HttpClient& http, std::string url) {
    const auto location = co_await GetGeoLocationData(http, std::move(url));
    // A reply without a usable country ends here too: "gb" is not upper case, so ReadReply empties
    // it and the result is "US".
    if (!location || location->geoplugin_countryCode.empty()) co_return "US";
    co_return location->geoplugin_countryCode;
}

}  // namespace Quofen::NakamaClient
