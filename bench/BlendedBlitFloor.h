#pragma once
// The floor a drawn UI frame is held against: one full-screen translucent
// texture blended over a software frame of the same size, and presented.
#include <SDL.h>

class BlendedBlitFloor {
public:
    BlendedBlitFloor(int width, int height) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 120, 60, 160));
        m_texture = SDL_CreateTextureFromSurface(m_renderer, image);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(image);
    }
    ~BlendedBlitFloor() {
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    BlendedBlitFloor(const BlendedBlitFloor&) = delete;
    BlendedBlitFloor& operator=(const BlendedBlitFloor&) = delete;

    void Frame() {
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};
