#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

std::string Describe(const char* what, const fs::path& path) {
    return std::string("[AtomicFile] ") + what + " " + path.string() + ": " + std::strerror(errno);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens for reading without ever waiting: O_NONBLOCK makes a pipe (or a
// device) open at once, and only regular files are kept.
int OpenRegularForRead(const fs::path& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;  // not a file we can use, whatever it is
        return -1;
    }
    return fd;
}

constexpr std::string_view STAGING_SUFFIX = ".tmp";

// Creates the staging file. Whatever a killed write (or anyone) left at its
// name goes first; it is only looked for when the name is taken, so a
// normal write pays for no extra call. O_NONBLOCK: a pipe fails at once
// instead of waiting for a reader.
int CreateStaging(const fs::path& path, mode_t mode) {
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), FLAGS, mode);
    if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), FLAGS, mode);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fd = ::open(path.c_str(), FLAGS, mode);
    }
    return fd;
}

// Writes and flushes a fresh file; the caller renames it into place.
bool WriteFlushed(const fs::path& path, std::string_view bytes, mode_t mode) {
    const int fd = CreateStaging(path, mode);
    if (fd < 0) {
        Log::Error(Describe("cannot create", path));
        return false;
    }
    // open() applies the umask; the mode asked for is the mode wanted.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) Log::Error(Describe("cannot write", path));
    if (::close(fd) != 0 && ok) {
        Log::Error(Describe("cannot close", path));
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

enum class BackupResult { Refreshed, NothingToKeep, Failed };

// Points "<file>.bak" at the current content. A hard link costs nothing and
// leaves the current file in place; a file system without links gets a copy.
BackupResult RefreshBackup(const fs::path& path, mode_t mode) {
    const fs::path backup = AtomicFile::BackupPath(path);
    const fs::path staging = WithSuffix(backup, STAGING_SUFFIX);
    int linked = ::link(path.c_str(), staging.c_str());
    if (linked != 0 && errno == EEXIST && ::unlink(staging.c_str()) == 0) linked = ::link(path.c_str(), staging.c_str());
    if (linked != 0) {
        if (errno == ENOENT) return BackupResult::NothingToKeep;
        const auto current = AtomicFile::Read(path);
        if (!current || !WriteFlushed(staging, *current, mode)) return BackupResult::Failed;
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        Log::Error(Describe("cannot replace backup", backup));
        ::unlink(staging.c_str());
        return BackupResult::Failed;
    }
    return BackupResult::Refreshed;
}

}  // namespace

fs::path AtomicFile::BackupPath(const fs::path& path) { return WithSuffix(path, ".bak"); }

bool AtomicFile::Write(const fs::path& path, std::string_view bytes, const Options& options) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path staging = WithSuffix(path, STAGING_SUFFIX);
    if (!WriteFlushed(staging, bytes, options.Mode)) return false;
    if (options.KeepBackup && RefreshBackup(path, options.Mode) == BackupResult::Failed) {
        // Without a fresh backup the old one still holds an older good copy;
        // the write goes on rather than losing the new data.
        Log::Warning("[AtomicFile] backup not refreshed for " + path.string());
    }
    if (::rename(staging.c_str(), path.c_str()) != 0) {
        Log::Error(Describe("cannot replace", path));
        ::unlink(staging.c_str());
        return false;
    }
    // The new content is in place; a folder that cannot be flushed only
    // weakens how long it survives a power cut.
    if (!SyncFolder(folder)) Log::Warning("[AtomicFile] folder not flushed for " + path.string());
    return true;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::size_t maxBytes) {
    struct stat info {};
    const int fd = OpenRegularForRead(path, info);
    if (fd < 0) return std::nullopt;
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

AtomicFile::FileState AtomicFile::State(const fs::path& path) {
    struct stat info {};
    const int fd = OpenRegularForRead(path, info);
    if (fd >= 0) {
        ::close(fd);
        return FileState::Readable;
    }
    if (errno == ENOENT || errno == ENOTDIR) return FileState::Missing;
    return FileState::Unopenable;
}

int AtomicFile::RemoveStaging(const fs::path& path) {
    int removed = 0;
    for (const fs::path& staging : {WithSuffix(path, STAGING_SUFFIX), WithSuffix(BackupPath(path), STAGING_SUFFIX)}) {
        std::error_code ec;
        const auto status = fs::symlink_status(staging, ec);
        if (ec || !fs::exists(status) || fs::is_directory(status)) continue;
        if (fs::remove(staging, ec)) ++removed;
    }
    return removed;
}

int AtomicFile::RemoveStagingIn(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= STAGING_SUFFIX.size() || !name.ends_with(STAGING_SUFFIX)) continue;
        std::error_code entryError;
        if (it->is_directory(entryError)) continue;
        if (fs::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path, std::string_view tag) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    fs::path target = WithSuffix(path, "." + std::string(tag));
    for (int n = 1; fs::exists(target, ec); ++n) target = WithSuffix(path, "." + std::string(tag) + "-" + std::to_string(n));
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error(Describe("cannot move aside", path));
        return std::nullopt;
    }
    SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return target;
}

bool AtomicFile::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    fs::remove(BackupPath(path), ec);
    SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return !fs::exists(path, ec) && !fs::exists(BackupPath(path), ec);
}

bool AtomicFile::SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error(Describe("cannot open folder", folder));
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

}  // namespace engine::platform
