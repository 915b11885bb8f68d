/*
 * Turns a text of scripted presses into a list of steps and plays them against the running game,
 * one step at a time. Parse checks the lines up front, so the frame code can rely on well-formed
 * steps. Each frame then goes through BeforeFrame, which feeds input or looks for objects, and
 * AfterFrame, which takes a picture if one is due; the two share the step index and the pending
 * flags. Both have to be called every frame, in that order, since a due screenshot holds the
 * script until AfterFrame has run.
 */
#include "app/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenPlatforms.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tessiro::app {
namespace {

constexpr float DEFAULT_LIMIT = 10;
constexpr float DEFAULT_SCENE_LIMIT = 30;
// The player's pointer: the autoplay driver presses tiles with fingers 1 up.
constexpr int FINGER = 0;

// Empty parts are dropped, so doubled spaces between words and doubled slashes in a path do no
// harm: "a//b" gives a and b, and a text of separators alone gives an empty list.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The whole word has to be a number: "3s" leaves ptr short of the end and is refused. The negated
// comparison turns away NaN as well as negative values, since NaN compares false with everything.
std::optional<float> Number(const std::string& word) {
    float value = 0;
    const auto* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end || !(value >= 0)) return std::nullopt;
    return value;
}

// Goes through a stream so that a limit of 10 reads "10 s"; std::to_string would print
// "10.000000".
std::string Seconds(float seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// Names are matched exactly, capitals included. Parse uses this to check a key line and
// BeforeFrame to get the code again.
std::optional<engine::KeyCode> KeyNamed(const std::string& name) {
    using engine::KeyCode;
    static const std::pair<const char*, KeyCode> keys[] = {
        {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace},
        {"Space", KeyCode::Space},   {"Tab", KeyCode::Tab},       {"Delete", KeyCode::Delete},
        {"Left", KeyCode::Left},     {"Right", KeyCode::Right},   {"Up", KeyCode::Up},
        {"Down", KeyCode::Down}};
    for (const auto& [keyName, code] : keys)
        if (name == keyName) return code;
    return std::nullopt;
}

// Whether `object` and its parents, read upwards, carry the names of `path`
// read backwards.
bool Matches(const engine::GameObject& object, const std::vector<std::string>& path) {
    const engine::Transform* at = object.transform();
    // The last name belongs to the object itself and each earlier one to the next parent up,
    // without gaps. "UI_PopUp_Continue/ButtonAds" fits a ButtonAds directly under
    // UI_PopUp_Continue, whatever lies above that. Running out of parents before names is a
    // mismatch.
    for (auto name = path.rbegin(); name != path.rend(); ++name) {
        if (!at || at->gameObject()->name != *name) return false;
        at = at->parent();
    }
    return true;
}

bool IsShown(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // Without a rectangle there is no area to measure, so being active is enough.
    if (!rect) return true;
    const engine::Rect r = rect->GetScreenRect();
    return r.width > 0 && r.height > 0;
}

// Searches depth first, a parent before its children and children in order, so the first match
// wins when several objects fit the path.
engine::GameObject* FindIn(engine::Transform* at, const std::vector<std::string>& path) {
    engine::GameObject* object = at->gameObject();
    // An inactive object hides everything below it, so the whole branch is skipped.
    if (!object->activeInHierarchy()) return nullptr;
    // An object that fits the path but has no area does not end the search: its children are still
    // tried.
    if (object->name == path.back() && Matches(*object, path) && IsShown(*object)) return object;
    for (int i = 0; i < at->childCount(); ++i)
        if (auto* found = FindIn(at->GetChild(i), path)) return found;
    return nullptr;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Binary mode leaves line ends as they are in the file; Parse strips the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Stops at the first bad line with `error` set; on success `error` is left untouched. A text
// without steps gives a valid script that is finished from the start.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    InputScript script;
    script.m_name = name;
    std::istringstream in(text);
    std::string raw;
    // Skipped lines are counted too, so the number in a message is the one an editor shows.
    for (int line = 1; std::getline(in, raw); ++line) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        const std::string body = raw.substr(first);
        // The verb ends at the first space. `rest` keeps the spacing of the line for `type`, while
        // `words` is the same text cut up for the other verbs: "tap Play 3" gives the verb tap and
        // the words Play and 3.
        const auto space = body.find(' ');
        const std::string verb = body.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : body.substr(space + 1);
        const auto words = Split(rest, ' ');
        auto bad = [&](const std::string& why) {
            error = name + " line " + std::to_string(line) + ": " + why + " (\"" + body + "\")";
            return std::nullopt;
        };
        Step step;
        step.line = line;
        // A path or name and an optional time limit.
        auto targetWithLimit = [&](Kind kind, float limit) -> bool {
            // A second word is read as the limit, so a target's name cannot contain a space. "tap
            // Play 3" replaces the default of 10 with 3.
            if (words.empty() || words.size() > 2) return false;
            step.kind = kind;
            step.text = words[0];
            step.seconds = limit;
            if (words.size() == 2) {
                auto seconds = Number(words[1]);
                if (!seconds) return false;
                step.seconds = *seconds;
            }
            return true;
        };
        if (verb == "wait") {
            auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
            if (!seconds) return bad("wait takes a number of seconds");
            step.kind = Kind::Wait;
            step.seconds = *seconds;
        } else if (verb == "waitfor" || verb == "gone" || verb == "tap") {
            const Kind kind = verb == "waitfor" ? Kind::WaitFor : verb == "gone" ? Kind::Gone : Kind::Tap;
            if (!targetWithLimit(kind, DEFAULT_LIMIT)) return bad(verb + " takes an object path and seconds");
        } else if (verb == "scene") {
            if (!targetWithLimit(Kind::Scene, DEFAULT_SCENE_LIMIT)) return bad("scene takes a name and seconds");
        } else if (verb == "tapat") {
            // The count is checked before the words are indexed, and Number keeps out negative
            // pixels.
            auto x = words.size() == 2 ? Number(words[0]) : std::nullopt;
            auto y = words.size() == 2 ? Number(words[1]) : std::nullopt;
            if (!x || !y) return bad("tapat takes two pixel numbers");
            step.kind = Kind::TapAt;
            step.at = {*x, *y};
        } else if (verb == "type") {
            if (rest.empty()) return bad("type takes text");
            step.kind = Kind::Type;
            step.text = rest;
        } else if (verb == "key") {
            // Unknown names are refused here so that BeforeFrame can dereference the same lookup
            // without a test.
            if (words.size() != 1 || !KeyNamed(words[0])) return bad("unknown key");
            step.kind = Kind::Key;
            step.text = words[0];
        } else if (verb == "screenshot") {
            if (words.size() != 1) return bad("screenshot takes a file");
            step.kind = Kind::Screenshot;
            step.text = words[0];
        } else if (verb == "quit") {
            if (!words.empty()) return bad("quit takes nothing");
            step.kind = Kind::Quit;
        } else {
            return bad("unknown step '" + verb + "'");
        }
        script.m_steps.push_back(std::move(step));
    }
    return script;
}

