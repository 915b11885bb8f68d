#pragma once
// Drawing calls over SDL's 2D renderer. Coordinates are screen pixels with y
// up, like input; the conversion to SDL's y-down happens here only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class Texture;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_alive(std::make_shared<char>(0)) {}
    SDL_Renderer* sdl() const { return m_sdl; }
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

    // The frame drawn so far, RGBA8, rows top to bottom.
    bool ReadPixels(std::vector<uint32_t>& out, int& width, int& height) const;
    bool SavePng(const std::string& path) const;

private:
    SDL_Renderer* m_sdl;
    std::shared_ptr<char> m_alive;
    std::optional<Rect> m_clip;
};

}  // namespace engine
