#pragma once
// Touches, mouse, keys and text as the game reads them each frame. Positions
// are in screen pixels with y up. The mouse is finger 0; real touch fingers
// get ids from 1. Platforms and tests feed events through the Feed* calls;
// they take effect at the start of the next frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Return, Backspace, Space, Left, Right, Up, Down, Tab, Delete, F1, F2 };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Event feed (platform layer and tests).
    static void FeedPointerDown(int fingerId, Vector2 position);
    static void FeedPointerMove(int fingerId, Vector2 position);
    static void FeedPointerUp(int fingerId, Vector2 position);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    static void FeedText(const std::string& utf8);

    // Applies the events fed since the last frame; called once per frame.
    static void ProcessFrame();
    static void Reset();
};

}  // namespace engine
