/*
 * Chooses a sprite for a row and loads the sets it chooses from. A custom cover wins when allowed
 * and in range, then a list sprite by wrapped index, then the music icon.
 */
#include "gameplay/songlist/UISongTextureStore.h"

#include "engine/resources/Resources.h"
#include "engine/ui/art/UiArt.h"
#include "gameplay/songlist/SongArt.h"

namespace Quofen::Tessiro::UI {

void UISongTextureStore::Awake() { m_countListSprite = static_cast<int>(m_listSprite.size()); }

std::shared_ptr<engine::Sprite> UISongTextureStore::GetSprite(const SongDataModel& song, int index, bool canCustom) {
    // Custom ids start at 1: 0 or less means no custom cover, and an id past the list falls
    // through to the disks.
    if (song.BackgroundID > 0 && canCustom && song.BackgroundID < static_cast<int>(m_listSpriteCustom.size()))
        return m_listSpriteCustom[static_cast<std::size_t>(song.BackgroundID)];
    // A picker made before its sprites were given takes their number now.
    if (m_countListSprite <= 0) m_countListSprite = static_cast<int>(m_listSprite.size());
    // An empty list would divide by zero: the placeholder cover stands in.
    if (m_countListSprite <= 0 || m_listSprite.empty()) {
        engine::ui::UiArt::EnsureRegistered();
        return engine::Resources::LoadSprite(engine::ui::UiArt::IconPath(engine::ui::IconGlyph::Music));
    }
    // The stored count can be larger than a list that has since shrunk, so the smaller is used.
    const int count = std::min(m_countListSprite, static_cast<int>(m_listSprite.size()));
    // Adding count keeps negatives in range: with 8 sprites, 10 gives 2 and -1 gives 7.
    const int at = ((index % count) + count) % count;
    return m_listSprite[static_cast<std::size_t>(at)];
}

void UISongTextureStore::UseSongArt() {
    SongArt::EnsureRegistered();
    m_listSprite.clear();
    m_listSpriteCustom.clear();
    for (int i = 0; i < SongArt::DISK_COUNT; ++i) m_listSprite.push_back(engine::Resources::LoadSprite(SongArt::DiskPath(i)));
    for (int i = 0; i < SongArt::COVER_COUNT; ++i)
        m_listSpriteCustom.push_back(engine::Resources::LoadSprite(SongArt::CoverPath(i)));
    m_countListSprite = static_cast<int>(m_listSprite.size());
}

} // namespace Quofen::Tessiro::UI
