/*
 * Keeps one random id per folder, in a small text file and in a map for the life of the process.
 * DeviceIdIn looks in the map first, then the file, and makes a new id when neither gives a
 * well-formed one. One mutex is held throughout, so two threads asking at once cannot make two
 * different ids.
 */
#include "engine/platform/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <random>

namespace engine::platform {
namespace {

constexpr const char* FILE_NAME = "device_id";
constexpr std::size_t ID_LENGTH = 32;

std::mutex g_mutex;
std::map<std::filesystem::path, std::string> g_known;

bool IsWellFormed(const std::string& id) {
    return id.size() == ID_LENGTH &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId() {
    unsigned char bytes[ID_LENGTH / 2];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static const char* const HEX = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: byte 0x3f becomes "3f", so the 16 bytes give the 32 digits IsWellFormed
        // asks for.
        id += HEX[b >> 4];
        id += HEX[b & 15];
    }
    return id;
}

}  // namespace

std::string DeviceIdIn(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_known.find(folder); it != g_known.end()) return it->second;

    const auto path = folder / FILE_NAME;
    std::string id;
    if (auto text = AtomicFile::Read(path, 1024)) {
        id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    }
    if (IsWellFormed(id)) {
        ::chmod(path.c_str(), 0600);  // an older or copied file may be wider open
    } else {
        // Only text that was read but is malformed is moved aside; a missing file leaves id empty
        // and goes straight to a new one.
        if (!id.empty()) {
            Log::Warning("[DeviceId] stored id is damaged; it is kept aside and a new one is made");
            AtomicFile::MoveAside(path, "damaged");
        }
        id = NewId();
        if (!AtomicFile::Write(path, id + "\n", {.KeepBackup = false, .Mode = 0600}))
            Log::Error("[DeviceId] cannot store the device id in " + folder.string());
    }
    // Remembered even when the write failed, so the id at least stays the same for this run.
    g_known[folder] = id;
    return id;
}

std::string DeviceId() { return DeviceIdIn(DataFolder()); }

}  // namespace engine::platform
