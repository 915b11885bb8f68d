#pragma once

#include <optional>
#include <string>

namespace Quofen {

// The encrypted save files of the game, each one text under the store's
// default entry, written with the shared save settings. The default is the
// engine's save store; tests may put a failing or counting store in place.
class ISaveFiles {
public:
    virtual ~ISaveFiles() = default;

    virtual bool Exists(const std::string& name) const;
    // Something is in the file's place that cannot be opened (no permission,
    // a folder, a pipe): the store neither reads it nor writes over it.
    virtual bool IsUnopenable(const std::string& name) const;
    // Nothing when the file is missing or cannot be read or decrypted (the
    // store has then already tried its previous copy and kept the damaged
    // file aside).
    virtual std::optional<std::string> Load(const std::string& name) const;
    // Replaces the file atomically; false when nothing was written.
    virtual bool Save(const std::string& name, const std::string& text);
    virtual bool Delete(const std::string& name);
    // Keeps a file that opened but holds no usable record under another
    // name, so that a new record never overwrites it.
    virtual bool KeepAside(const std::string& name);

    static constexpr const char* KEPT_ASIDE_SUFFIX = ".unreadable";
};

} // namespace Quofen
