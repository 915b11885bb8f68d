#pragma once
// The queue through which other threads (HTTP, audio, SDK and network
// workers) hand work to the game thread, which runs it once per frame.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class MainThread {
public:
    // Any thread. The action runs on the main thread at the next Drain.
    static void Post(std::function<void()> action);
    // Main thread, once per frame: runs what was queued before the call, in
    // order. Actions queued meanwhile wait for the next Drain, so an action
    // that posts itself again cannot stall the frame. A throwing action is
    // logged and the others still run. Returns how many ran.
    static std::size_t Drain();
    // The first thread to call MarkMainThread is the main thread for good.
    static void MarkMainThread();
    static bool IsMainThread();
    static std::size_t PendingCount();
};

namespace detail {
// The text a swallowed failure is logged with.
std::string DescribeException(const std::exception_ptr& error);
}  // namespace detail

}  // namespace engine
