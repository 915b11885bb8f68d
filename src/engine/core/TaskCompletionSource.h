#pragma once
// Turns a callback into an awaitable Task. May be completed from any thread:
// the task then ends on the main thread, at its next MainThread::Drain. Only
// the first SetResult, SetCanceled or SetException counts; the others return
// false. A source dropped without completing leaves its task pending; tasks
// awaiting it end with their scheduler.
#include "engine/core/Task.h"

namespace engine {

template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(m_state); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(std::type_identity_t<U> value) {
        if (!m_state->TryClaim()) return false;
        m_state->Value.emplace(std::move(value));
        m_state->Complete(detail::TaskStatus::Succeeded);
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        return Settle(detail::TaskStatus::Succeeded, nullptr);
    }
    bool SetCanceled() { return Settle(detail::TaskStatus::Canceled, nullptr); }
    bool SetException(std::exception_ptr error) { return Settle(detail::TaskStatus::Faulted, std::move(error)); }

private:
    bool Settle(detail::TaskStatus status, std::exception_ptr error) {
        if (!m_state->TryClaim()) return false;
        m_state->Complete(status, std::move(error));
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> m_state;
};

}  // namespace engine
