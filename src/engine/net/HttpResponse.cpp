/*
 * Turns a result kind into its name and looks up response headers by name without regard to case.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

const char* ToString(HttpResultKind kind) {
    switch (kind) {
        case HttpResultKind::Success: return "Success";
        case HttpResultKind::ProtocolError: return "ProtocolError";
        case HttpResultKind::ConnectionError: return "ConnectionError";
        case HttpResultKind::ConnectTimeout: return "ConnectTimeout";
        case HttpResultKind::RequestTimeout: return "RequestTimeout";
        case HttpResultKind::Aborted: return "Aborted";
    }
    // Reached only for a number that is not one of the enumerators.
    return "Unknown";
}

const std::string* HttpResponse::FindHeader(const std::string& name) const {
    auto sameName = [&name](const std::pair<std::string, std::string>& h) {
        // The four-iterator form also compares lengths, so "Content" does not match
        // "Content-Type".
        return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
            // tolower is undefined for negative char values, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    auto it = std::find_if(Headers.begin(), Headers.end(), sameName);
    // Points into Headers, so it dangles once that vector changes or the response is gone; of
    // repeated headers the first wins.
    return it == Headers.end() ? nullptr : &it->second;
}

}  // namespace engine::net
