#pragma once
// Where the save store's sealed files live: a folder on disk, or a map in
// memory for tests. Names are relative and already checked by the store.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveBackend {
public:
    virtual ~SaveBackend() = default;

    virtual std::optional<std::string> Read(const std::string& name) = 0;
    virtual std::optional<std::string> ReadBackup(const std::string& name) = 0;
    // Replaces the file atomically; with `refreshBackup` the content being
    // replaced becomes the backup.
    virtual bool Write(const std::string& name, std::string_view bytes, bool refreshBackup) = 0;
    virtual bool Exists(const std::string& name) = 0;  // the file or its backup
    // Something is in the file's place that cannot be opened as a file (no
    // permission, a folder, a pipe): it is neither read nor written over.
    virtual bool IsUnopenable(const std::string& name) = 0;
    virtual void MoveAside(const std::string& name) = 0;
    virtual bool Remove(const std::string& name) = 0;  // the file and its backup
    virtual std::string Describe(const std::string& name) const = 0;

    static std::unique_ptr<SaveBackend> Folder(std::filesystem::path folder);
    static std::unique_ptr<SaveBackend> Memory();
};

}  // namespace engine
