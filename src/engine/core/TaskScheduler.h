#pragma once
// The per-frame pump of async tasks: timed and per-frame waits, condition
// polls and cancellation time-outs. The app installs one as Current() and
// steps it once a frame on the main thread.
//
// Every task started while a scheduler is current belongs to it: destroying
// the scheduler destroys the frames of its tasks that have not ended (their
// locals are destroyed, nothing more of them runs), so nothing outlives the
// app or leaks.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

class TaskScheduler;

namespace detail {

class CancellationState;

// One task coroutine frame. Whatever will resume the frame keeps only a weak
// reference, and Handle is cleared when the frame goes, so a late wake-up
// finds nothing to resume.
struct TaskFrame {
    std::coroutine_handle<> Handle;
    TaskScheduler* Owner = nullptr;
    std::uint64_t Id = 0;
};

enum class TaskWaitKind : std::uint8_t { Delay, NextFrame, Condition };

struct TaskWait {
    TaskWaitKind Kind = TaskWaitKind::NextFrame;
    double Seconds = 0;
    std::function<bool()> Predicate;
    CancellationToken Token;
    // Where a throwing predicate's failure goes; it lives in the suspended
    // frame, which is checked to be alive before it is written.
    std::exception_ptr* Error = nullptr;
};

}  // namespace detail

class TaskScheduler {
public:
    using TimeSource = std::function<double()>;
    using FrameSource = std::function<std::uint64_t()>;

    // unscaledNow: seconds that ignore the time scale. frameNow, when given,
    // counts frames, so that a wait begun in frame F never ends before frame
    // F + 1 even if Step runs later in F; without it each Step is a frame.
    explicit TaskScheduler(TimeSource unscaledNow, FrameSource frameNow = {});
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    static TaskScheduler* Current();
    static void SetCurrent(TaskScheduler* scheduler);

    // Once per frame, on the main thread.
    void Step();
    double Now() const { return m_now(); }
    // Tasks started under this scheduler that have not ended.
    std::size_t LiveTaskCount() const;

    // For the awaitables of tasks and for cancellation sources.
    void Await(const std::shared_ptr<detail::TaskFrame>& frame, detail::TaskWait wait);
    void CancelAfter(const std::shared_ptr<detail::CancellationState>& state, double seconds);
    void Adopt(detail::TaskFrame& frame);
    void Release(detail::TaskFrame& frame);

private:
    struct Impl;
    std::uint64_t FrameNow() const;
    void FireTimers(double now);

    std::unique_ptr<Impl> m_impl;
    TimeSource m_now;
    FrameSource m_frameNow;
    std::uint64_t m_steps = 0;
    bool m_stepping = false;
};

}  // namespace engine
