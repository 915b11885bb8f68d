#pragma once
// The request of a server function: a flat JSON object of strings, keys in
// the order they were added. Whole numbers go in decimal, booleans as
// "True" or "False"; an optional value that is absent leaves its key out.
// Replies are read with ReadStringMap; these helpers read their keys.
#include <cstdint>
#include <optional>
#include <string>

#include "services/gameserver/StringMapJson.h"

namespace Quofen::NakamaClient {

class RpcRequest {
public:
    RpcRequest& Add(const std::string& key, const std::string& value);
    RpcRequest& Add(const std::string& key, const char* value) { return Add(key, std::string(value ? value : "")); }
    RpcRequest& Add(const std::string& key, std::int64_t value) { return Add(key, std::to_string(value)); }
    RpcRequest& Add(const std::string& key, std::int32_t value) { return Add(key, static_cast<std::int64_t>(value)); }
    RpcRequest& Add(const std::string& key, bool value) { return Add(key, std::string(value ? "True" : "False")); }
    RpcRequest& AddOptional(const std::string& key, const std::optional<std::string>& value);

    const services::gameserver::OrderedStringMap& Entries() const { return m_entries; }
    std::string ToJson() const { return services::gameserver::WriteStringMap(m_entries); }

private:
    services::gameserver::OrderedStringMap m_entries;
};

// A key read by lookup: its absence fails the call (ClientError).
const std::string& RequiredKey(const services::gameserver::StringMap& reply, const std::string& key);
// A key read by test-and-get.
std::string OptionalKey(const services::gameserver::StringMap& reply, const std::string& key,
                        const std::string& fallback = {});

}  // namespace Quofen::NakamaClient
