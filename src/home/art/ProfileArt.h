#pragma once
// The player's looks drawn in code in the shared look: avatars (coloured
// circles with an animal face), frames (rings and ornaments around them)
// and country flags. A picture follows the item's id, not its place in the
// catalogue, so a look never changes when the catalogue grows.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Quofen::Tessiro::Art {

class ProfileArt {
public:
    // Ids without a look of their own reuse one (id modulo the looks).
    static std::shared_ptr<engine::Sprite> Avatar(int32_t id, bool locked);
    static std::shared_ptr<engine::Sprite> Frame(int32_t id, bool locked);
    // `flagName` is the catalogue's name ("flag_us"); a flag without a
    // drawing is a plain grey badge.
    static std::shared_ptr<engine::Sprite> Flag(const std::string& flagName);
    static int AvatarLookCount();
    static int FrameLookCount();
};

}  // namespace Quofen::Tessiro::Art
