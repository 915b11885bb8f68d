/*
 * Drives a whole App from a test, one fixed step at a time. The constructor swaps the process-wide
 * preferences and save store for in-memory ones, and the destructor puts the earlier preferences
 * back. Stepping, running for a time and waiting for a condition all come down to App::Tick; input
 * is fed between ticks, and frames are read back through the headless platform, which is set up
 * only when rendering is on.
 */
#include "engine/testing/Harness.h"

#include <filesystem>
#include <random>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenPlatforms.h"

namespace engine::testing {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    m_clock = std::make_shared<FixedStepClock>(options.step);
    App::Options o;
    o.clock = m_clock;
    o.width = options.width;
    o.height = options.height;
    m_app = std::make_unique<App>(o);
    // Each test starts with empty preferences that never touch the disk.
    m_previousPrefs = Prefs::Current();
    Prefs::Use(PrefsStore::InMemory());
    // And an encrypted store that lives in memory, with the build's password.
    std::vector<std::filesystem::path> roots(Resources::roots().begin(), Resources::roots().end());
    if (!SaveStore::ConfigureFromSettings(std::filesystem::temp_directory_path(), roots))
        SaveStore::Configure(std::filesystem::temp_directory_path(), roots, "harness");
    // Has to follow the configuring above: it moves the files into memory and leaves the password
    // and resource roots in place.
    SaveStore::UseMemory();
    if (options.render) {
        auto p = std::make_unique<HeadlessPlatform>(options.width, options.height);
        // The App takes ownership on the next line, so this raw pointer is good only while m_app
        // lives.
        m_platform = p.get();
        m_app->SetPlatform(std::move(p));
    }
}

Harness::~Harness() {
    // The App goes first, while the test's own preferences are still current, so its teardown does
    // not write to the restored ones.
    m_app.reset();
    Input::Reset();
    Prefs::Use(m_previousPrefs);
    if (!m_tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_app->Tick();
}

void Harness::RunFor(double seconds) {
    // Part frames round up: 0.51 s at 1/60 gives 30.6, so 31 frames. The 1e-9 keeps a quotient a
    // hair above 30 from costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / m_clock->step() - 1e-9));
    Step(frames);
}

bool Harness::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    double end = m_app->time().unscaledTime + timeoutSeconds;
    // The condition is tested before the first tick and again after the last one, so it wins over
    // the timeout when both fall on the same frame.
    while (!pred()) {
        if (m_app->time().unscaledTime >= end) return false;
        m_app->Tick();
    }
    return true;
}

void Harness::TouchDown(int f, Vector2 s) { Input::FeedPointerDown(f, s); }
void Harness::TouchMove(int f, Vector2 s) { Input::FeedPointerMove(f, s); }
void Harness::TouchUp(int f, Vector2 s) { Input::FeedPointerUp(f, s); }
void Harness::Tap(Vector2 s, int f) {
    TouchDown(f, s);
    Step();
    TouchUp(f, s);
    Step();
}
void Harness::PressKey(int keyCode) {
    Input::FeedKeyDown(static_cast<KeyCode>(keyCode));
    Step();
    Input::FeedKeyUp(static_cast<KeyCode>(keyCode));
}

Vector2 Harness::WorldToScreen(Vector3 world) const {
    Camera* cam = Camera::main();
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Harness::ReadFrame(std::vector<uint32_t>& rgba, int& w, int& h) const {
    return m_platform && m_platform->renderer() && m_platform->renderer()->ReadPixels(rgba, w, h);
}

uint32_t Harness::PixelAt(int x, int y) const {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!ReadFrame(px, w, h) || x < 0 || y < 0 || x >= w || y >= h) return 0;
    // Rows are stored top first while y counts from the bottom: with h = 960, y = 0 reads row 959.
    return px[static_cast<size_t>(h - 1 - y) * w + x];
}

bool Harness::SaveFrame(const std::string& path) const { return m_platform && m_platform->SaveScreenshot(path); }

const std::string& Harness::tempDir() {
    if (m_tempDir.empty()) {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() / ("tessiro-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        m_tempDir = dir.string();
    }
    return m_tempDir;
}

}  // namespace engine::testing
