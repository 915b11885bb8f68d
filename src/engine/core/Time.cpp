/*
 * Forwards every call to the TimeState of the current App, looked up anew each time, so nothing is
 * cached here.
 */
#include "engine/core/Time.h"

#include "engine/core/App.h"

namespace engine {
namespace {
TimeState& T() { return App::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
// Narrowing to float costs precision as time grows: near 100000 s neighbouring floats are about
// 0.008 s apart.
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return T().frameCount; }

}  // namespace engine
