#pragma once
// Routines: coroutines stepped once per frame by a RoutineRunner.
//
//   engine::Routine Blink(Image& img) {
//       while (true) {
//           img.SetEnabled(!img.enabled());
//           co_await engine::WaitForSeconds(0.2);
//       }
//   }
//
// A routine body starts running when it is handed to RoutineRunner::Start and
// runs up to its first wait. Only the waits below and other routines can be
// awaited inside it: anything else would suspend the routine behind the
// runner's back, so it does not compile. As with any coroutine, a lambda's
// captures die with the lambda object; parameters are kept in the frame.
//
// GCC 12 destroys a lambda written inside a co_await twice when it captures
// something with a destructor (a shared_ptr, a string): name the predicate
// first, or capture plain pointers, as in
//     auto loaded = [op] { return op->isDone; };
//     co_await engine::WaitUntil(loaded);
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Resumes on the first frame whose scaled time has reached the wait's start
// plus Seconds; zero or less resumes on the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
    double Seconds;
};

// As WaitForSeconds, on the clock that ignores the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
    double Seconds;
};

// Resumes on the next frame.
struct NextFrame {};

// Resumes once the frame has been drawn.
struct WaitForEndOfFrame {};

// Resumes on the first frame (after this one) on which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
    std::function<bool()> Predicate;
};

// Resumes on the first frame (after this one) on which the predicate fails.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
    std::function<bool()> Predicate;
};

class RoutineRunner;

namespace detail {

enum class RoutineWaitKind : std::uint8_t { None, NextFrame, Scaled, Unscaled, Until, While, EndOfFrame };

struct RoutineWait {
    RoutineWaitKind Kind = RoutineWaitKind::None;
    double Seconds = 0;
    std::function<bool()> Predicate;
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a moved-from or default routine.
    bool IsValid() const { return static_cast<bool>(m_handle); }

private:
    friend class RoutineRunner;
    struct ChildAwaiter;
    struct WaitAwaiter;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release() { return std::exchange(m_handle, {}); }

    Handle m_handle;
};

// Awaiting a routine runs it inside the caller; the caller continues when it
// ends. A failure inside it surfaces at the co_await.
struct Routine::ChildAwaiter {
    Routine Child;
    bool await_ready() const noexcept { return !Child.m_handle; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
};

struct Routine::WaitAwaiter {
    detail::RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Exception = std::current_exception(); }

    WaitAwaiter await_transform(WaitForSeconds w) { return {{detail::RoutineWaitKind::Scaled, w.Seconds, {}}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
        return {{detail::RoutineWaitKind::Unscaled, w.Seconds, {}}};
    }
    WaitAwaiter await_transform(NextFrame) { return {{detail::RoutineWaitKind::NextFrame, 0, {}}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {{detail::RoutineWaitKind::EndOfFrame, 0, {}}}; }
    WaitAwaiter await_transform(WaitUntil w) {
        return {{detail::RoutineWaitKind::Until, 0, std::move(w.Predicate)}};
    }
    WaitAwaiter await_transform(WaitWhile w) {
        return {{detail::RoutineWaitKind::While, 0, std::move(w.Predicate)}};
    }
    ChildAwaiter await_transform(Routine&& child) noexcept { return ChildAwaiter{std::move(child)}; }

    // The outermost routine of a chain of awaited routines; it carries the
    // chain's wait and which frame of the chain to resume.
    promise_type* Root = this;
    Handle Leaf;
    std::coroutine_handle<> Continuation;
    std::exception_ptr Exception;
    detail::RoutineWait Wait;
};

}  // namespace engine

#include "engine/core/RoutineRunner.h"
