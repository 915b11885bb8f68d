// The window's event feed, on SDL's display-less video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenPlatforms.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Puts a made-up finger event into SDL's queue. Input sees it only after PollEvents has read the
// queue and the harness has stepped. x and y are fractions of the window, with y growing downwards
// as SDL has it.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Keeps the order of Input::touches(), so a comparison checks the order as well as the numbers.
std::vector<int> FingerIds() {
    std::vector<int> ids;
    for (const Touch& t : Input::touches()) ids.push_back(t.fingerId);
    return ids;
}

}  // namespace

TEST(WindowInput, TouchFingersAreNumberedFromOneAndNumbersComeBackWhenLifted) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::testing::Harness h{{.render = false}};
    auto window = WindowPlatform::Open("test", 100, 200);
    ASSERT_TRUE(window) << SDL_GetError();

    // SDL gives each new touch a fresh id; the game reuses lifted numbers.
    for (SDL_FingerID sdlId : {1001, 1002, 1003}) {
        PushFinger(SDL_FINGERDOWN, sdlId, 0.5f, 0.25f);
        window->PollEvents();
        h.Step();
        ASSERT_EQ(FingerIds(), std::vector<int>{1}) << sdlId;
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        // 0.5 of 100 is 50; 0.25 of 200 is 50 below the top edge, which is 150 from the bottom.
        EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 150));  // y up
        PushFinger(SDL_FINGERUP, sdlId, 0.5f, 0.25f);
        window->PollEvents();
        h.Step();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        // A lifted finger is reported as Ended for one frame and leaves the list on the next step.
        h.Step();
        EXPECT_EQ(Input::touchCount(), 0);
    }

    // Two fingers held at once get two numbers; lifting the first frees 1 for the next.
    PushFinger(SDL_FINGERDOWN, 2001, 0.1f, 0.1f);
    PushFinger(SDL_FINGERDOWN, 2002, 0.2f, 0.2f);
    window->PollEvents();
    h.Step();
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2}));
    PushFinger(SDL_FINGERUP, 2001, 0.1f, 0.1f);
    // The lift and the new press arrive in one poll. The check comes two steps later, when the
    // ended touch has left the list.
    PushFinger(SDL_FINGERDOWN, 2003, 0.3f, 0.3f);
    window->PollEvents();
    h.Step();
    h.Step();
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2}));
    // The first touch is now finger 2003, which shows that it took over number 1: 0.3 of 100 is
    // 30, and 200 less 0.3 of 200 is 140.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 30, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 140, 1e-3);
}

TEST(WindowInput, TheScreenSleepsOnlyWhenTheGameAllowsIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::testing::Harness h{{.render = false}};
    auto window = WindowPlatform::Open("test", 100, 200);
    ASSERT_TRUE(window) << SDL_GetError();
    // The setting is static, so it is put back at the end for the tests that follow.
    const int before = Screen::sleepTimeout;
    Screen::sleepTimeout = -2;  // the system's own setting
    // EndFrame passes the setting on to SDL, so each change needs one before the check.
    window->EndFrame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Screen::sleepTimeout = Screen::NeverSleep;
    window->EndFrame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::sleepTimeout = before;
}
