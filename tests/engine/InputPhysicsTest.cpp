/*
 * Drives the engine headlessly and checks touch and key input, camera coordinate conversion and 2D
 * linecasts. The input tests queue events first and then call Step, because the state they read
 * through Input is the state of the frame just stepped. The camera and physics tests place objects
 * and query them directly, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

using namespace engine;

TEST(Input, TouchPhasesFollowEventsFrameByFrame) {
    engine::testing::Harness h{{.render = false}};
    h.TouchDown(0, {10, 10});
    h.TouchDown(1, {50, 50});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    h.TouchMove(1, {60, 50});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 0));
    h.TouchUp(0, {10, 10});
    // The lifted finger is still reported for this one frame, as Ended, and leaves the list on the
    // next. Finger 1 then moves down to index 0, so GetTouch takes a list index and not a finger
    // id.
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(Input, ATapWithinOneFrameIsStillSeenAsBeganThenEnded) {
    engine::testing::Harness h{{.render = false}};
    h.TouchDown(0, {1, 1});
    h.TouchUp(0, {1, 1});
    // Both events arrive before this step, yet the frame shows just the press; the release waits
    // for the next one.
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, BackKeyIsDownForOneFrame) {
    engine::testing::Harness h{{.render = false}};
    Input::FeedKeyDown(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // No key-up was fed, so the key still counts as held.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    engine::testing::Harness h{{.width = 540, .height = 960, .render = false}};
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    // Half the visible height in world units. With the camera at y 2, the view spans y -7.6 to
    // 11.6.
    cam->orthographicSize = 9.6f;
    cam->transform()->localPosition = {0, 2, -10};
    Vector3 w = cam->ScreenToWorldPoint({270, 480, 0});
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    Vector3 s = cam->WorldToScreenPoint({1, 3, 0});
    EXPECT_NEAR(s.x, 270 + 50, 1e-3);  // 960 px / 19.2 units = 50 px per unit
    EXPECT_NEAR(s.y, 480 + 50, 1e-3);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 2, 0}).x, 0.5f, 1e-5);
}

TEST(Physics2D, LinecastHitsTheNearestActiveColliderInTheMask) {
    engine::testing::Harness h{{.render = false}};
    auto make = [](const char* name, float y, int layer) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = {0, y, 0};
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = {2, 1};
        return go;
    };
    auto* near = make("near", 2, 8);
    make("far", 5, 8);
    make("otherLayer", 1, 3);
    // Boxes are 1 unit tall, so near spans y 1.5 to 2.5 and is entered at 1.5. The layer 3 box
    // starts at 0.5 and would be hit first without the mask.
    auto hit = Physics2D::Linecast({0, 0}, {0, 10}, 1 << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5);
    near->SetActive(false);
    hit = Physics2D::Linecast({0, 0}, {0, 10}, 1 << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
    // The boxes reach only from x -1 to 1, so a line at x 5 passes them.
    EXPECT_FALSE(Physics2D::Linecast({5, 0}, {5, 10}));
}

TEST(Physics2D, ColliderFollowsParentScale) {
    engine::testing::Harness h{{.render = false}};
    auto* parent = GameObject::Create("container");
    parent->transform()->localScale = {1, 2, 1};
    auto* tile = GameObject::Create("tile", parent->transform());
    tile->transform()->localPosition = {0, 3, 0};  // world y 6
    tile->AddComponent<BoxCollider2D>()->size = {1, 1};  // world height 2
    // The scaled box spans y 5 to 7. Unscaled it would start at 5.5 and this line would miss.
    EXPECT_TRUE(Physics2D::Linecast({0, 5.1f}, {0, 5.2f}));
    EXPECT_FALSE(Physics2D::Linecast({0, 4.8f}, {0, 4.9f}));
}
