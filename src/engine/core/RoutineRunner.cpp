#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// Sums of 1/60 s and float literals (0.2f) land a hair off the value meant;
// without the tolerance such a 0.2 s wait would slip a frame. 10 us is far below
// any frame.
constexpr double TIME_TOLERANCE = 1e-5;

// Ids are unique across runners, so a handle from one runner never names a
// routine of another.
std::atomic<std::uint64_t> g_nextId{1};

}  // namespace

struct RoutineRunner::Entry {
    ~Entry() {
        if (Root) Root.destroy();
    }

    std::uint64_t Id = 0;
    const void* Owner = nullptr;
    Routine::Handle Root;
    bool Alive = true;
    // Inside resume(): its frame must outlive the call, so a stop only marks it.
    bool Running = false;
    detail::RoutineWaitKind Kind = detail::RoutineWaitKind::None;
    double Deadline = 0;
    std::function<bool()> Predicate;
    std::uint64_t WaitFrame = 0;
    std::uint64_t WaitEndOfFrame = 0;
};

// Entries are only erased once no call of this runner is on the stack, so a
// routine may start or stop routines (itself included) from anywhere.
class RoutineRunner::BusyScope {
public:
    explicit BusyScope(RoutineRunner& runner) : m_runner(runner) { ++m_runner.m_busy; }
    ~BusyScope() {
        if (--m_runner.m_busy == 0) m_runner.Compact();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RoutineRunner& m_runner;
};

RoutineRunner::RoutineRunner(TimeSource scaledNow, TimeSource unscaledNow, FrameSource frameNow)
    : m_scaledNow(std::move(scaledNow)), m_unscaledNow(std::move(unscaledNow)), m_frameNow(std::move(frameNow)) {
    if (!m_scaledNow) m_scaledNow = [] { return 0.0; };
    if (!m_unscaledNow) m_unscaledNow = [] { return 0.0; };
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    BusyScope busy(*this);
    auto entry = std::make_unique<Entry>();
    entry->Id = g_nextId.fetch_add(1);
    entry->Owner = owner;
    entry->Root = handle;
    handle.promise().Leaf = handle;
    Entry& started = *entry;
    m_entries.push_back(std::move(entry));
    Resume(started);
    return {started.Id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    BusyScope busy(*this);
    if (Entry* entry = Find(handle)) End(*entry);
}

void RoutineRunner::StopAllOf(const void* owner) {
    BusyScope busy(*this);
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.Alive && entry.Owner == owner) End(entry);
    }
}

void RoutineRunner::StopAll() {
    BusyScope busy(*this);
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) End(*m_entries[i]);
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle);
    return entry && entry->Alive;
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->Alive; }));
}

void RoutineRunner::Step() {
    // A routine stepping its own runner would resume itself.
    if (m_stepping) return;
    m_stepping = true;
    BusyScope busy(*this);
    ++m_steps;
    const std::uint64_t frame = FrameNow();
    const double scaled = m_scaledNow();
    const double unscaled = m_unscaledNow();
    // Routines started during this pass sit past n and wait for the next one.
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.Alive || entry.Running || entry.Kind == detail::RoutineWaitKind::EndOfFrame) continue;
        if (entry.WaitFrame >= frame) continue;
        bool due = false;
        try {
            due = IsDue(entry, scaled, unscaled);
        } catch (...) {
            Log::Error("Routine stopped: its wait condition threw: " +
                       detail::DescribeException(std::current_exception()));
            End(entry);
            continue;
        }
        // The condition itself may have stopped the routine.
        if (due && entry.Alive) Resume(entry);
    }
    m_stepping = false;
}

void RoutineRunner::StepEndOfFrame() {
    if (m_steppingEndOfFrame) return;
    m_steppingEndOfFrame = true;
    BusyScope busy(*this);
    ++m_endOfFrames;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.Alive || entry.Running || entry.Kind != detail::RoutineWaitKind::EndOfFrame) continue;
        // A wait begun during this pass is for the end of the next frame.
        if (entry.WaitEndOfFrame >= m_endOfFrames) continue;
        Resume(entry);
    }
    m_steppingEndOfFrame = false;
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& entry : m_entries) {
        if (entry->Id == handle.Id) return entry.get();
    }
    return nullptr;
}

void RoutineRunner::Resume(Entry& entry) {
    Routine::promise_type& root = entry.Root.promise();
    root.Wait = {};
    entry.Predicate = nullptr;
    entry.Running = true;
    root.Leaf.resume();
    entry.Running = false;
    if (entry.Root.done()) {
        if (root.Exception) {
            Log::Error("Routine stopped by an exception: " + detail::DescribeException(root.Exception));
        }
        End(entry);
        return;
    }
    if (!entry.Alive) {
        End(entry);
        return;
    }
    Arm(entry);
}

void RoutineRunner::Arm(Entry& entry) {
    detail::RoutineWait& wait = entry.Root.promise().Wait;
    entry.Kind = wait.Kind == detail::RoutineWaitKind::None ? detail::RoutineWaitKind::NextFrame : wait.Kind;
    entry.Predicate = std::move(wait.Predicate);
    entry.WaitFrame = FrameNow();
    entry.WaitEndOfFrame = m_endOfFrames;
    if (entry.Kind == detail::RoutineWaitKind::Scaled) entry.Deadline = m_scaledNow() + wait.Seconds;
    if (entry.Kind == detail::RoutineWaitKind::Unscaled) entry.Deadline = m_unscaledNow() + wait.Seconds;
}

void RoutineRunner::End(Entry& entry) {
    entry.Alive = false;
    if (entry.Running) return;  // Resume destroys it once resume() returns
    // Cleared first: destructors in the frame may call back into the runner.
    if (Routine::Handle frame = std::exchange(entry.Root, {})) frame.destroy();
}

bool RoutineRunner::IsDue(const Entry& entry, double scaled, double unscaled) {
    switch (entry.Kind) {
        case detail::RoutineWaitKind::Scaled:
            return scaled + TIME_TOLERANCE >= entry.Deadline;
        case detail::RoutineWaitKind::Unscaled:
            return unscaled + TIME_TOLERANCE >= entry.Deadline;
        case detail::RoutineWaitKind::Until:
            return !entry.Predicate || entry.Predicate();
        case detail::RoutineWaitKind::While:
            return !entry.Predicate || !entry.Predicate();
        case detail::RoutineWaitKind::EndOfFrame:
            return false;
        case detail::RoutineWaitKind::None:
        case detail::RoutineWaitKind::NextFrame:
            break;
    }
    return true;
}

std::uint64_t RoutineRunner::FrameNow() const { return m_frameNow ? m_frameNow() : m_steps; }

void RoutineRunner::Compact() {
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->Alive && !e->Running && !e->Root; });
}

}  // namespace engine
