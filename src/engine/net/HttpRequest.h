#pragma once
// What a caller asks of the HTTP client: one request and how patient to be.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post, Put };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Bytes of the body received so far and the announced total (0 while the
// server has not said how big the body is).
using HttpProgressCallback = std::function<void(std::uint64_t received, std::uint64_t total)>;

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    HttpHeaders Headers;
    std::string Body;

    // Zero means "the client's default" for every limit below.
    std::chrono::milliseconds ConnectTimeout{0};
    // The whole exchange, connection included. The client's default is no
    // limit, because a song download on a slow line may legitimately take
    // minutes; StallTimeout catches a server that has stopped sending.
    std::chrono::milliseconds Timeout{0};
    std::chrono::milliseconds StallTimeout{0};
    std::uint64_t MaxBodyBytes = 0;

    HttpProgressCallback OnProgress;

    // When set, the request lives only as long as this token: once it has
    // expired the transfer is dropped and no callback runs. Pass a scene
    // object's LifeToken() so a destroyed caller is never called back.
    std::weak_ptr<void> Owner;

    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.Url = std::move(url);
        return r;
    }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        HttpRequest r;
        r.Method = HttpMethod::Post;
        r.Url = std::move(url);
        r.Body = std::move(body);
        r.Headers.emplace_back("Content-Type", std::move(contentType));
        return r;
    }
    static HttpRequest Put(std::string url, std::string body, std::string contentType) {
        HttpRequest r = Post(std::move(url), std::move(body), std::move(contentType));
        r.Method = HttpMethod::Put;
        return r;
    }
};

}  // namespace engine::net
