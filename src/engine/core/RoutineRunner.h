#pragma once
// Steps routines once per frame. The app owns one runner for the routines of
// behaviours; game code may own more (each with its own stop-all), and runners
// know nothing of each other.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Names one started routine. Stays valid (and harmless) after the routine
// ends: IsRunning says false and Stop does nothing.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineRunner {
public:
    using TimeSource = std::function<double()>;
    using FrameSource = std::function<std::uint64_t()>;

    // frameNow, when given, must count frames; a wait begun in frame F is then
    // never over before frame F + 1, even when Step runs later in frame F (a
    // routine started from Update waits for the next frame, not for this
    // frame's Step). Without it every Step counts as a new frame.
    RoutineRunner(TimeSource scaledNow, TimeSource unscaledNow, FrameSource frameNow = {});
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait. A routine that ends (or fails)
    // at once gives a handle that is no longer running.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Once per frame: resumes every routine whose wait is over.
    void Step();
    // Once per frame, after drawing: resumes the WaitForEndOfFrame waits.
    void StepEndOfFrame();

private:
    struct Entry;
    class BusyScope;

    Entry* Find(RoutineHandle handle) const;
    void Resume(Entry& entry);
    void Arm(Entry& entry);
    void End(Entry& entry);
    static bool IsDue(const Entry& entry, double scaled, double unscaled);
    std::uint64_t FrameNow() const;
    void Compact();

    TimeSource m_scaledNow;
    TimeSource m_unscaledNow;
    FrameSource m_frameNow;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_steps = 0;
    std::uint64_t m_endOfFrames = 0;
    int m_busy = 0;
    bool m_stepping = false;
    bool m_steppingEndOfFrame = false;
};

}  // namespace engine
