#pragma once
// An RGBA image in memory, uploaded to the renderer on first use and again
// after its pixels change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Renderer;

class Texture {
public:
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG or JPEG bytes; null when they do not decode.
    static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // A texture whose pixels `paint` makes the first time anything reads or
    // draws them: art made for a screen costs nothing until it is drawn (an
    // offscreen run draws only its screenshot).
    static std::shared_ptr<Texture> Painted(int width, int height, std::function<void(Texture&)> paint);

    // While one lives (on this thread), textures made with the plain
    // constructor are sketches: painting code that sees sketch() true skips
    // its work, so running an art function tells the size of what it makes
    // without the cost of making it. A painted texture's own painting, run
    // meanwhile, is never a sketch.
    class SketchScope {
    public:
        SketchScope();
        ~SketchScope();
        SketchScope(const SketchScope&) = delete;
        SketchScope& operator=(const SketchScope&) = delete;
    };
    bool sketch() const { return m_sketch; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::string name;
    bool linearFilter = true;

    // RGBA8, rows top to bottom. Call MarkDirty after writing.
    uint32_t* pixels();
    const uint32_t* pixels() const;
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void MarkDirty() {
        m_dirty = true;
        ++m_version;
    }
    // Which texture this is (never reused by another) and how often its
    // pixels changed: a drawn frame is the same as the last one only if
    // every texture in it is the same one with the same pixels.
    uint64_t serial() const { return m_serial; }
    uint64_t version() const { return m_version; }
    bool EncodePng(std::vector<uint8_t>& out) const;
    bool SavePng(const std::string& path) const;

    // The GPU copy for this renderer, made or refreshed as needed.
    SDL_Texture* Upload(Renderer& renderer);
    SDL_Surface* surface() const {
        Realize();
        return m_surface;
    }

private:
    struct Deferred {};
    Texture(int width, int height, Deferred);
    // Makes the pixels of a painted texture that nothing has read yet.
    void Realize() const {
        if (m_paint) RunPaint();
    }
    void RunPaint() const;

    int m_width, m_height;
    mutable SDL_Surface* m_surface = nullptr;
    mutable std::function<void(Texture&)> m_paint;
    bool m_sketch = false;
    SDL_Texture* m_gpu = nullptr;
    SDL_Renderer* m_gpuOwner = nullptr;
    // A renderer frees its textures when it goes; then m_gpu is not ours.
    std::weak_ptr<void> m_gpuOwnerAlive;
    void ReleaseGpu();
    bool m_dirty = true;
    uint64_t m_serial;
    uint64_t m_version = 0;
};

// A region of a texture with a pivot and a scale from pixels to world units.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, width = 0, height = 0;  // pixel rect in the texture
    float pivotX = 0.5f, pivotY = 0.5f;         // normalised
    float pixelsPerUnit = 100;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // for sliced drawing
    std::string name;

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
};

}  // namespace engine
