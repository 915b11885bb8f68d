#pragma once
// Textures keep a handle to the renderer they were uploaded to, and that
// renderer dies with its App. Shared UI textures (the white texture, text,
// code-made art) therefore belong to one App: when a new App starts, the old
// ones are retired - kept alive and never touched again, so nothing frees a
// handle the dead renderer already freed.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine::ui {

class UiRuntime {
public:
    // Changes whenever a new App is running; 0 when none is.
    static uint64_t Generation();
    // Keeps obj alive for the rest of the process.
    static void Retire(std::shared_ptr<void> obj);
    // Runs fn whenever a new App is first seen (art registration, caches).
    static void OnNewApp(std::function<void()> fn);
};

}  // namespace engine::ui
