/*
 * Holds typed values in a sorted map and mirrors them to a JSON file when the store has a path.
 * OpenFile clears leftovers, then loads the file; after that reads and changes touch only the map,
 * and changes set a dirty flag that a successful save clears. The public operations on the values
 * take the store's mutex, while the private Load and SaveLocked rely on their callers for
 * exclusive access.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/AtomicFile.h"

#include <limits>

namespace engine {
namespace {

using engine::json::Json;
using engine::platform::AtomicFile;

constexpr std::size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

std::optional<PrefsStore::Value> FromJsonValue(const nlohmann::json& j) {
    if (j.is_string()) return PrefsStore::Value(j.get<std::string>());
    // The JSON number's own kind decides the stored kind, so 42.0 comes back as a float and 42 as
    // an int.
    if (j.is_number_float()) {
        float value = 0;
        if (engine::json::FromJson(Json(j.get<double>()), value)) return PrefsStore::Value(value);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        std::int32_t value = 0;
        // The parser keeps non-negative integers as unsigned. Reading them all as signed would
        // wrap 18446744073709551615 to -1, which would then pass as a valid int; this way the
        // range check sees the real number.
        const Json number = j.is_number_unsigned() ? Json(j.get<std::uint64_t>()) : Json(j.get<std::int64_t>());
        if (engine::json::FromJson(number, value)) return PrefsStore::Value(value);
        return std::nullopt;
    }
    return std::nullopt;
}

// Writes on one line. Invalid UTF-8 is replaced, since the default handler would throw and one bad
// string would stop the whole save.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json ToJsonValue(const PrefsStore::Value& value) {
    return std::visit([](const auto& v) { return engine::json::ToJson(v); }, value);
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path path) : m_path(std::move(path)) {}

std::shared_ptr<PrefsStore> PrefsStore::InMemory() { return std::make_shared<PrefsStore>(std::filesystem::path()); }

std::shared_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& path) {
    // A write killed before its rename leaves its staging file behind; the
    // file itself is intact.
    if (AtomicFile::RemoveStaging(path) > 0) Log::Info("[Prefs] removed the staging file of an interrupted write");
    auto store = std::make_shared<PrefsStore>(path);
    store->Load();
    return store;
}

// Takes no lock because OpenFile calls it before anyone else can hold the store. It fills the map
// directly instead of through Set, so a freshly loaded store is not dirty.
void PrefsStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return;
    const auto text = AtomicFile::Read(m_path, MAX_FILE_BYTES);
    // Read into the sorted JSON object: the ordered one looks every key up
    // by a linear search while it grows, which makes a large file quadratic.
    const nlohmann::json root = text ? json::Parse<nlohmann::json>(*text) : nlohmann::json();
    // A failed read, text that is not JSON and a root that is not an object, such as [1, 2], are
    // all handled as a damaged file.
    if (!text || root.is_discarded() || !root.is_object()) {
        const auto aside = AtomicFile::MoveAside(m_path, "damaged");
        Log::Warning("[Prefs] " + m_path.string() + " cannot be read; kept as " +
                     (aside ? aside->filename().string() : std::string("it was")) + ", starting empty");
        return;
    }
    // Counts entries with no matching kind (true, null, arrays, objects) and numbers that were
    // refused. They do not enter the map, so the next save writes the file without them.
    std::size_t skipped = 0;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (auto value = FromJsonValue(it.value())) m_values.insert_or_assign(it.key(), std::move(*value));
        else ++skipped;
    }
    if (skipped > 0) Log::Warning("[Prefs] " + std::to_string(skipped) + " unreadable values skipped in " + m_path.string());
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void PrefsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    m_dirty = true;
}

bool PrefsStore::Has(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.find(key) != m_values.end();
}

void PrefsStore::Erase(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
        m_dirty = true;
    }
}

void PrefsStore::Clear() {
    std::lock_guard lock(m_mutex);
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

bool PrefsStore::Save() {
    std::lock_guard lock(m_mutex);
    return SaveLocked();
}

bool PrefsStore::SaveIfDirty() {
    std::lock_guard lock(m_mutex);
    // A clean store succeeds without touching the file, which makes this cheap to call often; Save
    // writes even when nothing changed.
    return !m_dirty || SaveLocked();
}

bool PrefsStore::IsDirty() const {
    std::lock_guard lock(m_mutex);
    return m_dirty;
}

// The caller must hold m_mutex, which cannot be locked twice by one thread. Holding it through the
// write also matters: a Set landing between building the text and clearing the flag would be
// marked as saved without being in the file.
bool PrefsStore::SaveLocked() {
    if (m_path.empty()) {
        m_dirty = false;
        return true;
    }
    // Written member by member: building one ordered JSON object would look
    // every key up while it grows, quadratic in the number of keys. The text
    // is what that object would dump with one tab of indent.
    std::string text;
    if (m_values.empty()) {
        text = "{}";
    } else {
        text = "{";
        for (const auto& [key, value] : m_values) {
            // A length of 1 means only the opening brace is there, so the first member gets no
            // comma before it.
            text += text.size() == 1 ? "\n\t" : ",\n\t";
            text += Dump(Json(key));
            text += ": ";
            text += Dump(ToJsonValue(value));
        }
        text += "\n}";
    }
    // Other features keep session tokens here: owner-only, like the save files.
    if (!AtomicFile::Write(m_path, text, {.KeepBackup = false, .Mode = 0600})) {
        Log::Error("[Prefs] cannot save " + m_path.string());
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace engine
