// The preference file as it stands on disk.
#include "../FuzzTarget.h"

#include "engine/prefs/PrefsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Writes the input as prefs.json into a temporary folder named by process id, opens it as a
// preference store and reads one key.
TESSIRO_FUZZ_TARGET(Prefs) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("tessiro-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        // The handler captures nothing, as std::atexit takes a plain function pointer, so it
        // builds the path again.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("tessiro-fuzz-prefs-" + std::to_string(::getpid())),
                                        ec);
        });
        return path;
    }();
    const std::filesystem::path file = folder / "prefs.json";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // OpenFile reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    auto store = engine::PrefsStore::OpenFile(file);
    (void)store->Get("zd_curent_themes_ingame");
    return 0;
}
