#pragma once
// Where a song's two files live, from its download name. The name comes from
// a downloaded catalogue, so it is checked before it becomes part of a path
// or an address: no separators, no "..", no NUL or control characters.
#include <filesystem>
#include <string>
#include <string_view>

namespace Quofen {

class SongFilePath {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 200;

    static bool IsSafeDownloadName(std::string_view name);

    // "Music/<name>.ogg", "Music/<name>.json" and the plain chart resource "Music/<name>".
    static std::string AudioPath(const std::string& name);
    static std::string ChartPath(const std::string& name);
    static std::string ChartResource(const std::string& name);

    // True when file, made absolute and normalised, lies strictly inside folder.
    static bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace Quofen
