#pragma once
// Whole-file reads and crash-safe whole-file replacement.
//
// A write goes to "<file>.tmp" in the same folder, is flushed to the disk,
// and is renamed over the file; the folder is flushed too, so after a crash
// the file is either the old or the new content, never a mix. With a backup
// the old content is first hard-linked to "<file>.bak", so a current copy of
// the file exists at every instant.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class AtomicFile {
public:
    enum class FileState {
        Missing,     // nothing at the path
        Readable,    // a regular file that opens for reading
        Unopenable,  // something is there that cannot be opened as a file: no permission, a folder, a pipe
    };

    struct Options {
        bool KeepBackup = false;
        mode_t Mode = 0644;
    };

    static constexpr std::size_t DEFAULT_MAX_READ = 64u * 1024u * 1024u;

    static bool Write(const std::filesystem::path& path, std::string_view bytes, const Options& options);
    static bool Write(const std::filesystem::path& path, std::string_view bytes) { return Write(path, bytes, Options{}); }

    // nullopt when the file is missing, unreadable, not a regular file or
    // larger than maxBytes. Never blocks: a pipe in the file's place is
    // refused, not waited on.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes = DEFAULT_MAX_READ);
    static FileState State(const std::filesystem::path& path);

    // Removes the staging files ("<file>.tmp", "<file>.bak.tmp") a write that
    // was killed leaves beside `path`, or, for a folder, every "*.tmp" file
    // directly in it. Returns how many were removed.
    static int RemoveStaging(const std::filesystem::path& path);
    static int RemoveStagingIn(const std::filesystem::path& folder);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    // Renames a damaged file to "<file>.<tag>" (numbered when taken) so the
    // next write does not destroy what may still be rescued. Returns the new
    // name, nullopt when there was nothing to move or the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view tag);

    // Removes the file and its backup; true when neither is left.
    static bool Remove(const std::filesystem::path& path);

    static bool SyncFolder(const std::filesystem::path& folder);
};

}  // namespace engine::platform
