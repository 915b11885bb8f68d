#pragma once
// Decides when work tied to its tokens should stop. Copies share one state.
#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels itself after the given seconds of unscaled time.
    explicit CancellationTokenSource(double cancelAfterSeconds);

    void Cancel();
    // Cancels after the given seconds of unscaled time, counted by the
    // current TaskScheduler; a later call replaces the earlier delay.
    void CancelAfter(double seconds);
    bool IsCancellationRequested() const;
    CancellationToken Token() const { return CancellationToken(m_state); }

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

}  // namespace engine
