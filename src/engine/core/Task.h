#pragma once
// Async tasks: coroutines that start at once, run on the main thread and can
// be awaited by other tasks.
//
//   engine::Task<int> CountDown(engine::CancellationToken token) {
//       co_await engine::Delay(1.0, token);
//       int rows = co_await LoadRows();  // another Task<int>
//       co_return rows;
//   }
//
// A task keeps running when nobody holds its Task any more. It belongs to the
// TaskScheduler current when it started, and goes with it; one started with
// no scheduler current is owned by nobody until it ends. A cancelled
// await throws OperationCanceled inside; left uncaught, it ends the task as
// cancelled. Any other escaping exception ends it as faulted, and Result()
// or an awaiting task gets it again.
//
// A lambda's captures live in the lambda object, not in the coroutine frame:
// a task made from a temporary lambda must take what it needs as parameters.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Canceled, Faulted };

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStatus Status() const noexcept { return m_status.load(std::memory_order_acquire); }
    bool IsDone() const noexcept { return Status() != TaskStatus::Pending; }
    std::exception_ptr Error() const { return IsDone() ? m_error : nullptr; }

    // Whoever completes the task claims it first; only one claim succeeds.
    bool TryClaim() noexcept { return !m_claimed.exchange(true, std::memory_order_acq_rel); }
    // After a claim, from any thread: finishes now on the main thread, or
    // posts the finish to it.
    void Complete(TaskStatus status, std::exception_ptr error = nullptr);
    // Main thread, after a claim: records the outcome and resumes whatever
    // waits for it, in the order it began waiting.
    void Finish(TaskStatus status, std::exception_ptr error);
    // The frame producing this state was destroyed before it ended.
    void Abandon();

    void AddContinuation(std::weak_ptr<TaskFrame> frame);
    // Runs at once when the task has already ended.
    void AddCallback(std::function<void()> callback);
    void RethrowIfFailed() const;

private:
    struct Continuation {
        std::weak_ptr<TaskFrame> Frame;
        std::function<void()> Callback;
    };
    static void Run(Continuation& continuation);

    std::atomic<TaskStatus> m_status{TaskStatus::Pending};
    std::atomic<bool> m_claimed{false};
    std::exception_ptr m_error;
    std::vector<Continuation> m_continuations;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> Value;
};

template <>
class TaskState<void> : public TaskStateBase {};

template <class T>
struct TaskResultRef {
    using type = const T&;
};
template <>
struct TaskResultRef<void> {
    using type = void;
};

class TaskPromiseBase {
public:
    explicit TaskPromiseBase(std::shared_ptr<TaskStateBase> state);
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::suspend_never initial_suspend() const noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) noexcept {
            self.promise().End(self);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    const std::shared_ptr<TaskFrame>& Frame() const noexcept { return m_frame; }

protected:
    void Bind(std::coroutine_handle<> self) noexcept { m_frame->Handle = self; }
    const std::shared_ptr<TaskStateBase>& State() const noexcept { return m_state; }

private:
    // Destroys the frame, then completes the task, so that whatever runs next
    // sees the task's locals already gone.
    void End(std::coroutine_handle<> self) noexcept;

    std::shared_ptr<TaskStateBase> m_state;
    std::shared_ptr<TaskFrame> m_frame;
    std::exception_ptr m_error;
    bool m_ended = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    TaskPromise() : TaskPromiseBase(std::make_shared<TaskState<T>>()) {}
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& value) {
        static_cast<TaskState<T>&>(*State()).Value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    TaskPromise() : TaskPromiseBase(std::make_shared<TaskState<void>>()) {}
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> State;
    bool await_ready() const noexcept { return !State || State->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) {
        State->AddContinuation(self.promise().Frame());
    }
    T await_resume() const {
        if (!State) throw std::logic_error("awaited an empty Task");
        State->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return *State->Value;
    }
};

}  // namespace detail

// A handle to a task's outcome; copies share it. Main thread only.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;

    bool IsValid() const { return static_cast<bool>(m_state); }
    // Ended in any way: succeeded, cancelled or faulted.
    bool IsCompleted() const { return m_state && m_state->IsDone(); }
    bool IsCompletedSuccessfully() const { return Is(detail::TaskStatus::Succeeded); }
    bool IsCanceled() const { return Is(detail::TaskStatus::Canceled); }
    bool IsFaulted() const { return Is(detail::TaskStatus::Faulted); }
    std::exception_ptr Exception() const { return m_state ? m_state->Error() : nullptr; }

    // The value; rethrows the failure (OperationCanceled when cancelled);
    // std::logic_error while the task is still running.
    typename detail::TaskResultRef<T>::type Result() const {
        if (!m_state) throw std::logic_error("Result of an empty Task");
        m_state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return *m_state->Value;
    }

    // For code that is not a coroutine: runs once the task has ended (at once
    // if it has), on the main thread.
    void Then(std::function<void(Task<T>&)> continuation) const {
        if (!m_state || !continuation) return;
        std::weak_ptr<detail::TaskState<T>> weak = m_state;
        m_state->AddCallback([weak, continuation = std::move(continuation)] {
            if (auto state = weak.lock()) {
                Task<T> task(std::move(state));
                continuation(task);
            }
        });
    }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return {m_state}; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(std::type_identity_t<U> value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Value.emplace(std::move(value));
        return Settled(std::move(state), detail::TaskStatus::Succeeded, nullptr);
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        return Settled(std::make_shared<detail::TaskState<T>>(), detail::TaskStatus::Succeeded, nullptr);
    }
    static Task FromCanceled() {
        return Settled(std::make_shared<detail::TaskState<T>>(), detail::TaskStatus::Canceled, nullptr);
    }
    static Task FromException(std::exception_ptr error) {
        return Settled(std::make_shared<detail::TaskState<T>>(), detail::TaskStatus::Faulted, std::move(error));
    }

private:
    friend class detail::TaskPromise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    static Task Settled(std::shared_ptr<detail::TaskState<T>> state, detail::TaskStatus status,
                        std::exception_ptr error) {
        state->TryClaim();
        state->Finish(status, std::move(error));
        return Task(std::move(state));
    }
    bool Is(detail::TaskStatus status) const { return m_state && m_state->Status() == status; }

    std::shared_ptr<detail::TaskState<T>> m_state;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    Bind(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
    return Task<T>(std::static_pointer_cast<TaskState<T>>(State()));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    Bind(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
    return Task<void>(std::static_pointer_cast<TaskState<void>>(State()));
}

}  // namespace detail
}  // namespace engine

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskWaits.h"
