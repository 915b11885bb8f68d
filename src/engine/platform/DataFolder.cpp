/*
 * Resolves the folder the app writes to: the override if one is set, otherwise a path worked out
 * afresh from the environment. One mutex guards the override, and the folder is created after the
 * lock is released.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine::platform {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

std::filesystem::path DefaultFolder() {
    // Only an absolute path counts: "/data" gives /data/tessiro, while "data" falls through to
    // HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "tessiro";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tessiro";
    return std::filesystem::current_path() / "tessiro-data";
}

}  // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(g_mutex);
        folder = g_override.empty() ? DefaultFolder() : g_override;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("[DataFolder] cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

void SetDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Made absolute now, so a later change of working directory cannot move the folder. An empty
    // path stays empty, which DataFolder reads as no override.
    std::filesystem::path absolute = folder.empty() ? folder : std::filesystem::absolute(folder, ec);
    std::lock_guard lock(g_mutex);
    g_override = ec ? folder : absolute;
}

}  // namespace engine::platform
