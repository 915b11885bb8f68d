/*
 * Passes actions from any thread to the one that drains them, through a single queue guarded by a
 * mutex. Post appends, and Drain takes the whole list in one swap and runs it with the lock
 * released, so an action can post again without deadlock. The same mutex guards the identity of
 * the main thread.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex Mutex;
    std::vector<std::function<void()>> Actions;
    // Until this is set no thread counts as the main one, and IsMainThread is false everywhere.
    bool Marked = false;
    std::thread::id Main;
};

Queue& TheQueue() {
    // Never destroyed: workers may still post while the process exits.
    static Queue* queue = new Queue();
    return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    q.Actions.push_back(std::move(action));
}

std::size_t MainThread::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.Mutex);
        batch.swap(q.Actions);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Log::Error("Main-thread action failed: " + detail::DescribeException(std::current_exception()));
        }
        // Whatever the action held goes now, on this thread.
        action = nullptr;
    }
    // Actions that threw are counted too, since their slots stay in the batch.
    return batch.size();
}

void MainThread::MarkMainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    if (q.Marked) return;
    q.Marked = true;
    q.Main = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    return q.Marked && q.Main == std::this_thread::get_id();
}

std::size_t MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    return q.Actions.size();
}

namespace detail {
// An exception_ptr cannot be read directly, so it is rethrown and caught by type; anything not
// derived from std::exception gets a fixed text.
std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace detail

}  // namespace engine
