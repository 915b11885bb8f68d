/*
 * Keeps an image as an SDL surface in memory and, once drawn, as a texture of one renderer. Plain
 * textures get a cleared surface at once, while painted ones hold a function that Realize runs at
 * the first access to the pixels. Writes set a dirty flag and raise the version; Upload copies the
 * surface over only when the flag is set or the renderer's copy had to be made anew.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different serials.
std::atomic<uint64_t> g_nextSerial{1};
thread_local int g_sketching = 0;
}  // namespace

Texture::SketchScope::SketchScope() { ++g_sketching; }
Texture::SketchScope::~SketchScope() { --g_sketching; }

namespace {
SDL_Surface* ClearSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) std::memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * height);
    return surface;
}
}  // namespace

// Whether this is a sketch is settled here and stays so after the SketchScope ends.
Texture::Texture(int width, int height) : Texture(width, height, Deferred{}) {
    m_surface = ClearSurface(m_width, m_height);
    m_sketch = g_sketching > 0;
}

// Sizes below 1 become 1, so a 0 x 20 request makes a 1 x 20 texture.
Texture::Texture(int width, int height, Deferred)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_serial(g_nextSerial++) {}

std::shared_ptr<Texture> Texture::Painted(int width, int height, std::function<void(Texture&)> paint) {
    // Uses new because make_shared cannot reach the private constructor.
    std::shared_ptr<Texture> tex(new Texture(width, height, Deferred{}));
    tex->m_paint = std::move(paint);
    return tex;
}

void Texture::RunPaint() const {
    // Taken first, so the painter's own reads of the pixels find them.
    auto paint = std::move(m_paint);
    // A moved-from std::function may still test true; clearing it stops Realize from starting the
    // painting again when the painter calls surface().
    m_paint = nullptr;
    m_surface = ClearSurface(m_width, m_height);
    if (!m_surface) return;
    auto* self = const_cast<Texture*>(this);
    // The pixels are what this texture always held: painting them late is
    // no change to anyone who saw its version before.
    const uint64_t version = m_version;
    const int sketching = g_sketching;
    // Textures the painter itself makes must be real ones, even if the first read happens inside a
    // SketchScope.
    g_sketching = 0;
    paint(*self);
    g_sketching = sketching;
    self->m_version = version;
    self->m_dirty = true;
}

Texture::~Texture() {
    ReleaseGpu();
    if (m_surface) SDL_FreeSurface(m_surface);
}

void Texture::ReleaseGpu() {
    if (m_gpu && !m_gpuOwnerAlive.expired()) SDL_DestroyTexture(m_gpu);
    // Cleared whether or not the copy was destroyed, so the next Upload starts afresh.
    m_gpu = nullptr;
    m_gpuOwner = nullptr;
    m_gpuOwnerAlive.reset();
}

namespace {
// Takes ownership of a decoded image and copies it into a new RGBA texture.
std::shared_ptr<Texture> FromDecoded(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_Surface* dst = tex->surface();
    // Goes row by row because the two surfaces may pad their rows differently.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch,
                    static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    tex->MarkDirty();
    return tex;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? FromDecoded(ImageCodecs::Decode(rw)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    auto tex = FromDecoded(ImageCodecs::Decode(SDL_RWFromFile(path.c_str(), "rb")));
    if (tex) tex->name = path;
    return tex;
}

uint32_t* Texture::pixels() {
    Realize();
    return static_cast<uint32_t*>(m_surface->pixels);
}
const uint32_t* Texture::pixels() const {
    Realize();
    return static_cast<const uint32_t*>(m_surface->pixels);
}

void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Tested before Realize, so an ignored write does not set off the painting.
    if (m_sketch || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Realize();
    // With a pitch of 256, pixel (3, 2) starts at byte 2 * 256 + 3 * 4 = 524.
    uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    MarkDirty();
}

bool Texture::SavePng(const std::string& path) const {
    return ImageCodecs::WritePng(surface(), SDL_RWFromFile(path.c_str(), "wb"), true, nullptr);
}

bool Texture::EncodePng(std::vector<uint8_t>& out) const {
    Realize();
    // SDL_image writes PNGs to a stream; a temporary memory stream keeps it simple.
    std::vector<uint8_t> buffer(static_cast<size_t>(m_width) * m_height * 4 + 4096);
    // This stream cannot grow, so the PNG has to fit the raw pixel size plus 4096 bytes: 20480 for
    // a 64 x 64 image.
    SDL_RWops* mem = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!mem) return false;
    if (!ImageCodecs::WritePng(m_surface, mem, false, nullptr)) {
        SDL_RWclose(mem);
        return false;
    }
    // The write position gives the PNG's length, and must be read before the stream closes. `out`
    // is replaced only on success.
    Sint64 size = SDL_RWtell(mem);
    SDL_RWclose(mem);
    if (size <= 0) return false;
    buffer.resize(static_cast<size_t>(size));
    out = std::move(buffer);
    return true;
}

SDL_Texture* Texture::Upload(Renderer& target) {
    Realize();
    if (!m_surface) return nullptr;
    SDL_Renderer* renderer = target.sdl();
    // Comparing pointers is not enough, since a new renderer can get the address of a destroyed
    // one; the expired token tells them apart.
    if (m_gpu && (m_gpuOwner != renderer || m_gpuOwnerAlive.expired())) ReleaseGpu();
    if (!m_gpu) {
        // SDL reads this hint when it creates a texture, so changing linearFilter later does not
        // affect a copy that already exists.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, linearFilter ? "linear" : "nearest");
        m_gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
        if (!m_gpu) {
            Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
        m_gpuOwner = renderer;
        m_gpuOwnerAlive = target.aliveToken();
        // The new texture has no pixels yet, and an upload to an earlier renderer may have cleared
        // the flag.
        m_dirty = true;
    }
    if (m_dirty) {
        SDL_UpdateTexture(m_gpu, nullptr, m_surface->pixels, m_surface->pitch);
        m_dirty = false;
    }
    return m_gpu;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->width = static_cast<float>(texture->width());
    s->height = static_cast<float>(texture->height());
    s->name = texture->name;
    // Moved only after the size and name have been read through it.
    s->texture = std::move(texture);
    s->pixelsPerUnit = ppu;
    return s;
}

}  // namespace engine
