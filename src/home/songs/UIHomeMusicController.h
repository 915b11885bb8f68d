#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro::UI {

class ZD_UISongList;

// A song page's header: the game's picture over the product songs.
class UIHomeMusicController : public engine::Behaviour {
public:
    engine::Ref<ZD_UISongList> m_songList;
    engine::Ref<engine::ui::Image> m_imgHeaderGame;
    std::vector<std::shared_ptr<engine::Sprite>> m_sprHeaderGame;
    int m_gameID = 0;

    void Start() override;
    void SetupUI();
};

} // namespace Quofen::Tessiro::UI
