#pragma once
// The screen and the application as the game reads them (size, safe area,
// frame rate, sleep, version).
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the screen; 160 (one pixel per density-independent
    // unit) until a platform or a test sets the phone's own.
    static float dpi();
    static void SetDpi(float dpi);
    // The area not covered by notches and rounded corners, in pixels (y up).
    static Rect safeArea();
    static void SetSafeAreaInsets(float left, float right, float top, float bottom);
    static float refreshRate();
    static constexpr int NeverSleep = -1;
    static int sleepTimeout;
};

class Application {
public:
    static int targetFrameRate;  // -1: as fast as the platform presents
    static int vSyncCount;
    static std::string version();
    static std::string identifier();
    static void SetBuildInfo(std::string version, std::string identifier);
    static void Quit();
    static bool isFocused();
};

}  // namespace engine
