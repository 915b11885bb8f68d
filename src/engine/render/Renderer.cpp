#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    return w;
}
int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    return h;
}

void Renderer::Clear(Color c) {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(m_sdl);
    SetClip(m_clip);
}

void Renderer::FillRect(const Rect& r, Color c) {
    if (c.a <= 0) return;
    SDL_FRect fr{r.x, static_cast<float>(height()) - (r.y + r.height), r.width, r.height};
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRectF(m_sdl, &fr);
}

void Renderer::DrawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX,
                           bool flipY) {
    if (tint.a <= 0 || dst.width == 0 || dst.height == 0) return;
    SDL_Texture* t = texture.Upload(*this);
    if (!t) return;
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
               static_cast<int>(src.height)};
    SDL_FRect d{dst.x, static_cast<float>(height()) - (dst.y + dst.height), dst.width, dst.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (d.w < 0) {
        d.x += d.w;
        d.w = -d.w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (d.h < 0) {
        d.y += d.h;
        d.h = -d.h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    // The plain copy is much cheaper in SDL's software renderer.
    if (angle == 0 && flip == 0) SDL_RenderCopyF(m_sdl, t, &s, &d);
    else SDL_RenderCopyExF(m_sdl, t, &s, &d, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::SetClip(std::optional<Rect> rect) {
    m_clip = rect;
    if (!rect) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(height() - rect->yMax())),
               static_cast<int>(std::ceil(rect->width)), static_cast<int>(std::ceil(rect->height))};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(m_sdl, &r);
}

bool Renderer::ReadPixels(std::vector<uint32_t>& out, int& w, int& h) const {
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    out.assign(static_cast<size_t>(w) * h, 0);
    return SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) == 0;
}

bool Renderer::SavePng(const std::string& path) const {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        Log::Error(std::string("Reading the frame failed: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("Writing " + path + " failed: " + IMG_GetError());
    return ok;
}

}  // namespace engine
