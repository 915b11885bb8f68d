/*
 * Links awaited routines into one chain whose outermost promise holds the current wait and the
 * leaf, the frame to resume next.
 */
#include "engine/core/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& child = Child.m_handle.promise();
    // If A awaits B and B awaits C, C copies B's Root, which is A, so A's Leaf becomes C.
    child.Root = parent.promise().Root;
    child.Continuation = parent;
    child.Root->Leaf = Child.m_handle;
    return Child.m_handle;
}

void Routine::ChildAwaiter::await_resume() {
    if (Child.m_handle && Child.m_handle.promise().Exception) std::rethrow_exception(Child.m_handle.promise().Exception);
}

void Routine::WaitAwaiter::await_suspend(Handle self) noexcept {
    promise_type* root = self.promise().Root;
    root->Wait = std::move(Wait);
    // After a child ends, Leaf still names its finished frame until the caller's next await
    // replaces it.
    root->Leaf = self;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    // An awaited routine hands control straight back to its caller; the
    // outermost one returns to the runner, which sees it done.
    if (std::coroutine_handle<> next = self.promise().Continuation) return next;
    return std::noop_coroutine();
}

}  // namespace engine
