/*
 * Loads image files as textures, wraps textures in sprites and writes them back as PNG, passing
 * null on when a loading step fails.
 */
#include "framework/core/TextureUtility.h"

#include <filesystem>
#include <system_error>

#include "engine/render/Texture.h"

namespace Quofen {

std::shared_ptr<engine::Texture> TextureUtility::LoadTexture(const std::string& filePath) {
    std::error_code error;
    // With an error_code, a failed file query yields false instead of throwing; directories are
    // turned away here as well.
    if (!std::filesystem::is_regular_file(filePath, error)) return nullptr;
    return engine::Texture::FromFile(filePath);
}

std::shared_ptr<engine::Sprite> TextureUtility::LoadNewSprite(const std::string& filePath, float PixelsPerUnit,
                                                              SpriteMeshType spriteType) {
    auto texture = LoadTexture(filePath);
    if (!texture) return nullptr;
    return ConvertTextureToSprite(std::move(texture), PixelsPerUnit, spriteType);
}

std::shared_ptr<engine::Sprite> TextureUtility::ConvertTextureToSprite(std::shared_ptr<engine::Texture> texture,
                                                                       float PixelsPerUnit, SpriteMeshType) {
    // Callers can come here directly, without the null check in LoadNewSprite.
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Whole(std::move(texture), PixelsPerUnit);
    // Replaces the pivot that Whole set, so loaded and converted sprites share the same origin.
    sprite->pivotX = 0;
    sprite->pivotY = 0;
    return sprite;
}

bool TextureUtility::SaveTexture(const engine::Texture& tex, const std::string& filePath) {
    return tex.SavePng(filePath);
}

}  // namespace Quofen
