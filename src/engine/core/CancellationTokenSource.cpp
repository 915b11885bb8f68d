/*
 * Cancels the state shared with the tokens, directly or after a delay. The delay is handed to the
 * current task scheduler together with the state, so the tokens see the same cancellation either
 * way.
 */
#include "engine/core/CancellationTokenSource.h"

#include "engine/core/CancellationState.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(double cancelAfterSeconds) : CancellationTokenSource() {
    CancelAfter(cancelAfterSeconds);
}

void CancellationTokenSource::Cancel() { m_state->Cancel(); }

void CancellationTokenSource::CancelAfter(double seconds) {
    if (m_state->IsCanceled()) return;
    // Zero or a negative delay cancels within this call and needs no scheduler.
    if (seconds <= 0) {
        Cancel();
        return;
    }
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) {
        // Without a clock the time-out would silently never fire.
        Log::Error("CancelAfter without a task scheduler: the time-out cannot run");
        return;
    }
    scheduler->CancelAfter(m_state, seconds);
}

bool CancellationTokenSource::IsCancellationRequested() const { return m_state->IsCanceled(); }

}  // namespace engine
