/*
 * Keeps named blobs of bytes, either as files under one folder through AtomicFile or as strings in
 * maps that vanish with their object. The factories at the end hand out one of the two behind the
 * SaveBackend interface. Both hold a current copy and a backup per name and never look inside the
 * bytes. Neither takes a lock, so calls must be serialised by the caller, as SaveStore does with
 * its mutex.
 */
#include "engine/save/SaveBackend.h"

#include "engine/platform/AtomicFile.h"

#include <map>

namespace engine {
namespace {

using engine::platform::AtomicFile;

class FolderBackend final : public SaveBackend {
public:
    explicit FolderBackend(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& name) override { return AtomicFile::Read(m_folder / name); }
    std::optional<std::string> ReadBackup(const std::string& name) override {
        return AtomicFile::Read(AtomicFile::BackupPath(m_folder / name));
    }
    bool Write(const std::string& name, std::string_view bytes, bool refreshBackup) override {
        // Mode 0600 lets only the owning user read or write the file.
        return AtomicFile::Write(m_folder / name, bytes, {.KeepBackup = refreshBackup, .Mode = 0600});
    }
    bool Exists(const std::string& name) override {
        std::error_code ec;
        // The error_code overload does not throw: a path that cannot be checked counts as absent.
        return std::filesystem::exists(m_folder / name, ec) ||
               std::filesystem::exists(AtomicFile::BackupPath(m_folder / name), ec);
    }
    bool IsUnopenable(const std::string& name) override {
        return AtomicFile::State(m_folder / name) == AtomicFile::FileState::Unopenable;
    }
    void MoveAside(const std::string& name) override { AtomicFile::MoveAside(m_folder / name, "damaged"); }
    bool Remove(const std::string& name) override { return AtomicFile::Remove(m_folder / name); }
    std::string Describe(const std::string& name) const override { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

class MemoryBackend final : public SaveBackend {
public:
    std::optional<std::string> Read(const std::string& name) override { return Find(m_files, name); }
    std::optional<std::string> ReadBackup(const std::string& name) override { return Find(m_backups, name); }
    bool Write(const std::string& name, std::string_view bytes, bool refreshBackup) override {
        auto it = m_files.find(name);
        // The old content must be copied before the next line replaces it: writing "A", then "B"
        // with refreshBackup, leaves "B" current and "A" as backup. A first write has nothing to
        // copy, so an existing backup stays.
        if (refreshBackup && it != m_files.end()) m_backups[name] = it->second;
        m_files[name] = std::string(bytes);
        return true;
    }
    bool Exists(const std::string& name) override { return m_files.count(name) > 0 || m_backups.count(name) > 0; }
    bool IsUnopenable(const std::string&) override { return false; }
    void MoveAside(const std::string& name) override {
        if (auto it = m_files.find(name); it != m_files.end()) {
            // The backup is left alone, so it can still be read once the current copy is gone.
            m_aside[name] = std::move(it->second);
            m_files.erase(it);
        }
    }
    bool Remove(const std::string& name) override {
        m_files.erase(name);
        m_backups.erase(name);
        // Removing a name that was never stored also succeeds.
        return true;
    }
    std::string Describe(const std::string& name) const override { return "memory:" + name; }

private:
    static std::optional<std::string> Find(const std::map<std::string, std::string>& files, const std::string& name) {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        // Returns a copy, so later writes don't change it; an empty stored string still differs
        // from nullopt.
        return it->second;
    }

    std::map<std::string, std::string> m_files;
    std::map<std::string, std::string> m_backups;
    std::map<std::string, std::string> m_aside;
};

}  // namespace

std::unique_ptr<SaveBackend> SaveBackend::Folder(std::filesystem::path folder) {
    return std::make_unique<FolderBackend>(std::move(folder));
}

std::unique_ptr<SaveBackend> SaveBackend::Memory() { return std::make_unique<MemoryBackend>(); }

}  // namespace engine
