#pragma once
// How a request ended, in the terms the game tells apart.
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine::net {

enum class HttpResultKind {
    Success,          // a 2xx answer
    ProtocolError,    // an answer with any other status (StatusCode says which)
    ConnectionError,  // no usable answer: refused, unresolved, TLS failure, cut short, too big
    ConnectTimeout,   // the connection was never established in time
    RequestTimeout,   // connected, but the answer did not come in time
    Aborted,          // the caller gave up on it
};

const char* ToString(HttpResultKind kind);

struct HttpResponse {
    HttpResultKind Kind = HttpResultKind::ConnectionError;
    long StatusCode = 0;  // 0 when no status line arrived
    std::string Body;
    HttpHeaders Headers;  // of the final answer, after redirects, in arrival order
    std::string Error;    // empty on success

    bool Ok() const { return Kind == HttpResultKind::Success; }
    // Header names compare without regard to case; nullptr when absent.
    const std::string* FindHeader(const std::string& name) const;
};

}  // namespace engine::net
