/*
 * Holds callbacks until a cancellation and runs them once, or at once when the cancellation has
 * already come. A token registers through the state it shares with its source and hands back a
 * registration with a weak reference and an id, so disposing after the state is gone does nothing.
 * Id 0 means there is nothing to remove.
 */
#include "engine/core/CancellationToken.h"

#include <algorithm>

#include "engine/core/CancellationState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace detail {

namespace {
void RunCallback(const std::function<void()>& callback) {
    try {
        callback();
    } catch (...) {
        Log::Error("Cancellation callback failed: " + DescribeException(std::current_exception()));
    }
}
}  // namespace

void CancellationState::Cancel() {
    // The exchange lets only the first caller past; a repeated Cancel runs nothing.
    if (m_canceled.exchange(true, std::memory_order_acq_rel)) return;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(m_mutex);
        // Taken under the lock but run outside it, so a callback can register or unregister
        // without waiting on this mutex.
        callbacks.swap(m_callbacks);
    }
    for (const auto& entry : callbacks) RunCallback(entry.second);
}

std::uint64_t CancellationState::Register(std::function<void()> callback) {
    if (!callback) return 0;
    {
        std::lock_guard lock(m_mutex);
        // Checked under the lock: a Cancel arriving after this check must still take the lock, so
        // its swap finds the new entry.
        if (!IsCanceled()) {
            const std::uint64_t id = m_nextId++;
            m_callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    RunCallback(callback);
    return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_callbacks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace detail

void CancellationRegistration::Dispose() {
    if (auto state = m_state.lock(); state && m_id != 0) state->Unregister(m_id);
    m_state.reset();
    m_id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return m_state && m_state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!m_state) return {};
    const std::uint64_t id = m_state->Register(std::move(callback));
    if (id == 0) return {};
    return CancellationRegistration(m_state, id);
}

}  // namespace engine
