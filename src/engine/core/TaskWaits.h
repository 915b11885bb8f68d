#pragma once
// What a task can await besides other tasks. Timed waits use the unscaled
// clock of the current TaskScheduler and end at its Step.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/CancellationToken.h"
#include "engine/core/TaskScheduler.h"

namespace engine {
namespace detail {

class TaskWaitAwaiter {
public:
    explicit TaskWaitAwaiter(TaskWait wait) : m_wait(std::move(wait)), m_token(m_wait.Token) {}

    bool await_ready();
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) {
        Suspend(self.promise().Frame());
    }
    void await_resume() const;

private:
    void Suspend(const std::shared_ptr<TaskFrame>& frame);

    TaskWait m_wait;
    CancellationToken m_token;
    TaskScheduler* m_scheduler = nullptr;
    std::exception_ptr m_error;
};

}  // namespace detail

// Ends once the given seconds of unscaled time have passed (at once for zero
// or less).
detail::TaskWaitAwaiter Delay(double seconds, CancellationToken token = {});
// Ends at the next frame's Step.
detail::TaskWaitAwaiter NextFrameAsync(CancellationToken token = {});
// Ends at once if the predicate holds, else at the first Step at which it does.
// A predicate lambda that captures something with a destructor must be named
// before the co_await (GCC 12 destroys such a temporary twice; see Routine.h).
detail::TaskWaitAwaiter WaitUntilAsync(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
