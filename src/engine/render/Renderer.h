#pragma once
// Drawing calls over SDL's 2D renderer. Coordinates are screen pixels with y
// up, like input; the conversion to SDL's y-down happens here only.
//
// Between BeginFrame and EndFrame the calls are kept, not drawn: EndFrame
// draws them only when they differ from the last frame drawn (another call,
// rectangle, colour, texture or texture content), so an unchanged screen
// costs no drawing and the window nothing new to present. Invalidate says the
// screen lost what was drawn (exposed, resized): the next frame draws; so
// does any call outside a frame, which draws at once.
//
// SDL's software renderer scales a smoothed texture into a fresh scratch
// image on every copy before it blends it, and blends a tinted copy one slow
// pixel at a time. A copy drawn at the same size and tint in two frames
// running keeps a scaled, tinted image of its own instead (art stretched to
// the screen, text, icons), and each later frame is a plain blended copy.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    SDL_Renderer* sdl() const { return m_sdl; }
    // SDL's software renderer (offscreen, or a window without a GPU one).
    bool software() const { return m_software; }
    // Expires with the renderer; textures use it to tell whether the GPU
    // copies they hold are still theirs to free.
    std::weak_ptr<void> aliveToken() const { return m_alive; }
    int width() const;
    int height() const;

    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);
    // src in texture pixels (y down, as images are stored); dst on screen.
    void DrawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint = Color::white(),
                     float angleDegrees = 0, bool flipX = false, bool flipY = false);
    // Limits drawing to rect until cleared (nullopt).
    void SetClip(std::optional<Rect> rect);
    std::optional<Rect> clip() const { return m_clip; }

    void BeginFrame();
    // True when the frame was drawn, false when it was the same as the last.
    bool EndFrame();
    void Invalidate() { m_drawnValid = false; }

    // The frame drawn so far, RGBA8, rows top to bottom.
    bool ReadPixels(std::vector<uint32_t>& out, int& width, int& height) const;
    bool SavePng(const std::string& path) const;

private:
    enum class Op : uint8_t { Clear, Fill, Copy, Clip };
    struct Command {
        Op op = Op::Clear;
        uint8_t flip = 0;
        bool hasClip = false;
        uint32_t color = 0;  // packed RGBA bytes
        Texture* texture = nullptr;  // valid within the frame only
        uint64_t serial = 0, version = 0;
        Rect src, dst;
        float angle = 0;
        bool operator==(const Command& o) const;
    };
    void Replay(const Command& c);
    void DrawClear(uint32_t color);
    // A replayed clear waits for the frame's first draw: when that draw is an
    // opaque copy over the whole target (a screen's background), clearing
    // first would only write every pixel twice.
    void FlushPendingClear();
    void DrawFill(const Rect& rect, uint32_t color);
    void DrawCopy(Texture& texture, const Rect& src, const Rect& dst, uint32_t color, float angle, int flip);
    void ApplyClip(const std::optional<Rect>& rect);
    // The texture's src scaled to w x h and tinted by color, once the same
    // copy was asked for in the frame before; null until then.
    SDL_Texture* PreparedCopy(Texture& texture, SDL_Texture* uploaded, const int src[4], int w, int h, uint32_t color);
    void DropUnusedPreparedCopies();

    struct PreparedKey {
        uint64_t serial, version;
        int src[4], w, h;
        uint32_t color;
        auto operator<=>(const PreparedKey&) const = default;
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    std::map<PreparedKey, Prepared> m_prepared;
    uint64_t m_frameNumber = 0;
    std::optional<uint32_t> m_pendingClear;

    SDL_Renderer* m_sdl;
    std::shared_ptr<char> m_alive;
    std::optional<Rect> m_clip;
    bool m_software = false;
    bool m_recording = false;
    bool m_drawnValid = false;
    std::vector<Command> m_frame;
    std::vector<Command> m_drawn;
};

}  // namespace engine
