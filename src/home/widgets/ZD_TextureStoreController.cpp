/*
 * Picks sprites by wrapped index from a list counted in Awake.
 */
#include "home/widgets/ZD_TextureStoreController.h"

#include <algorithm>

namespace Quofen::Tessiro {

void ZD_TextureStoreController::Awake() { m_countListSprite = static_cast<int>(m_listSprite.size()); }

ZD_TextureStoreController::SpritePtr ZD_TextureStoreController::LoadSprite(int index) const {
    // Sprites added after Awake are not picked; a shrunken list stays in bounds.
    const int count = std::min(m_countListSprite, static_cast<int>(m_listSprite.size()));
    if (count <= 0) return nullptr;
    // With 5 sprites, -1 % 5 is -1, and adding 5 gives 4, the last.
    const int at = ((index % count) + count) % count;
    return m_listSprite[static_cast<size_t>(at)];
}

}  // namespace Quofen::Tessiro
