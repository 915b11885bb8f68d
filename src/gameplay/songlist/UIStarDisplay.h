#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro::UI {

// Best stars as three images: gold up to the count, grey after.
class UIStarDisplay : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> spriteStarGray;
    std::shared_ptr<engine::Sprite> spriteStar;
    std::array<engine::Ref<engine::ui::Image>, 3> imgStar;

    void DisplayStar(int star);
    void DisplaySongStar(int songID);
    int Shown() const { return m_shown; }

private:
    int m_shown = 0;
};

} // namespace Quofen::Tessiro::UI
