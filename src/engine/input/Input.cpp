/*
 * Collects input events in a queue and turns them into a per-frame snapshot that the query methods
 * read. The Feed calls just append; ProcessFrame first ages the fingers and clears last frame's
 * one-frame flags, then applies the queue in order, and finally rebuilds the touch list. Between
 * two calls of ProcessFrame the answers therefore stay the same, unless Reset clears them. Finger
 * 0 feeds both the touch list and the mouse state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, KeyDown, KeyUp, Text };
struct Event {
    EventKind kind;
    int finger = 0;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
};

// previous is the position at the start of the frame, or where the finger went down if that was
// this frame; the reported delta is measured from it.
struct FingerState {
    Vector2 position;
    Vector2 previous;
    TouchPhase phase = TouchPhase::Began;
    bool upPending = false;  // released in the frame it went down: ends next frame
};

struct State {
    std::vector<Event> queue;
    std::map<int, FingerState> fingers;
    std::vector<Touch> touches;
    std::set<KeyCode> held, down, up;
    std::string text;
    bool mouseDown = false, mousePressed = false, mouseReleased = false;
    Vector2 mousePos;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// Queued events are dropped too, and whatever was held down vanishes without an Ended or a key-up.
void Input::Reset() { S() = State{}; }

void Input::FeedPointerDown(int f, Vector2 p) { S().queue.push_back({EventKind::Down, f, p}); }
void Input::FeedPointerMove(int f, Vector2 p) { S().queue.push_back({EventKind::Move, f, p}); }
void Input::FeedPointerUp(int f, Vector2 p) { S().queue.push_back({EventKind::Up, f, p}); }
void Input::FeedKeyDown(KeyCode k) { S().queue.push_back({EventKind::KeyDown, 0, {}, k}); }
void Input::FeedKeyUp(KeyCode k) { S().queue.push_back({EventKind::KeyUp, 0, {}, k}); }
void Input::FeedText(const std::string& t) { S().queue.push_back({EventKind::Text, 0, {}, KeyCode::None, t}); }

void Input::ProcessFrame() {
    State& s = S();
    // Fingers that ended last frame are gone; the others start this frame
    // as stationary unless an event says otherwise.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = s.fingers.erase(it);
            continue;
        }
        FingerState& f = it->second;
        f.previous = f.position;
        // A tap pressed and released within one frame shows Began in that frame and Ended in this
        // one, so readers see both phases.
        if (f.upPending) {
            f.phase = TouchPhase::Ended;
            f.upPending = false;
        } else {
            f.phase = TouchPhase::Stationary;
        }
        ++it;
    }
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.mousePressed = s.mouseReleased = false;

    auto queue = std::move(s.queue);
    // A moved-from vector has no guaranteed content, and events held back below are pushed into
    // this queue for the next frame.
    s.queue.clear();
    // A finger that is put down again while its last touch still has to
    // report its end (released this frame, or pressed and released within
    // it) starts its new touch next frame; its later events wait with it, in
    // order, so no Ended is ever lost to a quick re-tap.
    std::set<int> waiting;
    for (auto& e : queue) {
        const bool pointer = e.kind == EventKind::Down || e.kind == EventKind::Move || e.kind == EventKind::Up;
        // Once a Down has to wait, the finger's later moves and releases wait as well. For Down,
        // Up, Down, Up fed in one frame, frame 1 reports Began and frame 2 Ended; the second Down
        // is held back in both, so its touch begins in frame 3 and ends in frame 4.
        if (pointer && !waiting.count(e.finger) && e.kind == EventKind::Down) {
            auto it = s.fingers.find(e.finger);
            if (it != s.fingers.end() && (it->second.phase == TouchPhase::Ended || it->second.upPending))
                waiting.insert(e.finger);
        }
        if (pointer && waiting.count(e.finger)) {
            s.queue.push_back(std::move(e));
            continue;
        }
        switch (e.kind) {
            case EventKind::Down: {
                FingerState f;
                f.position = f.previous = e.pos;
                f.phase = TouchPhase::Began;
                s.fingers[e.finger] = f;
                if (e.finger == 0) {
                    s.mouseDown = true;
                    s.mousePressed = true;
                    s.mousePos = e.pos;
                }
                break;
            }
            case EventKind::Move: {
                // The mouse position follows even with no button down, when finger 0 has no entry
                // in the map.
                if (e.finger == 0) s.mousePos = e.pos;
                auto it = s.fingers.find(e.finger);
                if (it == s.fingers.end()) break;
                it->second.position = e.pos;
                // A finger that began this frame stays Began even if it also moved, so its start
                // is not hidden.
                if (it->second.phase == TouchPhase::Stationary) it->second.phase = TouchPhase::Moved;
                break;
            }
            case EventKind::Up: {
                if (e.finger == 0) {
                    s.mouseDown = false;
                    // For a click within one frame, pressed and released are both true at once and
                    // mouseDown is already false, although the matching touch ends a frame later.
                    s.mouseReleased = true;
                    s.mousePos = e.pos;
                }
                auto it = s.fingers.find(e.finger);
                if (it == s.fingers.end()) break;
                it->second.position = e.pos;
                if (it->second.phase == TouchPhase::Began) it->second.upPending = true;
                else it->second.phase = TouchPhase::Ended;
                break;
            }
            case EventKind::KeyDown:
                // A repeated key-down for a key already held does not count as a new press. A
                // press and release in one frame sets both down and up but leaves nothing held.
                if (!s.held.count(e.key)) s.down.insert(e.key);
                s.held.insert(e.key);
                break;
            case EventKind::KeyUp:
                s.held.erase(e.key);
                s.up.insert(e.key);
                break;
            case EventKind::Text:
                s.text += e.text;
                break;
        }
    }

    s.touches.clear();
    // The map keeps touches sorted by finger id, but an index can shift as fingers come and go, so
    // follow a touch by its fingerId.
    for (auto& [id, f] : s.fingers) s.touches.push_back({id, f.position, f.position - f.previous, f.phase});
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // A bad index gives a default Touch, which looks like finger 0 in phase Began; check
    // touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButton(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mousePressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseReleased; }
Vector2 Input::mousePosition() { return S().mousePos; }

bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
const std::string& Input::inputString() { return S().text; }

}  // namespace engine
