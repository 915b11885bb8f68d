/*
 * Turns y-up drawing calls into SDL calls, through one set of Draw helpers for both immediate and
 * recorded drawing. Inside a frame each call becomes a Command; EndFrame compares the list with
 * the last one drawn and, if it differs, replays it in order and keeps it for the next comparison.
 * Two pieces of state link the replayed commands: a clear still waiting to be drawn, and the map
 * of scaled copies aged by the frame number. A texture passed in during a frame must live until
 * EndFrame has returned.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Clamping comes first because a value outside 0 to 1 would wrap in the byte. Rounding is to
// nearest: 0.5 gives 127.5, stored as 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

namespace {
// Red sits in the lowest byte and alpha in the highest, the order Channel reads by index 0 to 3:
// (1, 0.5, 0, 1) packs to 0xFF0080FF. Commands compare these bytes, so a colour change too small
// to alter a byte causes no redraw.
uint32_t Pack(Color c) {
    return static_cast<uint32_t>(ToByte(c.r)) | static_cast<uint32_t>(ToByte(c.g)) << 8 |
           static_cast<uint32_t>(ToByte(c.b)) << 16 | static_cast<uint32_t>(ToByte(c.a)) << 24;
}
Uint8 Channel(uint32_t packed, int index) { return static_cast<Uint8>(packed >> (8 * index)); }
// The tint that changes no pixel, used below as the test for "nothing to tint".
constexpr uint32_t WHITE = 0xFFFFFFFFu;
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
}  // namespace

// The SDL renderer is borrowed, not owned: whoever made it destroys it, after this object. The
// value in m_alive means nothing; only its lifetime is watched.
Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_alive(std::make_shared<char>(0)) {
    SDL_RendererInfo info{};
    m_software = sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Must run while the SDL renderer still exists, since destroying that frees its textures too.
// Entries seen only once hold no texture.
Renderer::~Renderer() {
    for (auto& [key, scaled] : m_prepared)
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
}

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

// The texture pointer is left out on purpose: it is nulled once a frame is drawn, and an address
// can be reused. Serial and version stand for the texture and its content.
bool Renderer::Command::operator==(const Command& o) const {
    return op == o.op && flip == o.flip && hasClip == o.hasClip && color == o.color && serial == o.serial &&
           version == o.version && Same(src, o.src) && Same(dst, o.dst) && angle == o.angle;
}

void Renderer::Clear(Color c) {
    if (!m_recording) {
        // Drawing at once changes the target in a way the stored frame does not describe, so the
        // next recorded frame may not be skipped as equal.
        Invalidate();
        DrawClear(Pack(c));
        // DrawClear switched SDL's clip off; this puts the current one back.
        ApplyClip(m_clip);
        return;
    }
    Command command;
    command.op = Op::Clear;
    command.color = Pack(c);
    command.hasClip = m_clip.has_value();
    // A clear has no rectangle of its own, so dst carries the clip that Replay restores.
    if (m_clip) command.dst = *m_clip;
    m_frame.push_back(command);
}

void Renderer::DrawClear(uint32_t color) {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, Channel(color, 0), Channel(color, 1), Channel(color, 2), Channel(color, 3));
    SDL_RenderClear(m_sdl);
}

void Renderer::FlushPendingClear() {
    if (!m_pendingClear) return;
    const uint32_t color = *m_pendingClear;
    m_pendingClear.reset();
    // The clear covers the whole target whatever the clip; the clip the
    // frame had set by now is put back after it.
    SDL_Rect clip{};
    // Asked separately because the clip rectangle alone cannot tell "no clip" from an empty one.
    const bool clipped = SDL_RenderIsClipEnabled(m_sdl) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(m_sdl, &clip);
    DrawClear(color);
    if (clipped) SDL_RenderSetClipRect(m_sdl, &clip);
}

void Renderer::FillRect(const Rect& r, Color c) {
    // Invisible fills are not recorded, so they cannot make two frames differ.
    if (c.a <= 0) return;
    if (!m_recording) {
        Invalidate();
        DrawFill(r, Pack(c));
        return;
    }
    Command command;
    command.op = Op::Fill;
    command.color = Pack(c);
    command.dst = r;
    m_frame.push_back(command);
}

void Renderer::DrawFill(const Rect& r, uint32_t color) {
    // SDL wants the top edge measured downwards: on a 600 high target, y 100 with height 50 starts
    // at 600 - 150 = 450.
    SDL_FRect fr{r.x, static_cast<float>(height()) - (r.y + r.height), r.width, r.height};
    // An opaque fill replaces what is under it: blending it would cost the
    // same read and mix per pixel for the same result.
    SDL_SetRenderDrawBlendMode(m_sdl, Channel(color, 3) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_sdl, Channel(color, 0), Channel(color, 1), Channel(color, 2), Channel(color, 3));
    SDL_RenderFillRectF(m_sdl, &fr);
}

void Renderer::DrawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX,
                           bool flipY) {
    // Only zero sizes are dropped; a negative one goes on to DrawCopy, which mirrors the picture.
    if (tint.a <= 0 || dst.width == 0 || dst.height == 0) return;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (!m_recording) {
        Invalidate();
        DrawCopy(texture, src, dst, Pack(tint), angle, flip);
        return;
    }
    Command command;
    command.op = Op::Copy;
    command.color = Pack(tint);
    command.texture = &texture;
    command.serial = texture.serial();
    command.version = texture.version();
    command.src = src;
    command.dst = dst;
    command.angle = angle;
    command.flip = static_cast<uint8_t>(flip);
    m_frame.push_back(command);
}

void Renderer::DrawCopy(Texture& texture, const Rect& src, const Rect& dst, uint32_t color, float angle, int flip) {
    SDL_Texture* t = texture.Upload(*this);
    // A waiting clear is left as it is here, for the next draw or the end of the frame to settle.
    if (!t) return;
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
               static_cast<int>(src.height)};
    SDL_FRect d{dst.x, static_cast<float>(height()) - (dst.y + dst.height), dst.width, dst.height};
    // SDL's software renderer draws a copy at the whole-pixel size it
    // truncates the rectangle to.
    const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
    // A prepared copy holds neither turn nor flip, and is worth having only if there is a size
    // change or a tint to work out ahead.
    if (m_software && angle == 0 && flip == 0 && w > 0 && h > 0 && (w != s.w || h != s.h || color != WHITE)) {
        const int area[4] = {s.x, s.y, s.w, s.h};
        if (SDL_Texture* prepared = PreparedCopy(texture, t, area, w, h, color)) {
            t = prepared;
            // Scaling and tint are already in the prepared pixels, so the whole image is copied
            // and the tint becomes white; otherwise it would be applied twice.
            s = {0, 0, w, h};
            color = WHITE;
        }
    }
    // SDL keeps these on the texture, so every copy sets them, white included, to replace what the
    // last one left.
    SDL_SetTextureColorMod(t, Channel(color, 0), Channel(color, 1), Channel(color, 2));
    SDL_SetTextureAlphaMod(t, Channel(color, 3));
    // SDL gets a positive size: x 100 with width -40 becomes x 60 with width 40, flipped. Toggling
    // makes a negative width and flipX cancel out.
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
    if (m_pendingClear) {
        // The starting values are the cautious ones: if a query fails, the clear is still drawn.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 alpha = 0;
        SDL_GetTextureBlendMode(t, &blend);
        SDL_GetTextureAlphaMod(t, &alpha);
        const bool coversTarget = angle == 0 && d.x <= 0 && d.y <= 0 && d.x + d.w >= static_cast<float>(width()) &&
                                  d.y + d.h >= static_cast<float>(height()) && SDL_RenderIsClipEnabled(m_sdl) != SDL_TRUE;
        // The clear can be dropped only when this copy replaces every pixel: unturned, unclipped,
        // over the whole target, without blending and at full alpha. In any other case some of the
        // clear colour could show, so it is drawn first.
        if (coversTarget && blend == SDL_BLENDMODE_NONE && alpha == 255) m_pendingClear.reset();
        else FlushPendingClear();
    }
    // The plain copy is much cheaper in SDL's software renderer.
    if (angle == 0 && flip == 0) SDL_RenderCopyF(m_sdl, t, &s, &d);
    else SDL_RenderCopyExF(m_sdl, t, &s, &d, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::SetClip(std::optional<Rect> rect) {
    // Stored while recording too, because clip() and a recorded Clear read it before anything
    // reaches SDL.
    m_clip = rect;
    if (!m_recording) {
        ApplyClip(rect);
        return;
    }
    Command command;
    command.op = Op::Clip;
    command.hasClip = rect.has_value();
    if (rect) command.dst = *rect;
    m_frame.push_back(command);
}

void Renderer::ApplyClip(const std::optional<Rect>& rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    // The corner is rounded down and the size up: x 10.6 with width 20.2 becomes 10 and 21.
    SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(height() - rect->yMax())),
               static_cast<int>(std::ceil(rect->width)), static_cast<int>(std::ceil(rect->height))};
    // An empty clip hides everything and must stay a rectangle; null would turn clipping off.
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(m_sdl, &r);
}

void Renderer::Replay(const Command& c) {
    switch (c.op) {
        case Op::Clear:
            // A second clear before any draw simply overwrites the first. The clip is applied
            // right away, so FlushPendingClear finds it set.
            m_pendingClear = c.color;
            ApplyClip(c.hasClip ? std::optional<Rect>(c.dst) : std::nullopt);
            break;
        case Op::Fill:
            // Has to come before the fill, or the late clear would wipe it. A copy decides for
            // itself in DrawCopy.
            FlushPendingClear();
            DrawFill(c.dst, c.color);
            break;
        case Op::Copy: DrawCopy(*c.texture, c.src, c.dst, c.color, c.angle, c.flip); break;
        case Op::Clip: ApplyClip(c.hasClip ? std::optional<Rect>(c.dst) : std::nullopt); break;
    }
}

SDL_Texture* Renderer::PreparedCopy(Texture& texture, SDL_Texture* uploaded, const int src[4], int w, int h,
                                    uint32_t color) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // The scaling below reads the texture's pixels in main memory, so a texture without a surface
    // cannot be prepared.
    if (SDL_GetTextureScaleMode(uploaded, &mode) != 0 || !texture.surface()) return nullptr;
    // An untinted nearest scaling is done in the same pass as the blend:
    // nothing to keep.
    const bool stretch = w != src[2] || h != src[3];
    if (color == WHITE && mode == SDL_ScaleModeNearest) return nullptr;
    // New content has a new version and so a new entry; the old one ages out in
    // DropUnusedPreparedCopies.
    const PreparedKey key{texture.serial(), texture.version(), {src[0], src[1], src[2], src[3]}, w, h, color};
    auto [it, made] = m_prepared.try_emplace(key);
    Prepared& prepared = it->second;
    // Read before it is overwritten: the test below needs the frame of the previous request.
    const uint64_t previous = prepared.lastFrame;
    prepared.lastFrame = m_frameNumber;
    if (prepared.texture) return prepared.texture;
    // A size seen for the first time may be a size in motion: keeping it
    // would only add a copy.
    if (made || previous + 1 != m_frameNumber) return nullptr;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect area{src[0], src[1], src[2], src[3]};
    // -1 marks a failed allocation, so one test below covers both failures.
    const int stretched = !image ? -1
                          : stretch && mode != SDL_ScaleModeNearest ? SDL_SoftStretchLinear(texture.surface(), &area, image, nullptr)
                                                                 : SDL_SoftStretch(texture.surface(), &area, image, nullptr);
    if (image && stretched == 0) {
        // The tint as SDL's blend applies it: each channel times the tint's.
        if (color != WHITE)
            for (int y = 0; y < h; ++y) {
                auto* row = static_cast<uint8_t*>(image->pixels) + y * image->pitch;
                // Bytes run R, G, B, A, so x % 4 picks the channel: 200 under a tint of 128
                // becomes 100. Alpha is scaled too, so a see-through tint fails the opaque test
                // below.
                for (int x = 0; x < w * 4; ++x) row[x] = static_cast<uint8_t>(row[x] * Channel(color, x % 4) / 255);
            }
        // Art with no see-through pixel (a screen's background) is copied:
        // blending it would give the same pixels at several times the cost.
        bool opaque = true;
        for (int y = 0; y < h && opaque; ++y) {
            const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
            for (int x = 3; x < w * 4; x += 4)
                if (row[x] != 255) {
                    opaque = false;
                    break;
                }
        }
        // If this or an earlier step fails the texture stays null, the caller draws the uploaded
        // one, and a request in the next drawn frame tries again.
        prepared.texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (prepared.texture) {
            SDL_UpdateTexture(prepared.texture, nullptr, image->pixels, image->pitch);
            SDL_SetTextureBlendMode(prepared.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }
    if (image) SDL_FreeSurface(image);
    return prepared.texture;
}

void Renderer::DropUnusedPreparedCopies() {
    std::erase_if(m_prepared, [this](const auto& entry) {
        // Copies used in this frame or the one before stay: in frame 9, those last used in 8 or 9
        // are kept and one from 7 is destroyed.
        if (entry.second.lastFrame + 1 >= m_frameNumber) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void Renderer::BeginFrame() {
    m_frame.clear();
    m_recording = true;
}

bool Renderer::EndFrame() {
    m_recording = false;
    // Leaves before anything touches SDL, so the target keeps the last picture.
    if (m_drawnValid && m_frame == m_drawn) return false;
    // Frames are counted as drawn: a screen that stands still keeps its
    // scaled copies for when it changes.
    ++m_frameNumber;
    for (const Command& c : m_frame) Replay(c);
    // Catches a clear that no draw followed, as in a frame of nothing but background colour.
    FlushPendingClear();
    // Runs after the replay, which marks the copies this frame used.
    DropUnusedPreparedCopies();
    ApplyClip(m_clip);
    // Texture pointers are good for this frame only; what stays is compared
    // by serial and version.
    for (Command& c : m_frame) c.texture = nullptr;
    // Swapping keeps the storage of both lists, so steady frames need not allocate again.
    std::swap(m_frame, m_drawn);
    m_drawnValid = true;
    return true;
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
    // The surface borrows the pixels of px without copying them, so px must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string why;
    bool ok = ImageCodecs::WritePng(s, SDL_RWFromFile(path.c_str(), "wb"), true, &why);
    SDL_FreeSurface(s);
    if (!ok) Log::Error("Writing " + path + " failed: " + why);
    return ok;
}

}  // namespace engine
