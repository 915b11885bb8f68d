#pragma once
// Lets an async task await a routine, and through one any routine wait that
// tasks lack (scaled time, end of frame):
//
//   co_await engine::RunRoutineAsync(runner, FadeOut(panel), this);
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace engine {

// Starts the routine on the runner, as RoutineRunner::Start does, and gives a
// task that ends with it: succeeded when it ends, faulted with its exception
// (which the runner then does not log), cancelled when it is stopped - at the
// next MainThread::Drain, so the awaiting task never runs inside a stop.
Task<void> RunRoutineAsync(RoutineRunner& runner, Routine routine, const void* owner = nullptr);

}  // namespace engine
