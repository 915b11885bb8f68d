#pragma once
// --input-script FILE: a player's presses written down, so an offscreen run
// can go through the screens the autoplay driver does not (a popup's
// button, the search field, a tab). One step per line, run in order:
//
//   wait SECONDS          let SECONDS of the run's clock pass
//   waitfor PATH [SECS]   until an object PATH is shown (default 10 s)
//   gone PATH [SECS]      until no object PATH is shown (default 10 s)
//   scene NAME [SECS]     until NAME is the active scene (default 30 s)
//   tap PATH [SECS]       press and release the middle of PATH, once it is
//                         shown, still for a frame and, if it is a control,
//                         interactable (default 10 s)
//   tapat X Y             press and release at screenshot pixel X Y
//                         (from the top-left corner)
//   type TEXT             the rest of the line, as typed text
//   key NAME              Return, Escape, Backspace, Space, Tab, Delete,
//                         Left, Right, Up, Down
//   screenshot FILE       write this frame as PNG
//   quit                  end the run (exit code 0)
//
// PATH is an object's name, optionally with the names of its parents
// before it ("UI_PopUp_Continue/ButtonAds"), matched from the object up.
// Blank lines and lines starting with # are skipped. A step that cannot be
// done in time fails the run: the line is named and the exit code is 5.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ScreenPlatform;
}

namespace tessiro::app {

class InputScript {
public:
    static constexpr int EXIT_FAILED = 5;

    enum class Kind { Wait, WaitFor, Gone, Scene, Tap, TapAt, Type, Key, Screenshot, Quit };
    struct Step {
        Kind kind = Kind::Wait;
        std::string text;  // path, scene, text, key or file
        float seconds = 0;  // wait length or time limit
        engine::Vector2 at;
        int line = 0;
    };

    // Reads FILE; a line that is not a step gives nullopt and a message
    // naming it.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name, std::string& error);

    // Before each frame: feeds the input of the step in progress.
    // `seconds` is the unscaled time the last frame took.
    void BeforeFrame(float seconds);
    // After each frame: writes a screenshot the current step asks for.
    void AfterFrame(engine::ScreenPlatform& screen);

    bool finished() const { return m_next >= m_steps.size() && !m_releasePending; }
    bool failed() const { return !m_failure.empty(); }
    bool quitRequested() const { return m_quit; }
    const std::string& failure() const { return m_failure; }

    // The shown object PATH names, or null. Shown: active in the hierarchy,
    // and with a rectangle, one that has an area on screen.
    static engine::GameObject* FindShown(const std::string& path);

private:
    void Fail(const Step& step, const std::string& why);
    void Advance();

    std::string m_name;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    float m_elapsed = 0;  // in the current step
    bool m_releasePending = false;
    engine::Vector2 m_releaseAt;
    engine::Vector2 m_lastCentre{-1, -1};
    bool m_screenshotDue = false;
    bool m_quit = false;
    std::string m_failure;
};

}  // namespace tessiro::app
