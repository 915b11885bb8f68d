/*
 * Gives the engine a screen, either an offscreen surface or an SDL window, and connects the window
 * to input, focus and frame pacing. Both share Render, which makes a renderer if there is none,
 * records the frame and marks it pending if it was really drawn; the window's EndFrame presents a
 * pending frame and then waits out the frame time. PollEvents feeds input with y turned upwards
 * and invalidates the renderer when the picture may be lost. Teardown runs in one order: our
 * Renderer, SDL's renderer, then the surface or window it drew to.
 */
#include "engine/render/ScreenPlatforms.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Does nothing without a renderer, so Resize and the destructors call it unasked. The SDL handle
// is fetched first because resetting m_renderer removes the object that holds it.
void ScreenPlatform::DestroyRenderer() {
    if (!m_renderer) return;
    // The renderer's own textures go first, while SDL's renderer is alive.
    SDL_Renderer* sdl = m_renderer->sdl();
    m_renderer.reset();
    SDL_DestroyRenderer(sdl);
}

bool ScreenPlatform::SaveScreenshot(const std::string& path) {
    if (!m_renderer) MakeRenderer();
    if (!m_renderer) return false;
    // After a present a GPU window's back buffer holds no defined picture,
    // and an unchanged frame is not drawn again: the shot draws its own.
    if (!m_renderer->software()) {
        // Without this an unchanged frame would be skipped in EndFrame. The fresh frame is also
        // marked pending, so a window presents it at its next EndFrame.
        m_renderer->Invalidate();
        Render();
    }
    return m_renderer->SavePng(path);
}

void ScreenPlatform::Render() {
    if (!m_renderEnabled) return;
    if (!m_renderer) MakeRenderer();
    if (!m_renderer) return;
    m_renderer->BeginFrame();
    RenderSystem::DrawFrame(*m_renderer);
    // Only ever set here, never cleared, so an unchanged second Render before the present does not
    // lose the first one's picture.
    if (m_renderer->EndFrame()) m_framePending = true;
}

// Only notes the size; the surface and renderer are made when something is first drawn or saved.
HeadlessPlatform::HeadlessPlatform(int width, int height) { Resize(width, height); }

// The software renderer draws into the surface's memory, so the surface is freed last.
HeadlessPlatform::~HeadlessPlatform() {
    DestroyRenderer();
    if (m_surface) SDL_FreeSurface(m_surface);
}

void HeadlessPlatform::Resize(int width, int height) {
    DestroyRenderer();
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    // A failure may have been due to the old size, so the new one gets a fresh try.
    m_makeFailed = false;
    m_width = width;
    m_height = height;
}

void HeadlessPlatform::MakeRenderer() {
    if (m_makeFailed) return;  // said so the first time
    // A zero-sized screen (a minimised window) still gets a 1x1 surface so
    // drawing code never needs a special case.
    m_surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, m_width), std::max(1, m_height), 32, SDL_PIXELFORMAT_RGBA32);
    // If only the renderer fails, the surface stays in m_surface until Resize or the destructor
    // frees it.
    SDL_Renderer* r = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (!r) {
        Log::Error(std::string("Offscreen renderer failed: ") + SDL_GetError());
        m_makeFailed = true;
        return;
    }
    m_renderer = std::make_unique<Renderer>(r);
}

// Returns null when no window can be had, after undoing whatever was set up by then.
std::unique_ptr<WindowPlatform> WindowPlatform::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    // Stops SDL from making mouse events out of touches and touches out of the mouse; one press
    // would otherwise arrive as two pointers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!win) {
        Log::Warning(std::string("Window failed: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here on the destructor quits the subsystems, so the later failure path must not do it
    // as well.
    std::unique_ptr<WindowPlatform> p(new WindowPlatform());
    p->m_window = win;
    // A GPU renderer is tried first and SDL's software one only when that fails.
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    p->m_gpu = r != nullptr;
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Warning(std::string("Renderer failed: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        // The window is already destroyed; left set, the destructor would destroy it again.
        p->m_window = nullptr;
        return nullptr;
    }
    p->m_renderer = std::make_unique<Renderer>(r);
    // The renderer's size in pixels is used, as it can differ from the window size asked for on a
    // high-density display.
    SDL_GetRendererOutputSize(r, &p->m_width, &p->m_height);
    SDL_DisplayMode mode;
    // SDL reports 0 for an unknown rate; m_refreshRate then keeps the value it had.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0 && mode.refresh_rate > 0)
        p->m_refreshRate = static_cast<float>(mode.refresh_rate);
    Log::Info(std::string("Window open, ") + (p->m_gpu ? "GPU" : "software") + " renderer");
    return p;
}

WindowPlatform::~WindowPlatform() {
    DestroyRenderer();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
// Android's back button counts as Escape. Keys not listed become None, which PollEvents still
// passes on to Input.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        default: return KeyCode::None;
    }
}
}  // namespace

