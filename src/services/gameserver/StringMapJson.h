#pragma once
// The small JSON reader and writer for string maps that server functions
// speak: requests are flat objects of strings in the order their keys were
// added; in a reply, a string value reads as its characters and any other
// value (number, boolean, null, object, array) as its JSON text, for the
// caller to parse again where it expects an object or a list.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace services::gameserver {

using StringMap = std::map<std::string, std::string>;
using OrderedStringMap = std::vector<std::pair<std::string, std::string>>;

// Compact JSON object text, keys in the given order.
std::string WriteStringMap(const OrderedStringMap& entries);

// Throws ClientError when the text is not one JSON object.
StringMap ReadStringMap(const std::string& text);
// A JSON list of objects, each read like ReadStringMap.
std::vector<StringMap> ReadStringMapList(const std::string& text);

}  // namespace services::gameserver
