// A save file: its sealed header and cipher as bytes on disk, and the
// container of entries inside it once it opens.
#include "../FuzzTarget.h"

#include "engine/save/SaveCipher.h"
#include "engine/save/SaveStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
constexpr const char* PASSWORD = "fuzz-password";

std::filesystem::path FolderPath() {
    return std::filesystem::temp_directory_path() / ("tessiro-fuzz-save-" + std::to_string(::getpid()));
}

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = FolderPath();
        std::filesystem::create_directories(path);
        engine::SaveStore::Configure(path, {}, PASSWORD);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FolderPath(), ec);
        });
        return path;
    }();
    return folder;
}
} // namespace

TESSIRO_FUZZ_TARGET(SaveContainer) {
    const auto bytes = fuzz::Text(data, size);
    (void)engine::SaveCipher::VersionOf(bytes);
    (void)engine::SaveCipher::Open(bytes, PASSWORD);
    // The same bytes as the plain text of a file that opens.
    const auto sealed = engine::SaveCipher::Seal(bytes, PASSWORD);
    if (!sealed) return 0;
    const std::filesystem::path folder = Folder();
    std::ofstream(folder / "fuzzed", std::ios::binary | std::ios::trunc) << *sealed;
    (void)engine::SaveStore::LoadString("fuzzed");
    (void)engine::SaveStore::KeyExists("fuzzed", "other");
    std::error_code ec;
    std::filesystem::remove(folder / "fuzzed", ec);
    std::filesystem::remove(folder / "fuzzed.bak", ec);
    return 0;
}
