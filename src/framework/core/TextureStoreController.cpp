#include "framework/core/TextureStoreController.h"

namespace Quofen {

void TextureStoreController::Awake() { m_countListSprite = static_cast<int>(m_listSprite.size()); }

void TextureStoreController::SetListSprite(std::vector<SpritePtr> sprites) {
    m_listSprite = std::move(sprites);
    m_countListSprite = static_cast<int>(m_listSprite.size());
}

TextureStoreController::SpritePtr TextureStoreController::LoadSprite(int index) const {
    // The count is fixed at creation; the list is checked too so a list
    // changed since can never be read past its end.
    if (index >= 0 && index < m_countListSprite && static_cast<size_t>(index) < m_listSprite.size())
        return m_listSprite[static_cast<size_t>(index)];
    return m_defaultSprite;
}

void TextureStoreController::LoadSprite(int index, const std::function<void(SpritePtr, bool)>& loadSuccess) const {
    if (loadSuccess) loadSuccess(LoadSprite(index), true);
}

}  // namespace Quofen
