#pragma once

#include <cstdint>
#include <memory>

namespace engine {
struct Sprite;
}

namespace Quofen::Brevani {

// Theme art drawn by code: anti-aliased rounded shapes and the band's cat.
class ThemeSprites {
public:
    // A filled rounded rectangle (radius in pixels; half the smaller side
    // gives a circle) in rgb at alpha.
    static std::shared_ptr<engine::Sprite> Rounded(int w, int h, float radius, std::uint32_t rgb, float alpha,
                                                   const char* name);
    // A rounded rectangle filled with `fill` inside a `border`-pixel ring of
    // `outline`.
    static std::shared_ptr<engine::Sprite> Outlined(int w, int h, float radius, float border, std::uint32_t fill,
                                                    std::uint32_t outline, const char* name);
    // A ring of `thickness` pixels inside a w x w square.
    static std::shared_ptr<engine::Sprite> Ring(int w, float thickness, std::uint32_t rgb, float alpha, const char* name);
    // An eighth note: an oval head, a stem and a flag.
    static std::shared_ptr<engine::Sprite> MusicNote(std::uint32_t rgb, const char* name);
    // A round cartoon cat face: head, ears, eyes and nose.
    static std::shared_ptr<engine::Sprite> Cat(std::uint32_t fur, std::uint32_t ear, std::uint32_t eye,
                                               const char* name);
    // A field of small dots on a transparent ground (seeded, so every run
    // draws the same sky).
    static std::shared_ptr<engine::Sprite> StarField(int w, int h, int count, std::uint32_t seed, const char* name);
};

} // namespace Quofen::Brevani
