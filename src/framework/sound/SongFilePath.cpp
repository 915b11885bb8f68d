/*
 * Builds the paths of a song's files from its name, and tests names and paths as text without
 * opening the files. The builders do not check the name, so IsSafeDownloadName has to be asked
 * before them.
 */
#include "framework/sound/SongFilePath.h"

#include "framework/config/GameDataFilePath.h"

namespace Quofen {

bool SongFilePath::IsSafeDownloadName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string SongFilePath::AudioPath(const std::string& name) {
    return std::string(GameDataFilePath::MUSIC_PATH) + "/" + name + ".ogg";
}

std::string SongFilePath::ChartPath(const std::string& name) {
    return std::string(GameDataFilePath::MUSIC_PATH) + "/" + name + ".json";
}

std::string SongFilePath::ChartResource(const std::string& name) {
    return std::string(GameDataFilePath::MUSIC_PATH) + "/" + name;
}

bool SongFilePath::IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code error;
    const auto base = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) return false;
    const auto target = std::filesystem::absolute(file, error).lexically_normal();
    if (error) return false;
    const auto rel = target.lexically_relative(base);
    if (rel.empty() || rel == ".") return false;
    // From /data, /data/Music/a.ogg gives "Music/a.ogg" and passes, while /data2/a.ogg gives
    // "../data2/a.ogg" and is refused, though it shares the prefix.
    return *rel.begin() != "..";
}

}  // namespace Quofen