void WindowPlatform::PollEvents() {
    SDL_Event e;
    App& app = App::Current();
    // SDL touch finger ids are large numbers, often new for every touch; the
    // game sees 1, 2, 3..., a lifted finger's number going to the next touch
    // as on a phone.
    auto fingerIndex = [this](SDL_FingerID id) {
        // The list's size means "no free slot seen yet".
        size_t freeSlot = m_fingers.size();
        // The search goes on past a free slot because the finger may sit further along. With A and
        // B as 1 and 2, lifting A frees slot 0; B still gets 2, and a new finger C gets 1.
        for (size_t i = 0; i < m_fingers.size(); ++i) {
            if (m_fingers[i] && *m_fingers[i] == id) return static_cast<int>(i) + 1;
            if (!m_fingers[i] && freeSlot == m_fingers.size()) freeSlot = i;
        }
        if (freeSlot == m_fingers.size()) m_fingers.emplace_back();
        m_fingers[freeSlot] = id;
        // Counted from 1, as pointer 0 is the mouse.
        return static_cast<int>(freeSlot) + 1;
    };
    auto flipY = [this](float y) { return static_cast<float>(m_height) - y; };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL derives from a touch are left out here too, since the
                // finger events already report it.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerDown(0, {static_cast<float>(e.button.x), flipY(static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerUp(0, {static_cast<float>(e.button.x), flipY(static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerMove(0, {static_cast<float>(e.motion.x), flipY(static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
                // Finger positions run from 0 to 1 across the window: y 0.25 at a height of 800 is
                // 200 from the top, fed as 600 from the bottom.
                Input::FeedPointerDown(fingerIndex(e.tfinger.fingerId), {e.tfinger.x * m_width, flipY(e.tfinger.y * m_height)});
                break;
            case SDL_FINGERMOTION:
                Input::FeedPointerMove(fingerIndex(e.tfinger.fingerId), {e.tfinger.x * m_width, flipY(e.tfinger.y * m_height)});
                break;
            case SDL_FINGERUP: {
                int idx = fingerIndex(e.tfinger.fingerId);
                Input::FeedPointerUp(idx, {e.tfinger.x * m_width, flipY(e.tfinger.y * m_height)});
                // Freed only after the release is fed, which still needs the finger's number.
                m_fingers[static_cast<size_t>(idx) - 1].reset();
                break;
            }
            case SDL_KEYDOWN:
                // Repeats of a held key are dropped, so one press is one key-down.
                if (!e.key.repeat) Input::FeedKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: Input::FeedKeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.SetFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: app.SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        app.SetPaused(false);
                        m_renderer->Invalidate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Read before the remaining events are handled, because flipY and the
                        // finger positions depend on it.
                        SDL_GetRendererOutputSize(m_renderer->sdl(), &m_width, &m_height);
                        m_renderer->Invalidate();
                        break;
                    // The system may have drawn over the window: the next
                    // frame is drawn and presented even if nothing changed.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESIZED: m_renderer->Invalidate(); break;
                }
                break;
            // The graphics device lost its contents, so an unchanged frame has to be drawn again
            // as well.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: m_renderer->Invalidate(); break;
        }
    }
}

void WindowPlatform::EndFrame() {
    // A frame the same as the one on screen is not presented again.
    if (m_framePending) SDL_RenderPresent(m_renderer->sdl());
    m_framePending = false;
    // The game asks for the screen to stay awake through Screen::sleepTimeout.
    const bool allowSleep = Screen::sleepTimeout != Screen::NeverSleep;
    // SDL is told only when the wish changes, not on every frame.
    if (m_sleepAllowed != allowSleep) {
        if (allowSleep) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
        m_sleepAllowed = allowSleep;
    }
    // Pace to the target frame rate; the clock the game reads is separate.
    int target = Application::targetFrameRate > 0 ? Application::targetFrameRate : static_cast<int>(m_refreshRate);
    // At least 1, so a refresh rate below one cannot cause a division by zero.
    double frame = 1.0 / std::max(1, target);
    double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
    // With the last frame at 10.000 s, a target of 60 and now at 10.006, about 0.0107 s remain,
    // slept as 10 whole milliseconds.
    double wait = m_lastPresent + frame - now;
    // A late frame gives a negative wait and goes straight on; a wait of a second or more is not
    // slept at all.
    if (wait > 0 && wait < 1) SDL_Delay(static_cast<Uint32>(wait * 1000));
    // Read again so that the sleep counts. Measuring from the real time means a slow frame is not
    // made up for by rushing later ones.
    m_lastPresent = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
