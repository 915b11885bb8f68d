#pragma once
// An indexed store of sprites with a default for indices it does not hold.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace Quofen {

class TextureStoreController : public engine::Behaviour {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Wiring from the template builder.
    void SetDefaultSprite(SpritePtr sprite) { m_defaultSprite = std::move(sprite); }
    void SetListSprite(std::vector<SpritePtr> sprites);
    void SetCountListSpriteSpecial(int count) { m_countListSpriteSpecial = count; }

    SpritePtr GetDefaultSprite() const { return m_defaultSprite; }
    // The sprite at index, or the default one outside the list.
    SpritePtr LoadSprite(int index) const;
    void LoadSprite(int index, const std::function<void(SpritePtr, bool)>& loadSuccess) const;

    void Awake() override;

protected:
    SpritePtr m_defaultSprite;
    std::vector<SpritePtr> m_listSprite;
    int m_countListSprite = 0;
    int m_countListSpriteSpecial = 0;  // read by derived stores
};

}  // namespace Quofen
