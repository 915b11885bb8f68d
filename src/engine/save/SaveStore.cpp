#include "engine/save/SaveStore.h"
#include "engine/json/JsonRecord.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/save/SaveBackend.h"
#include "engine/save/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

using json::Json;
namespace fs = std::filesystem;

constexpr const char* LOG_TAG = "[SaveStore] ";
constexpr const char* TYPE_STRING = "string";
constexpr const char* TYPE_RECORD = "record";
constexpr const char* TYPE_IMAGE = "image";
constexpr const char* RESOURCE_EXTENSIONS[] = {"", ".bytes", ".txt", ".json"};
constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

// A file as this process last read or wrote it, opened. A save reads its
// file again to merge into it; when the bytes are still the ones seen here,
// decrypting and parsing them again would only repeat work, and a changed
// file (another process, a restored copy) differs in its bytes.
struct OpenedFile {
    std::string Sealed;
    std::string PasswordDigest;  // never the password itself
    Json Container;
    std::string Plain;
};

struct State {
    std::mutex Mutex;
    std::map<std::string, OpenedFile> Opened;
    std::unique_ptr<SaveBackend> Backend;
    std::vector<fs::path> ResourceRoots;
    fs::path DataFolder;
    std::string Password;
    bool WarnedUnconfigured = false;
};

State& Store() {
    static State state;
    return state;
}

