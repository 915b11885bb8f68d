#pragma once
// A control's event (a button's click, a toggle's change): listeners added in
// code, each optionally tied to an owner whose death drops it.
#include <functional>

#include "engine/core/Signal.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) { return m_signal.Connect(nullptr, std::move(fn)); }
    int AddListener(const Object* owner, Listener fn) { return m_signal.Connect(owner, std::move(fn)); }
    void RemoveListener(int id) { m_signal.Disconnect(id); }
    void RemoveAllListeners() { m_signal.Clear(); }
    void Invoke(Args... args) { m_signal.Emit(args...); }
    size_t listenerCount() const { return m_signal.size(); }

private:
    Signal<Args...> m_signal;
};

}  // namespace engine::ui
