#pragma once
// Frame timing as the game reads it. Values are those of the frame being run.
namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
};

}  // namespace engine
