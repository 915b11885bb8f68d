#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/records/SongDataModel.h"

namespace engine {
struct Sprite;
}

namespace Quofen::Tessiro::UI {

// Picks a song's cover in a list: its custom cover when allowed, else a disk
// by row position.
class UISongTextureStore : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> m_listSprite;
    std::vector<std::shared_ptr<engine::Sprite>> m_listSpriteCustom;
    int m_countListSprite = -1;

    void Awake() override;
    // Null only when there is no sprite at all; with no list sprites the
    // shared placeholder cover answers.
    std::shared_ptr<engine::Sprite> GetSprite(const SongDataModel& song, int index, bool canCustom);
    // Fills both lists with the game's code-drawn disks and covers.
    void UseSongArt();
};

} // namespace Quofen::Tessiro::UI
