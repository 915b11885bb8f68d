#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/CancellationState.h"

namespace engine {
namespace {

// Fixed-step clocks add up 1/60 s in floating point; without the tolerance a
// delay would slip a frame whenever the sum lands a hair short.
constexpr double TIME_TOLERANCE = 1e-9;

TaskScheduler* g_current = nullptr;

}  // namespace

struct TaskScheduler::Waiting {
    std::weak_ptr<detail::TaskFrame> Frame;
    detail::TaskWait Wait;
    double Deadline = 0;
    std::uint64_t Since = 0;
};

struct TaskScheduler::Timer {
    std::weak_ptr<detail::CancellationState> State;
    const void* Key = nullptr;
    double Deadline = 0;
};

TaskScheduler::TaskScheduler(TimeSource unscaledNow, FrameSource frameNow)
    : m_now(std::move(unscaledNow)), m_frameNow(std::move(frameNow)) {
    if (!m_now) m_now = [] { return 0.0; };
}

TaskScheduler::~TaskScheduler() {
    if (g_current == this) g_current = nullptr;
    m_waiting.clear();
    m_timers.clear();
    // Newest first: a task is usually awaited by one started before it.
    while (!m_frames.empty()) {
        auto last = std::prev(m_frames.end());
        detail::TaskFrame* frame = last->second;
        m_frames.erase(last);
        frame->Owner = nullptr;
        if (std::coroutine_handle<> handle = std::exchange(frame->Handle, {})) handle.destroy();
    }
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { g_current = scheduler; }

void TaskScheduler::Await(const std::shared_ptr<detail::TaskFrame>& frame, detail::TaskWait wait) {
    Waiting waiting;
    waiting.Frame = frame;
    waiting.Since = FrameNow();
    if (wait.Kind == detail::TaskWaitKind::Delay) waiting.Deadline = m_now() + wait.Seconds;
    waiting.Wait = std::move(wait);
    m_waiting.push_back(std::move(waiting));
}

void TaskScheduler::CancelAfter(const std::shared_ptr<detail::CancellationState>& state, double seconds) {
    const double deadline = m_now() + seconds;
    for (Timer& timer : m_timers) {
        if (timer.Key == state.get()) {
            timer.Deadline = deadline;
            return;
        }
    }
    m_timers.push_back({state, state.get(), deadline});
}

void TaskScheduler::Adopt(detail::TaskFrame& frame) {
    frame.Owner = this;
    frame.Id = m_nextFrameId++;
    m_frames.emplace(frame.Id, &frame);
}

void TaskScheduler::Release(detail::TaskFrame& frame) {
    m_frames.erase(frame.Id);
    frame.Owner = nullptr;
}

void TaskScheduler::Step() {
    if (m_stepping) return;
    m_stepping = true;
    ++m_steps;
    const std::uint64_t frameNow = FrameNow();
    const double now = m_now();
    FireTimers(now);

    std::vector<Waiting> waiting = std::move(m_waiting);
    m_waiting.clear();
    std::vector<Waiting> still;
    still.reserve(waiting.size());
    for (Waiting& w : waiting) {
        std::shared_ptr<detail::TaskFrame> frame = w.Frame.lock();
        if (!frame || !frame->Handle) continue;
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
                        if (w.Wait.Error) *w.Wait.Error = std::current_exception();
                        due = true;
                    }
                    break;
            }
        }
        if (due) {
            frame->Handle.resume();
        } else {
            still.push_back(std::move(w));
        }
    }
    // Waits begun while resuming go after the older ones.
    still.insert(still.end(), std::make_move_iterator(m_waiting.begin()), std::make_move_iterator(m_waiting.end()));
    m_waiting = std::move(still);
    m_stepping = false;
}

void TaskScheduler::FireTimers(double now) {
    std::vector<std::shared_ptr<detail::CancellationState>> due;
    std::erase_if(m_timers, [&](const Timer& timer) {
        auto state = timer.State.lock();
        if (!state || state->IsCanceled()) return true;
        if (now + TIME_TOLERANCE < timer.Deadline) return false;
        due.push_back(std::move(state));
        return true;
    });
    // Callbacks may start new time-outs: they see a consistent list.
    for (const auto& state : due) state->Cancel();
}

std::uint64_t TaskScheduler::FrameNow() const { return m_frameNow ? m_frameNow() : m_steps; }

}  // namespace engine
