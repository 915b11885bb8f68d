/*
 * Keeps the suspended waits and cancellation time-outs of tasks and moves them on once per Step.
 * Await and CancelAfter only record an entry; Step fires due timers first, then resumes each frame
 * whose wait has ended and keeps the rest. Both lists refer to their targets weakly, so an entry
 * whose task or token state is gone is simply dropped. Adopt and Release maintain the table of
 * live frames that the destructor tears down.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/CancellationState.h"

namespace engine {
namespace {

// Sums of 1/60 s and float literals (0.2f) land a hair off the value meant;
// without the tolerance such a delay would slip a frame. 10 us is far below
// any frame.
constexpr double TIME_TOLERANCE = 1e-5;

TaskScheduler* g_current = nullptr;

struct Waiting {
    std::weak_ptr<detail::TaskFrame> Frame;
    detail::TaskWait Wait;
    double Deadline = 0;
    // Frame number in which the wait began; Step ends the wait by itself only in a later frame.
    std::uint64_t Since = 0;
};

struct Timer {
    std::weak_ptr<detail::CancellationState> State;
    // Address used only for comparison, to find the timer of a state; it is never dereferenced.
    const void* Key = nullptr;
    double Deadline = 0;
};

}  // namespace

struct TaskScheduler::Impl {
    std::vector<Waiting> Waits;
    std::vector<Timer> Timers;
    // By adoption order, so that teardown is repeatable.
    std::map<std::uint64_t, detail::TaskFrame*> Frames;
    std::uint64_t NextFrameId = 1;
};

TaskScheduler::TaskScheduler(TimeSource unscaledNow, FrameSource frameNow)
    : m_impl(std::make_unique<Impl>()), m_now(std::move(unscaledNow)), m_frameNow(std::move(frameNow)) {
    // With no clock, time stands at 0, so a Delay longer than the tolerance ends only through its
    // token.
    if (!m_now) m_now = [] { return 0.0; };
}

TaskScheduler::~TaskScheduler() {
    if (g_current == this) g_current = nullptr;
    m_impl->Waits.clear();
    m_impl->Timers.clear();
    // Newest first: a task is usually awaited by one started before it.
    auto& frames = m_impl->Frames;
    while (!frames.empty()) {
        // Each entry is unlinked and its Handle cleared before the frame is destroyed, because the
        // destructors of the task's locals run inside destroy() and may reach this scheduler. The
        // end is looked up afresh each round for the same reason.
        auto last = std::prev(frames.end());
        detail::TaskFrame* frame = last->second;
        frames.erase(last);
        frame->Owner = nullptr;
        if (std::coroutine_handle<> handle = std::exchange(frame->Handle, {})) handle.destroy();
    }
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { g_current = scheduler; }

std::size_t TaskScheduler::LiveTaskCount() const { return m_impl->Frames.size(); }

void TaskScheduler::Await(const std::shared_ptr<detail::TaskFrame>& frame, detail::TaskWait wait) {
    Waiting waiting;
    waiting.Frame = frame;
    waiting.Since = FrameNow();
    // The deadline is absolute: a Delay of 0.2 begun at 1.0 is due at 1.2, however the frames
    // between are spaced.
    if (wait.Kind == detail::TaskWaitKind::Delay) waiting.Deadline = m_now() + wait.Seconds;
    waiting.Wait = std::move(wait);
    m_impl->Waits.push_back(std::move(waiting));
}

void TaskScheduler::CancelAfter(const std::shared_ptr<detail::CancellationState>& state, double seconds) {
    const double deadline = m_now() + seconds;
    // A state has one timer at most: a second call moves the deadline, earlier or later, instead
    // of adding another.
    for (Timer& timer : m_impl->Timers) {
        if (timer.Key == state.get()) {
            timer.Deadline = deadline;
            return;
        }
    }
    m_impl->Timers.push_back({state, state.get(), deadline});
}

void TaskScheduler::Adopt(detail::TaskFrame& frame) {
    frame.Owner = this;
    // Ids only rise, so the map's key order is the order in which tasks were adopted.
    frame.Id = m_impl->NextFrameId++;
    m_impl->Frames.emplace(frame.Id, &frame);
}

void TaskScheduler::Release(detail::TaskFrame& frame) {
    m_impl->Frames.erase(frame.Id);
    frame.Owner = nullptr;
}

void TaskScheduler::Step() {
    // A task stepping the scheduler that resumes it would resume itself.
    if (m_stepping) return;
    m_stepping = true;
    // Counted before FrameNow() is read. Without a frame source, a wait begun before the first
    // Step has Since 0 and may end in it (0 < 1), while one begun during that Step has Since 1 and
    // must stay for the second.
    ++m_steps;
    const std::uint64_t frameNow = FrameNow();
    const double now = m_now();
    FireTimers(now);

    // The list is taken out of the member because a resumed task may call Await, which appends to
    // m_impl->Waits and would invalidate this loop's iterators.
    std::vector<Waiting> waits = std::move(m_impl->Waits);
    m_impl->Waits.clear();
    std::vector<Waiting> still;
    still.reserve(waits.size());
    for (Waiting& w : waits) {
        std::shared_ptr<detail::TaskFrame> frame = w.Frame.lock();
        if (!frame || !frame->Handle) continue;
        // A cancelled token ends the wait even in the frame in which it began; the frame check
        // below holds only for the normal endings.
        bool due = w.Wait.Token.IsCancellationRequested();
        if (!due && w.Since < frameNow) {
            switch (w.Wait.Kind) {
                case detail::TaskWaitKind::Delay:
                    due = now + TIME_TOLERANCE >= w.Deadline;
                    break;
                case detail::TaskWaitKind::NextFrame:
                    due = true;
                    break;
                case detail::TaskWaitKind::Condition:
                    try {
                        due = !w.Wait.Predicate || w.Wait.Predicate();
                    } catch (...) {
                        // A throwing predicate counts as the end of the wait, and the task gets
                        // the exception when it resumes.
                        if (w.Wait.Error) *w.Wait.Error = std::current_exception();
                        due = true;
                    }
                    break;
            }
        }
        if (due) {
            // The local shared_ptr keeps the TaskFrame alive through the call, even if the
            // coroutine runs to its end and its own frame is destroyed.
            frame->Handle.resume();
        } else {
            still.push_back(std::move(w));
        }
    }
    // Waits begun while resuming go after the older ones.
    auto& fresh = m_impl->Waits;
    still.insert(still.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    fresh = std::move(still);
    m_stepping = false;
}

void TaskScheduler::FireTimers(double now) {
    std::vector<std::shared_ptr<detail::CancellationState>> due;
    // Drops timers whose state is gone or already cancelled and collects the due ones. They are
    // cancelled only after the walk, since CancelAfter changes the same vector.
    std::erase_if(m_impl->Timers, [&](const Timer& timer) {
        auto state = timer.State.lock();
        if (!state || state->IsCanceled()) return true;
        if (now + TIME_TOLERANCE < timer.Deadline) return false;
        due.push_back(std::move(state));
        return true;
    });
    // Cancelling runs callbacks, which may start new time-outs.
    for (const auto& state : due) state->Cancel();
}

std::uint64_t TaskScheduler::FrameNow() const { return m_frameNow ? m_frameNow() : m_steps; }

}  // namespace engine
