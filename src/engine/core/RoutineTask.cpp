#include "engine/core/RoutineTask.h"

#include "engine/core/MainThread.h"

namespace engine {
namespace {

// Lives in the bridging routine's frame; a frame destroyed before the routine
// ended means it was stopped.
struct StopReporter {
    TaskCompletionSource<void> Source;
    bool Reported = false;
    ~StopReporter() {
        if (Reported) return;
        MainThread::Post([source = Source]() mutable { source.SetCanceled(); });
    }
};

Routine Bridge(Routine inner, TaskCompletionSource<void> source) {
    StopReporter reporter{source};
    try {
        co_await std::move(inner);
    } catch (...) {
        reporter.Reported = true;
        source.SetException(std::current_exception());
        co_return;
    }
    reporter.Reported = true;
    source.SetResult();
}

}  // namespace

Task<void> RunRoutineAsync(RoutineRunner& runner, Routine routine, const void* owner) {
    TaskCompletionSource<void> source;
    Task<void> task = source.GetTask();
    runner.Start(Bridge(std::move(routine), source), owner);
    return task;
}

}  // namespace engine
