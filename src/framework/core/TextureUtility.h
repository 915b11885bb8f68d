#pragma once
// Image files to textures and sprites, and back.
#include <memory>
#include <string>

namespace engine {
class Texture;
struct Sprite;
}  // namespace engine

namespace Quofen {

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class TextureUtility {
public:
    // None when the file is missing or its bytes are no PNG or JPEG.
    static std::shared_ptr<engine::Texture> LoadTexture(const std::string& filePath);
    // A sprite over the whole image, pivot at the lower-left corner.
    static std::shared_ptr<engine::Sprite> LoadNewSprite(const std::string& filePath, float PixelsPerUnit = 100.0f,
                                                         SpriteMeshType spriteType = SpriteMeshType::Tight);
    static std::shared_ptr<engine::Sprite> ConvertTextureToSprite(std::shared_ptr<engine::Texture> texture,
                                                                  float PixelsPerUnit = 100.0f,
                                                                  SpriteMeshType spriteType = SpriteMeshType::Tight);
    // Writes the texture as PNG; false when it cannot be written.
    static bool SaveTexture(const engine::Texture& tex, const std::string& filePath);
};

}  // namespace Quofen
