/*
 * Decides whether a wait must suspend at all and, if so, hands it to the current TaskScheduler.
 * await_ready settles what is already over, Suspend queues the rest, and await_resume turns a
 * stored error or a cancelled token into an exception inside the task.
 */
#include "engine/core/TaskWaits.h"

#include <stdexcept>

namespace engine {
namespace detail {

bool TaskWaitAwaiter::await_ready() {
    // Skipping the suspension does not hide the cancellation: await_resume still runs and throws.
    if (m_token.IsCancellationRequested()) return true;
    if (m_wait.Kind == TaskWaitKind::Delay && m_wait.Seconds <= 0) return true;
    if (m_wait.Kind == TaskWaitKind::Condition) {
        try {
            if (!m_wait.Predicate || m_wait.Predicate()) return true;
        } catch (...) {
            m_error = std::current_exception();
            return true;
        }
    }
    m_scheduler = TaskScheduler::Current();
    if (!m_scheduler) {
        m_error = std::make_exception_ptr(std::logic_error("no TaskScheduler is installed to run this wait"));
        return true;
    }
    return false;
}

void TaskWaitAwaiter::Suspend(const std::shared_ptr<TaskFrame>& frame) {
    m_wait.Error = &m_error;
    // m_wait is moved away here, which is why await_resume checks the separate copy in m_token.
    m_scheduler->Await(frame, std::move(m_wait));
}

void TaskWaitAwaiter::await_resume() const {
    // A stored failure comes before cancellation, so a predicate's exception is not masked by a
    // token cancelled meanwhile.
    if (m_error) std::rethrow_exception(m_error);
    m_token.ThrowIfCancellationRequested();
}

}  // namespace detail

detail::TaskWaitAwaiter Delay(double seconds, CancellationToken token) {
    return detail::TaskWaitAwaiter({detail::TaskWaitKind::Delay, seconds, {}, std::move(token), nullptr});
}

detail::TaskWaitAwaiter NextFrameAsync(CancellationToken token) {
    return detail::TaskWaitAwaiter({detail::TaskWaitKind::NextFrame, 0, {}, std::move(token), nullptr});
}

detail::TaskWaitAwaiter WaitUntilAsync(std::function<bool()> predicate, CancellationToken token) {
    return detail::TaskWaitAwaiter(
        {detail::TaskWaitKind::Condition, 0, std::move(predicate), std::move(token), nullptr});
}

}  // namespace engine
