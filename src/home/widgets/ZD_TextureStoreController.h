#pragma once
// A ring of sprites: any index picks one, wrapping around the list.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace Quofen::Tessiro {

class ZD_TextureStoreController : public engine::Behaviour {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    std::vector<SpritePtr> m_listSprite;

    void Awake() override;
    // Null while the list is empty; negative indices wrap from the end.
    SpritePtr LoadSprite(int index) const;
    int CountListSprite() const { return m_countListSprite; }

private:
    int m_countListSprite = 0;
};

}  // namespace Quofen::Tessiro