engine::GameObject* InputScript::FindShown(const std::string& path) {
    const auto names = Split(path, '/');
    if (names.empty()) return nullptr;
    // The active scene comes first, so its object wins over one with the same path in the
    // persistent scene.
    for (engine::Scene* scene : {engine::SceneManager::GetActiveScene(), engine::SceneManager::persistentScene()}) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* found = FindIn(root->transform(), names)) return found;
    }
    return nullptr;
}

// Moving the index past the end makes finished() true and stops the loop in BeforeFrame, so no
// later step runs after a failure.
void InputScript::Fail(const Step& step, const std::string& why) {
    m_failure = m_name + " line " + std::to_string(step.line) + ": " + why;
    m_next = m_steps.size();
}

// Clears what belongs to the step being left: its time, and the remembered centre, so that a
// following tap has to see its own target at rest.
void InputScript::Advance() {
    ++m_next;
    m_elapsed = 0;
    m_lastCentre = {-1, -1};
}

void InputScript::BeforeFrame(float seconds) {
    // A press made last frame is released now, so the control sees a click.
    if (m_releasePending) {
        // A press keeps its step current until this call, one frame later. Returning here leaves
        // the release a frame to itself; the next step starts with the following call.
        engine::Input::FeedPointerUp(FINGER, m_releaseAt);
        m_releasePending = false;
        Advance();
        return;
    }
    // Steps that are already satisfied run in the same frame; a step that
    // needs a frame of its own (a press, a wait, a picture) ends the loop.
    while (m_next < m_steps.size() && !m_quit && !m_screenshotDue) {
        const Step& step = m_steps[m_next];
        // The frame's time is charged to one step only; later steps reached in the same call start
        // at zero. With frames of 0.2 s, "wait 0.5" passes on the third call, at 0.6, and the
        // spare 0.1 is dropped.
        m_elapsed += seconds;
        seconds = 0;
        // Worked out before the step is tried but acted on only after it, so a target that turns
        // up in the very call that exceeds the limit still counts.
        const bool late = m_elapsed > step.seconds;
        switch (step.kind) {
            case Kind::Wait:
                if (m_elapsed < step.seconds) return;
                Advance();
                break;
            case Kind::WaitFor:
                if (FindShown(step.text)) {
                    Advance();
                    break;
                }
                if (late) Fail(step, step.text + " was not shown within " + Seconds(step.seconds));
                return;
            case Kind::Gone:
                if (!FindShown(step.text)) {
                    Advance();
                    break;
                }
                if (late) Fail(step, step.text + " was still shown after " + Seconds(step.seconds));
                return;
            case Kind::Scene: {
                const engine::Scene* scene = engine::SceneManager::GetActiveScene();
                if (scene && scene->name == step.text) {
                    Advance();
                    break;
                }
                if (late) Fail(step, "scene " + step.text + " was not reached within " + Seconds(step.seconds));
                return;
            }
            case Kind::Tap: {
                engine::GameObject* target = FindShown(step.text);
                auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
                auto* control = target ? target->GetComponent<engine::ui::Selectable>() : nullptr;
                const engine::Vector2 centre = rect ? rect->GetScreenRect().center() : engine::Vector2{-1, -1};
                // A sliding page or a popup still opening would take the
                // press somewhere else: it waits until the target is still.
                const bool ready = rect && (!control || control->IsInteractable()) && centre == m_lastCentre;
                // Stored on every try, even while the control is disabled, so stillness is
                // measured between neighbouring calls. Centres at 100, 104 and 104 lead to a press
                // on the third call; the second call is the earliest possible.
                m_lastCentre = centre;
                if (ready) {
                    engine::Input::FeedPointerDown(FINGER, centre);
                    m_releasePending = true;
                    m_releaseAt = centre;
                    return;
                }
                // A target that was found but kept moving, stayed disabled or has no rectangle
                // gets the first message; one missing on this last try gets the second.
                if (late)
                    Fail(step, target ? step.text + " never came to rest as a pressable control"
                                      : step.text + " was not shown within " + Seconds(step.seconds));
                return;
            }
            case Kind::TapAt: {
                // Screenshot pixels count from the top; input counts from the bottom.
                const engine::Vector2 at{step.at.x, static_cast<float>(engine::Screen::height()) - step.at.y};
                engine::Input::FeedPointerDown(FINGER, at);
                m_releasePending = true;
                m_releaseAt = at;
                return;
            }
            case Kind::Type:
                engine::Input::FeedText(step.text);
                Advance();
                return;
            case Kind::Key: {
                const auto key = *KeyNamed(step.text);
                // Down and up are fed together, unlike a pointer press, which is spread over two
                // frames.
                engine::Input::FeedKeyDown(key);
                engine::Input::FeedKeyUp(key);
                Advance();
                return;
            }
            case Kind::Screenshot:
                // The index stays on this step: AfterFrame reads the file name from it and moves
                // on once the picture is written.
                m_screenshotDue = true;
                return;
            case Kind::Quit:
                m_quit = true;
                Advance();
                return;
        }
    }
}

void InputScript::AfterFrame(engine::ScreenPlatform& screen) {
    if (!m_screenshotDue) return;
    m_screenshotDue = false;
    const Step& step = m_steps[m_next];
    // An offscreen run draws only the frames it keeps.
    const bool drawing = screen.renderEnabled();
    screen.SetRenderEnabled(true);
    screen.Render();
    const bool saved = screen.SaveScreenshot(step.text);
    // The earlier setting is put back before the result is looked at, so a failed save does not
    // leave an offscreen run drawing every frame.
    screen.SetRenderEnabled(drawing);
    if (!saved) {
        Fail(step, "the screenshot could not be written to " + step.text);
        return;
    }
    engine::Log::Info("Screenshot written to " + step.text);
    Advance();
}

}  // namespace tessiro::app
