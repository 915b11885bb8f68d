#pragma once
// The two screens the engine can draw to: a real window (GPU renderer, or
// SDL's software renderer when no GPU one opens) and an offscreen surface for
// headless runs and tests. Both draw through the same Renderer calls, so a
// headless screenshot shows what the window shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class ScreenPlatform : public Platform {
public:
    Renderer* renderer() const { return m_renderer.get(); }
    bool SaveScreenshot(const std::string& path);
    void Render() override;
    // Headless runs need a picture only when they take a screenshot; drawing
    // can be switched off in between to save the time.
    void SetRenderEnabled(bool enabled) { m_renderEnabled = enabled; }
    bool renderEnabled() const { return m_renderEnabled; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

protected:
    // Where a screen makes its renderer only when it first draws.
    virtual void MakeRenderer() {}
    void DestroyRenderer();
    std::unique_ptr<Renderer> m_renderer;
    int m_width = 0, m_height = 0;
    bool m_renderEnabled = true;
    // A frame was drawn that the screen does not show yet.
    bool m_framePending = false;
};

class HeadlessPlatform : public ScreenPlatform {
public:
    HeadlessPlatform(int width, int height);
    ~HeadlessPlatform() override;
    void Resize(int width, int height);

private:
    // The surface (megabytes to clear) waits for the first frame drawn: a
    // run that draws only its screenshot, or nothing, does not pay for it
    // at start-up.
    void MakeRenderer() override;
    SDL_Surface* m_surface = nullptr;
    bool m_makeFailed = false;
};

class WindowPlatform : public ScreenPlatform {
public:
    // Null when no window can be opened (no display).
    static std::unique_ptr<WindowPlatform> Open(const std::string& title, int width, int height);
    ~WindowPlatform() override;
    void PollEvents() override;
    void EndFrame() override;
    float refreshRate() const override { return m_refreshRate; }
    bool usesGpu() const { return m_gpu; }

private:
    WindowPlatform() = default;
    SDL_Window* m_window = nullptr;
    float m_refreshRate = 60;
    bool m_gpu = false;
    double m_lastPresent = 0;
    // SDL finger id held by each game finger number (index + 1); empty once lifted.
    std::vector<std::optional<std::int64_t>> m_fingers;
    std::optional<bool> m_sleepAllowed;  // as last handed to SDL
};

}  // namespace engine
