#pragma once
// The encrypted save-file store. A save file holds named entries (the
// default entry is "MyData"), each a string, a JSON record or an image's
// raw bytes; the whole file is sealed by SaveCipher.
//
// Writes never leave a half-written file: each goes through AtomicFile with
// the previous good copy kept as "<file>.bak", and a load that finds the
// file damaged falls back to that copy. A file that cannot be opened (cut,
// altered, plain text, another password) is a failure with a log line, and
// is kept aside rather than overwritten by the next save. Something in a
// file's place that cannot be opened at all (no permission, a folder, a
// pipe) is left exactly as it is, with its backup: it reads as a failure and
// every write to it is refused. Log lines name files, never the password or
// the content.
//
// Configure removes the staging files ("*.tmp") that writes killed midway
// left in the data folder.
//
// The app calls Configure (or ConfigureFromSettings) once at start-up; tests
// call UseMemory. Until then saves go to memory, with a warning.
#include "engine/json/JsonRecord.h"
#include "engine/save/SaveSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveStore {
public:
    static constexpr const char* DEFAULT_KEY = "MyData";
    // Resource that holds the build's password: {"password": "..."}.
    static constexpr const char* SETTINGS_RESOURCE = "Settings/SaveStore.json";

    static void Configure(const std::filesystem::path& dataFolder, std::vector<std::filesystem::path> resourceRoots,
                          std::string password);
    // Configure with the password found in SETTINGS_RESOURCE under the
    // resource roots; false (and nothing changed) when none is found.
    static bool ConfigureFromSettings(const std::filesystem::path& dataFolder,
                                      std::vector<std::filesystem::path> resourceRoots);
    static std::optional<std::string> ReadPasswordSetting(const std::filesystem::path& settingsFile);
    // Files in memory from now on; the password and resource roots stay.
    static void UseMemory();

    static bool SaveString(std::string_view file, std::string_view value, const SaveSettings& settings = {});
    static bool SaveString(std::string_view file, std::string_view key, std::string_view value,
                           const SaveSettings& settings = {});
    // A record entry reads as its JSON text too.
    static std::optional<std::string> LoadString(std::string_view file, const SaveSettings& settings = {});
    static std::optional<std::string> LoadString(std::string_view file, std::string_view key,
                                                 const SaveSettings& settings = {});

    template <class T>
    static bool SaveRecord(std::string_view file, const T& record, const SaveSettings& settings = {}) {
        return SaveJson(file, DEFAULT_KEY, json::ToJson(record), settings);
    }
    template <class T>
    static bool SaveRecord(std::string_view file, std::string_view key, const T& record,
                           const SaveSettings& settings = {}) {
        return SaveJson(file, key, json::ToJson(record), settings);
    }
    // A string entry holding JSON text reads as a record too.
    template <class T>
    static std::optional<T> LoadRecord(std::string_view file, const SaveSettings& settings = {}) {
        return LoadRecord<T>(file, DEFAULT_KEY, settings);
    }
    template <class T>
    static std::optional<T> LoadRecord(std::string_view file, std::string_view key, const SaveSettings& settings = {}) {
        const auto j = LoadJson(file, key, settings);
        if (!j) return std::nullopt;
        T record{};
        if (!json::FromJson(*j, record)) return std::nullopt;
        return record;
    }

    static bool SaveJson(std::string_view file, std::string_view key, const json::Json& value,
                         const SaveSettings& settings = {});
    static std::optional<json::Json> LoadJson(std::string_view file, std::string_view key = DEFAULT_KEY,
                                              const SaveSettings& settings = {});

    // Raw image file bytes (PNG), kept as they are.
    static bool SaveImage(std::string_view file, const std::vector<std::uint8_t>& bytes,
                          const SaveSettings& settings = {});
    static std::optional<std::vector<std::uint8_t>> LoadImage(std::string_view file, const SaveSettings& settings = {});

    static bool Exists(std::string_view file, const SaveSettings& settings = {});
    // The file is there but cannot be opened (see above).
    static bool IsUnopenable(std::string_view file, const SaveSettings& settings = {});
    static bool KeyExists(std::string_view file, std::string_view key = DEFAULT_KEY, const SaveSettings& settings = {});
    static bool DeleteKey(std::string_view file, std::string_view key, const SaveSettings& settings = {});
    static bool DeleteFile(std::string_view file, const SaveSettings& settings = {});

    // File names are relative to the data folder (or a resource root):
    // letters, digits, '_', '-', '.', ' ' and '/' between parts, no "." or
    // ".." parts. A full path inside the data folder is taken as the name
    // relative to it. Anything else is refused before it becomes a path.
    static bool IsValidFileName(std::string_view file);
};

}  // namespace engine
