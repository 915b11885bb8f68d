/*
 * Builds an album picture's resource path by appending the decimal id to a fixed prefix, then
 * loads it as a sprite; id 7 asks for "Textures/SongAlbum/Icon/icon_7", with no zero padding and
 * no range check.
 */
#include "framework/config/GameDataFilePath.h"

#include <string>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace Quofen {

std::shared_ptr<engine::Sprite> GameDataFilePath::GetAlbumIcon(int albumID) {
    return engine::Resources::LoadSprite(ALBUM_ICON + std::to_string(albumID));
}
std::shared_ptr<engine::Sprite> GameDataFilePath::GetAlbumCover(int albumID) {
    return engine::Resources::LoadSprite(ALBUM_COVER + std::to_string(albumID));
}
std::shared_ptr<engine::Sprite> GameDataFilePath::GetAlbumPoster(int albumID) {
    return engine::Resources::LoadSprite(ALBUM_POSTER + std::to_string(albumID));
}

}  // namespace Quofen
