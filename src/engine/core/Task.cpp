/*
 * Completes tasks and wakes what waits on them. A coroutine's end reaches Finish through End,
 * other results through Complete, which first moves to the main thread. Finish stores the outcome,
 * then runs the continuations. Their list is changed here without a lock, so that work has to stay
 * on one thread.
 */
#include "engine/core/Task.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine::detail {
namespace {

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void TaskStateBase::Complete(TaskStatus status, std::exception_ptr error) {
    if (MainThread::IsMainThread()) {
        Finish(status, std::move(error));
        return;
    }
    // The captured shared_ptr keeps the state alive until the posted call runs, even if every Task
    // handle is gone by then.
    MainThread::Post([self = shared_from_this(), status, error = std::move(error)]() mutable {
        self->Finish(status, std::move(error));
    });
}

void TaskStateBase::Finish(TaskStatus status, std::exception_ptr error) {
    if (IsDone()) return;
    // A resumed awaiter may drop the last Task handle to this state.
    auto self = shared_from_this();
    if (status == TaskStatus::Canceled && !error) error = std::make_exception_ptr(OperationCanceled());
    if (status == TaskStatus::Faulted && !error) error = std::make_exception_ptr(std::runtime_error("task failed"));
    m_error = std::move(error);
    // Stored after m_error with release order, so a thread that acquires the finished status also
    // sees the error.
    m_status.store(status, std::memory_order_release);
    std::vector<Continuation> continuations = std::move(m_continuations);
    m_continuations.clear();
    for (Continuation& continuation : continuations) Run(continuation);
}

void TaskStateBase::Abandon() {
    if (IsDone()) return;
    m_claimed.store(true, std::memory_order_release);
    m_error = std::make_exception_ptr(OperationCanceled());
    m_status.store(TaskStatus::Canceled, std::memory_order_release);
    // Teardown: nothing waiting on it is resumed or called any more.
    m_continuations.clear();
}

void TaskStateBase::AddContinuation(std::weak_ptr<TaskFrame> frame) {
    // Unlike AddCallback this does not check IsDone: a frame added after Finish would not be
    // resumed, so add it only while the task is pending.
    m_continuations.push_back({std::move(frame), nullptr});
}

void TaskStateBase::AddCallback(std::function<void()> callback) {
    Continuation continuation{{}, std::move(callback)};
    if (IsDone()) {
        // On a finished task the callback runs before AddCallback returns.
        Run(continuation);
        return;
    }
    m_continuations.push_back(std::move(continuation));
}

void TaskStateBase::RethrowIfFailed() const {
    switch (Status()) {
        case TaskStatus::Pending:
            throw std::logic_error("the task has not completed yet");
        case TaskStatus::Canceled:
        case TaskStatus::Faulted:
            std::rethrow_exception(m_error);
        case TaskStatus::Succeeded:
            break;
    }
}

void TaskStateBase::Run(Continuation& continuation) {
    if (continuation.Callback) {
        // A throwing callback is logged here, so the continuations after it still run.
        try {
            continuation.Callback();
        } catch (...) {
            Log::Error("Task continuation failed: " + DescribeException(std::current_exception()));
        }
        return;
    }
    std::shared_ptr<TaskFrame> frame = continuation.Frame.lock();
    // Either test fails once the awaiting coroutine has been destroyed, and it is skipped.
    if (frame && frame->Handle) frame->Handle.resume();
}

TaskPromiseBase::TaskPromiseBase(std::shared_ptr<TaskStateBase> state)
    : m_state(std::move(state)), m_frame(std::make_shared<TaskFrame>()) {
    if (TaskScheduler* scheduler = TaskScheduler::Current()) scheduler->Adopt(*m_frame);
}

TaskPromiseBase::~TaskPromiseBase() {
    m_frame->Handle = {};
    if (m_frame->Owner) m_frame->Owner->Release(*m_frame);
    // Still false when the frame is destroyed before its end; the task then becomes canceled
    // without waking its awaiters.
    if (!m_ended) m_state->Abandon();
}

void TaskPromiseBase::End(std::coroutine_handle<> self) noexcept {
    // Set before destroy(), whose promise destructor would otherwise abandon the state.
    m_ended = true;
    // Copied out because destroy() frees the members; the coroutine's frame is gone before any
    // awaiter runs.
    std::shared_ptr<TaskStateBase> state = m_state;
    std::exception_ptr error = m_error;
    self.destroy();  // this promise is gone from here on
    TaskStatus status = TaskStatus::Succeeded;
    if (error) status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    if (state->TryClaim()) state->Finish(status, std::move(error));
}

}  // namespace engine::detail
