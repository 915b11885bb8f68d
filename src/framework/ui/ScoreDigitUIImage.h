#pragma once
// A ScoreToImage digit drawn by the UI image on the same object.
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/core/ScoreDigitImage.h"

namespace engine::ui {
class Image;
}

namespace Quofen {

class ScoreDigitUIImage : public engine::Behaviour, public ScoreDigitImage {
public:
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
    void SetNativeSize() override;
    void SetShown(bool shown) override;

    // Adds the digit to an image's object.
    static ScoreDigitUIImage* On(engine::ui::Image* image);

private:
    engine::ui::Image* Target() const;
};

}  // namespace Quofen
