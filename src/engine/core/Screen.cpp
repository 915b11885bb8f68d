/*
 * Answers what the game asks about the screen and application. Size, focus and refresh rate come
 * from the current App, while insets, dpi, version and identifier are process-wide values that the
 * setters here replace.
 */
#include "engine/core/Screen.h"

#include "engine/core/App.h"

namespace engine {
namespace {
float g_insets[4] = {0, 0, 0, 0};  // left, right, top, bottom
float g_dpi = 160;
std::string g_version = TESSIRO_VERSION;
std::string g_identifier = "com.quofen.tessiro";
}  // namespace

int Screen::sleepTimeout = -2;
int Application::targetFrameRate = -1;
int Application::vSyncCount = 1;

int Screen::width() { return App::Current().screenWidth(); }
int Screen::height() { return App::Current().screenHeight(); }
float Screen::dpi() { return g_dpi; }
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 160; }
float Screen::refreshRate() {
    App& app = App::Current();
    return app.platform() ? app.platform()->refreshRate() : 60;
}
Rect Screen::safeArea() {
    float w = static_cast<float>(width()), h = static_cast<float>(height());
    // y points up, so the area starts at the bottom inset: a 1080 x 2000 screen with top 100 and
    // bottom 40 gives {0, 40, 1080, 1860}.
    return {g_insets[0], g_insets[3], w - g_insets[0] - g_insets[1], h - g_insets[2] - g_insets[3]};
}
void Screen::SetSafeAreaInsets(float l, float r, float t, float b) {
    g_insets[0] = l;
    g_insets[1] = r;
    g_insets[2] = t;
    g_insets[3] = b;
}

std::string Application::version() { return g_version; }
std::string Application::identifier() { return g_identifier; }
void Application::SetBuildInfo(std::string v, std::string id) {
    g_version = std::move(v);
    g_identifier = std::move(id);
}
void Application::Quit() {
    // With no current App, quitting does nothing.
    if (App* app = App::TryCurrent()) app->Quit();
}
bool Application::isFocused() { return App::Current().isFocused(); }

}  // namespace engine
