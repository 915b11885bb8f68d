#pragma once
// A list of callbacks, each tied to an owner: a callback whose owner has been
// destroyed is dropped instead of called.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;
    // owner may be null for callbacks that live as long as the process.
    int Connect(const Object* owner, Callback cb) {
        Entry e{++m_nextId, owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<void>{}, std::move(cb)};
        m_entries.push_back(std::move(e));
        return m_nextId;
    }
    void Disconnect(int id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { m_entries.clear(); }
    // Runs a snapshot, so callbacks may connect or disconnect while it runs.
    void Emit(Args... args) {
        auto snapshot = m_entries;
        for (auto& e : snapshot) {
            if (e.owned && e.owner.expired()) {
                Disconnect(e.id);
                continue;
            }
            e.cb(args...);
        }
    }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        int id;
        bool owned;
        std::weak_ptr<void> owner;
        Callback cb;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 0;
};

}  // namespace engine
