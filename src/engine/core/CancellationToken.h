#pragma once
// Cooperative cancellation for async tasks: a source decides, its tokens are
// handed to the work that should stop.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// What an awaited step throws once its token is cancelled; a task ended by it
// counts as cancelled rather than failed.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
class CancellationState;
}

// Returned by CancellationToken::Register. Dropping it keeps the callback;
// Dispose removes it.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : m_state(std::move(state)), m_id(id) {}

    std::weak_ptr<detail::CancellationState> m_state;
    std::uint64_t m_id = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(m_state); }
    void ThrowIfCancellationRequested() const;
    // Runs the callback on the cancelling thread when the source is
    // cancelled, or at once when it already is.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> m_state;
};

}  // namespace engine