// A process that was never configured still must not lose saves silently
// or seal them with a guessable key: memory, a random password, a warning.
void EnsurePassword(State& state) {
    if (!state.Password.empty()) return;
    unsigned char bytes[24];
    RAND_bytes(bytes, sizeof(bytes));
    state.Password.assign(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

void EnsureBackend(State& state) {
    if (state.Backend) return;
    state.Backend = SaveBackend::Memory();
    EnsurePassword(state);
    if (!state.WarnedUnconfigured) {
        state.WarnedUnconfigured = true;
        Log::Warning(std::string(LOG_TAG) + "not configured; saves are kept in memory only");
    }
}

// The entry's file name relative to the data folder. Callers that build a
// full path inside the data folder may pass it as it is; anything that
// would leave the folder, or is not a plain name, is refused and logged.
std::optional<std::string> CheckedName(const State& state, std::string_view file) {
    std::string name(file);
    if (!name.empty() && name.front() == '/' && !state.DataFolder.empty()) {
        const fs::path relative = fs::path(name).lexically_normal().lexically_relative(state.DataFolder.lexically_normal());
        name = relative.empty() || *relative.begin() == ".." ? std::string() : relative.generic_string();
    }
    if (!SaveStore::IsValidFileName(name)) {
        Log::Error(std::string(LOG_TAG) + "refused file name '" + std::string(file) + "'");
        return std::nullopt;
    }
    return name;
}

const std::string& PasswordFor(const State& state, const SaveSettings& settings) {
    return settings.Password.empty() ? state.Password : settings.Password;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    if (!text.empty() && text.back() == '=') --size;
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

// The entries of a sealed file, nullopt when it cannot be opened. `plain`
// receives the text they were read from.
std::optional<Json> OpenContainer(const std::string& sealed, const std::string& password, std::string* plain = nullptr) {
    auto opened = SaveCipher::Open(sealed, password);
    if (!opened) return std::nullopt;
    Json container = json::Parse(*opened);
    if (container.is_discarded() || !container.is_object()) return std::nullopt;
    if (plain) *plain = std::move(*opened);
    return container;
}

std::string Dump(const Json& container) { return container.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Remember(State& state, const std::string& name, std::string sealed, const std::string& password, Json container,
              std::string plain) {
    state.Opened[name] = {std::move(sealed), SaveCipher::PasswordDigest(password), std::move(container), std::move(plain)};
}

// The file's entries, from the memo when `sealed` is what was last seen.
std::optional<Json> OpenFile(State& state, const std::string& name, const std::string& sealed,
                             const std::string& password, std::string& plain) {
    if (const auto it = state.Opened.find(name); it != state.Opened.end()) {
        if (it->second.Sealed == sealed && it->second.PasswordDigest == SaveCipher::PasswordDigest(password)) {
            plain = it->second.Plain;
            return it->second.Container;
        }
        state.Opened.erase(it);
    }
    auto container = OpenContainer(sealed, password, &plain);
    if (container) Remember(state, name, sealed, password, *container, plain);
    return container;
}

bool WriteSealed(State& state, const std::string& name, Json container, const std::string& plain,
                 const std::string& password, bool refreshBackup) {
    state.Opened.erase(name);
    auto sealed = SaveCipher::Seal(plain, password);
    if (!sealed) {
        Log::Error(std::string(LOG_TAG) + "cannot seal " + state.Backend->Describe(name));
        return false;
    }
    if (!state.Backend->Write(name, *sealed, refreshBackup)) {
        Log::Error(std::string(LOG_TAG) + "cannot write " + state.Backend->Describe(name));
        return false;
    }
    Remember(state, name, std::move(*sealed), password, std::move(container), plain);
    return true;
}

std::optional<Json> ReadResource(const State& state, const std::string& file, const std::string& password) {
    for (const auto& root : state.ResourceRoots) {
        for (const char* extension : RESOURCE_EXTENSIONS) {
            const fs::path path = root / (file + extension);
            const auto bytes = platform::AtomicFile::Read(path, MAX_FILE_BYTES);
            if (!bytes) continue;
            // A plain resource (a bundled chart) is simply no save file: the
            // caller reads it as text. Only a sealed one that fails is news.
            if (!SaveCipher::LooksSealed(*bytes)) return std::nullopt;
            if (auto container = OpenContainer(*bytes, password)) return container;
            Log::Warning(std::string(LOG_TAG) + "resource " + path.string() + " is not a readable save file");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// What the file holds now: the file itself, else its backup. `fileDamaged`
// tells the writer to move the current file aside before replacing it.
// `Plain` is the file's own text when it opened, so a write that would
// store the same text can be left out.
struct Loaded {
    std::optional<Json> Container;
    std::string Plain;
    bool FromBackup = false;
    bool FileDamaged = false;
    bool Unopenable = false;
};

Loaded ReadData(State& state, const std::string& file, const std::string& password) {
    EnsureBackend(state);
    Loaded loaded;
    // Only a file that did not read is asked why, so a save opens it once.
    const auto sealed = state.Backend->Read(file);
    if (!sealed && state.Backend->IsUnopenable(file)) {
        // Its backup is not read either: the file may be newer than it, and
        // a run that played on from it could never save over the file.
        Log::Warning(std::string(LOG_TAG) + state.Backend->Describe(file) +
                     " exists but cannot be opened; it and its backup are left as they are");
        loaded.Unopenable = true;
        return loaded;
    }
    if (sealed) {
        loaded.Container = OpenFile(state, file, *sealed, password, loaded.Plain);
        if (loaded.Container) {
            // A file of an earlier build costs a stretched key each time it
            // is opened: sealed again once in today's form, it never does.
            if (SaveCipher::VersionOf(*sealed) != SaveCipher::VERSION &&
                WriteSealed(state, file, *loaded.Container, loaded.Plain, password, true))
                Log::Info(std::string(LOG_TAG) + state.Backend->Describe(file) + " sealed again in today's form");
            return loaded;
        }
        loaded.FileDamaged = true;
    }
    if (const auto backup = state.Backend->ReadBackup(file)) {
        loaded.Container = OpenContainer(*backup, password);
        loaded.FromBackup = loaded.Container.has_value();
    }
    if (loaded.FileDamaged) {
        Log::Warning(std::string(LOG_TAG) + state.Backend->Describe(file) + " cannot be read (damaged or foreign)" +
                     (loaded.FromBackup ? "; using its backup" : ""));
    }
    return loaded;
}

std::optional<Json> ReadContainer(State& state, std::string_view file, const SaveSettings& settings) {
    const std::string& password = PasswordFor(state, settings);
    if (settings.Location == SaveLocation::Resource) {
        if (!SaveStore::IsValidFileName(file)) return std::nullopt;
        return ReadResource(state, std::string(file), password);
    }
    const auto name = CheckedName(state, file);
    if (!name) return std::nullopt;
    return ReadData(state, *name, password).Container;
}

std::optional<Json> ReadEntry(std::string_view file, std::string_view key, const SaveSettings& settings) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    const auto container = ReadContainer(state, file, settings);
    if (!container) return std::nullopt;
    const auto it = container->find(key);
    if (it == container->end() || !it->is_object() || !it->contains("type") || !it->contains("value")) return std::nullopt;
    return *it;
}

bool WriteEntries(std::string_view file, const SaveSettings& settings, const std::function<bool(Json&)>& change) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    if (settings.Location == SaveLocation::Resource) {
        Log::Error(std::string(LOG_TAG) + "resources are read-only: " + std::string(file));
        return false;
    }
    const auto checked = CheckedName(state, file);
    if (!checked) return false;
    const std::string& name = *checked;
    const std::string& password = PasswordFor(state, settings);
    Loaded current = ReadData(state, name, password);
    if (current.Unopenable) {
        Log::Error(std::string(LOG_TAG) + "nothing is written over " + state.Backend->Describe(name) +
                   ", which cannot be opened");
        return false;
    }
    if (current.FileDamaged) state.Backend->MoveAside(name);
    Json container = current.Container ? std::move(*current.Container) : Json::object();
    if (!change(container)) return false;

    const std::string plain = Dump(container);
    const bool fromFile = current.Container.has_value() && !current.FromBackup;
    // The file already holds exactly this: rewriting it would only cost a
    // flush to the device and turn the backup into a copy of the same.
    if (fromFile && plain == current.Plain) return true;
    // Only a copy that opened becomes the backup: the backup is the last
    // good state, never a damaged or older one.
    return WriteSealed(state, name, std::move(container), plain, password, fromFile);
}

bool WriteEntry(std::string_view file, std::string_view key, const char* type, Json value, const SaveSettings& settings) {
    return WriteEntries(file, settings, [&](Json& container) {
        Json entry = Json::object();
        entry["type"] = type;
        entry["value"] = std::move(value);
        container[std::string(key)] = std::move(entry);
        return true;
    });
}

}  // namespace

void SaveStore::Configure(const fs::path& dataFolder, std::vector<fs::path> resourceRoots, std::string password) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    state.Backend = SaveBackend::Folder(dataFolder);
    state.Opened.clear();
    std::error_code ec;
    state.DataFolder = fs::absolute(dataFolder, ec);
    // A write killed before its rename leaves its staging file; the file it
    // was replacing is intact, so the leftover only takes up room.
    if (const int removed = platform::AtomicFile::RemoveStagingIn(dataFolder); removed > 0)
        Log::Info(std::string(LOG_TAG) + "removed " + std::to_string(removed) + " staging file(s) of interrupted writes");
    state.ResourceRoots = std::move(resourceRoots);
    state.Password = std::move(password);
    if (state.Password.empty()) {
        Log::Error(std::string(LOG_TAG) + "configured without a password; saves of this run cannot be read by the next");
        EnsurePassword(state);
    }
}

std::optional<std::string> SaveStore::ReadPasswordSetting(const fs::path& settingsFile) {
    const auto text = platform::AtomicFile::Read(settingsFile, 64 * 1024);
    if (!text) return std::nullopt;
    const Json settings = json::Parse(*text);
    if (!settings.is_object()) return std::nullopt;
    const auto it = settings.find("password");
    if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

bool SaveStore::ConfigureFromSettings(const fs::path& dataFolder, std::vector<fs::path> resourceRoots) {
    for (const auto& root : resourceRoots) {
        if (auto password = ReadPasswordSetting(root / SETTINGS_RESOURCE)) {
            Configure(dataFolder, std::move(resourceRoots), std::move(*password));
            return true;
        }
    }
    Log::Error(std::string(LOG_TAG) + "no password setting found in " + SETTINGS_RESOURCE);
    return false;
}

void SaveStore::UseMemory() {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    state.Backend = SaveBackend::Memory();
    state.Opened.clear();
    EnsurePassword(state);
}

bool SaveStore::SaveString(std::string_view file, std::string_view value, const SaveSettings& settings) {
    return SaveString(file, DEFAULT_KEY, value, settings);
}

bool SaveStore::SaveString(std::string_view file, std::string_view key, std::string_view value,
                           const SaveSettings& settings) {
    return WriteEntry(file, key, TYPE_STRING, Json(std::string(value)), settings);
}

std::optional<std::string> SaveStore::LoadString(std::string_view file, const SaveSettings& settings) {
    return LoadString(file, DEFAULT_KEY, settings);
}

std::optional<std::string> SaveStore::LoadString(std::string_view file, std::string_view key,
                                                 const SaveSettings& settings) {
    const auto entry = ReadEntry(file, key, settings);
    if (!entry) return std::nullopt;
    const Json& value = (*entry)["value"];
    if ((*entry)["type"] == TYPE_STRING && value.is_string()) return value.get<std::string>();
    if ((*entry)["type"] == TYPE_RECORD) return Dump(value);
    return std::nullopt;
}

bool SaveStore::SaveJson(std::string_view file, std::string_view key, const Json& value, const SaveSettings& settings) {
    return WriteEntry(file, key, TYPE_RECORD, value, settings);
}

std::optional<Json> SaveStore::LoadJson(std::string_view file, std::string_view key, const SaveSettings& settings) {
    const auto entry = ReadEntry(file, key, settings);
    if (!entry) return std::nullopt;
    const Json& value = (*entry)["value"];
    if ((*entry)["type"] == TYPE_RECORD) return value;
    if ((*entry)["type"] == TYPE_STRING && value.is_string()) {
        Json parsed = json::Parse(value.get_ref<const std::string&>());
        if (!parsed.is_discarded()) return parsed;
    }
    return std::nullopt;
}

bool SaveStore::SaveImage(std::string_view file, const std::vector<std::uint8_t>& bytes, const SaveSettings& settings) {
    return WriteEntry(file, DEFAULT_KEY, TYPE_IMAGE, Json(Base64Encode(bytes)), settings);
}

std::optional<std::vector<std::uint8_t>> SaveStore::LoadImage(std::string_view file, const SaveSettings& settings) {
    const auto entry = ReadEntry(file, DEFAULT_KEY, settings);
    if (!entry || (*entry)["type"] != TYPE_IMAGE || !(*entry)["value"].is_string()) return std::nullopt;
    return Base64Decode((*entry)["value"].get<std::string>());
}

bool SaveStore::Exists(std::string_view file, const SaveSettings& settings) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    if (settings.Location == SaveLocation::Resource) {
        if (!IsValidFileName(file)) return false;
        std::error_code ec;
        for (const auto& root : state.ResourceRoots)
            for (const char* extension : RESOURCE_EXTENSIONS)
                if (fs::is_regular_file(root / (std::string(file) + extension), ec)) return true;
        return false;
    }
    const auto name = CheckedName(state, file);
    if (!name) return false;
    EnsureBackend(state);
    return state.Backend->Exists(*name);
}

bool SaveStore::IsUnopenable(std::string_view file, const SaveSettings& settings) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    if (settings.Location == SaveLocation::Resource) return false;
    const auto name = CheckedName(state, file);
    if (!name) return false;
    EnsureBackend(state);
    return state.Backend->IsUnopenable(*name);
}

bool SaveStore::KeyExists(std::string_view file, std::string_view key, const SaveSettings& settings) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    const auto container = ReadContainer(state, file, settings);
    return container && container->contains(key);
}

bool SaveStore::DeleteKey(std::string_view file, std::string_view key, const SaveSettings& settings) {
    // A key that is not there is already deleted: nothing is written, so a
    // missing file is not created by deleting from it.
    bool opened = false;
    bool erased = false;
    const bool written = WriteEntries(file, settings, [&](Json& container) {
        opened = true;
        erased = container.erase(std::string(key)) > 0;
        return erased;
    });
    return written || (opened && !erased);
}

bool SaveStore::DeleteFile(std::string_view file, const SaveSettings& settings) {
    State& state = Store();
    std::lock_guard lock(state.Mutex);
    if (settings.Location == SaveLocation::Resource) return false;
    const auto name = CheckedName(state, file);
    if (!name) return false;
    EnsureBackend(state);
    state.Opened.erase(*name);
    return state.Backend->Remove(*name);
}

bool SaveStore::IsValidFileName(std::string_view file) {
    if (file.empty() || file.size() > 255 || file.front() == '/' || file.back() == '/') return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= file.size(); ++i) {
        if (i == file.size() || file[i] == '/') {
            const std::string_view part = file.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = file[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
