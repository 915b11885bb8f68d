#pragma once
// What a cancellation source and its tokens share. Any thread may cancel,
// register or ask.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::detail {

class CancellationState {
public:
    bool IsCanceled() const { return m_canceled.load(std::memory_order_acquire); }
    // The first call runs the callbacks, in the order they were registered.
    void Cancel();
    // 0 when the callback ran at once because cancellation came first.
    std::uint64_t Register(std::function<void()> callback);
    void Unregister(std::uint64_t id);

private:
    std::atomic<bool> m_canceled{false};
    std::mutex m_mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_callbacks;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine::detail
