#pragma once
// The values behind engine::Prefs: a map of int, float and string values,
// either kept in memory only (tests, tools) or backed by one JSON file that
// is replaced atomically on every save.
//
// The file is a flat JSON object; the kind of a value is the kind of its
// JSON value (42 int, 42.0 float, "42" string), so the file stays readable
// and a value keeps its kind across runs. A file that cannot be read is
// renamed aside and the store starts empty, so nothing overwrites it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr const char* FILE_NAME = "prefs.json";

    static std::shared_ptr<PrefsStore> InMemory();
    // Reads the file now (a missing file is an empty store).
    static std::shared_ptr<PrefsStore> OpenFile(const std::filesystem::path& path);

    std::optional<Value> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    bool Has(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear();
    std::vector<std::string> Keys() const;

    // Writes every value; a store in memory has nothing to write and
    // succeeds. A failed write leaves the store dirty, so the next flush
    // tries again.
    bool Save();
    bool SaveIfDirty();
    bool IsDirty() const;

    // Empty for a store in memory.
    const std::filesystem::path& Path() const { return m_path; }

    explicit PrefsStore(std::filesystem::path path);

private:
    void Load();
    bool SaveLocked();

    mutable std::mutex m_mutex;
    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

}  // namespace engine
