#pragma once
// A score drawn with digit sprites, one image per digit from the left.
#include <memory>
#include <stack>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/core/ScoreDigitImage.h"

namespace engine {
struct Sprite;
}

namespace Quofen {

class ScoreToImage : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteNumber;  // index = digit
    std::vector<ScoreDigitImage*> imgNumber;                   // left to right
    bool isCompleted = false;

    // A score of 0 or below shows a single 0. When the score has more digits
    // than there are images, the images show its leading digits.
    void DisplayScore(int score);

private:
    std::stack<int> digits;
};

}  // namespace Quofen
