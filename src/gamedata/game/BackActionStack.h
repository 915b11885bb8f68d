#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Quofen {

// The back-key actions, newest on top. An action is a shared handle so that
// the one who pushed it can take out exactly that entry later. Each entry
// may carry an owner tag (the scene it was pushed in).
class BackActionStack {
public:
    using Action = std::shared_ptr<std::function<void()>>;

    static Action MakeAction(std::function<void()> body);

    void Add(Action action, const void* owner = nullptr);
    // The first occurrence from the top; the top entry when `action` is null.
    void Remove(const Action& action = nullptr);
    void Clear() { m_entries.clear(); }
    // Drops every entry whose owner is not `owner`.
    void KeepOnly(const void* owner);
    // Takes the top action off and runs it; false when empty.
    bool Execute();

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        Action action;
        const void* owner = nullptr;
    };
    std::vector<Entry> m_entries; // index 0 is the top
};

} // namespace Quofen
