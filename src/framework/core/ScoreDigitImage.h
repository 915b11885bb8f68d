#pragma once
// One digit image of a ScoreToImage display. Until the UI kit's Image is
// wired in, a display talks to its images through this; the UI image adapter
// implements it.
#include <memory>

namespace engine {
struct Sprite;
}

namespace Quofen {

class ScoreDigitImage {
public:
    virtual ~ScoreDigitImage() = default;
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual void SetNativeSize() = 0;
    virtual void SetShown(bool shown) = 0;
};

}  // namespace Quofen
