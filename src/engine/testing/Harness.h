#pragma once
// Runs the engine headless on a fixed-step clock for tests: step frames, run
// for a time or until a condition, inject touches, read the drawn frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace engine {
class HeadlessPlatform;
class PrefsStore;
}

namespace engine::testing {

class Harness {
public:
    struct Options {
        int width = 540;
        int height = 960;
        double step = 1.0 / 60.0;
        bool render = true;  // draw frames offscreen
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    App& app() { return *m_app; }
    FixedStepClock& clock() { return *m_clock; }

    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until pred holds; false when timeoutSeconds of game time pass first.
    bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds = 10);

    // Touches in screen pixels (y up); they take effect on the next frame.
    void TouchDown(int finger, Vector2 screen);
    void TouchMove(int finger, Vector2 screen);
    void TouchUp(int finger, Vector2 screen);
    void Tap(Vector2 screen, int finger = 0);
    // The same through the main camera, from world units.
    Vector2 WorldToScreen(Vector3 world) const;
    void TouchDownWorld(int finger, Vector3 world) { TouchDown(finger, WorldToScreen(world)); }
    void TouchUpWorld(int finger, Vector3 world) { TouchUp(finger, WorldToScreen(world)); }
    void PressKey(int keyCode);

    // The last drawn frame.
    bool ReadFrame(std::vector<uint32_t>& rgba, int& width, int& height) const;
    // RGBA of one pixel, (0,0) at the bottom-left like input.
    uint32_t PixelAt(int x, int y) const;
    bool SaveFrame(const std::string& path) const;
    HeadlessPlatform* platform() const { return m_platform; }

    // A fresh temporary folder removed with the harness.
    const std::string& tempDir();

private:
    std::shared_ptr<FixedStepClock> m_clock;
    std::unique_ptr<App> m_app;
    HeadlessPlatform* m_platform = nullptr;
    std::string m_tempDir;
    std::shared_ptr<PrefsStore> m_previousPrefs;
};

}  // namespace engine::testing
