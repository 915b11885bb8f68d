/*
 * Collects the string pairs of an outgoing request in order and looks up keys in the reply that
 * comes back.
 */
#include "backend/RpcRequest.h"

#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {

RpcRequest& RpcRequest::Add(const std::string& key, const std::string& value) {
    // Appends without looking for an earlier entry, so a key added twice stays twice.
    m_entries.emplace_back(key, value);
    return *this;
}

RpcRequest& RpcRequest::AddOptional(const std::string& key, const std::optional<std::string>& value) {
    if (value) Add(key, *value);
    return *this;
}

const std::string& RequiredKey(const services::gameserver::StringMap& reply, const std::string& key) {
    auto it = reply.find(key);
    if (it == reply.end()) throw services::gameserver::ClientError("the reply has no \"" + key + "\"");
    // Refers into the caller's map, so the reply must outlive it.
    return it->second;
}

std::string OptionalKey(const services::gameserver::StringMap& reply, const std::string& key,
                        const std::string& fallback) {
    auto it = reply.find(key);
    return it == reply.end() ? fallback : it->second;
}

}  // namespace Quofen::NakamaClient
