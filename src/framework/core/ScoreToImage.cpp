/*
 * Splits a score into decimal digits and shows them through the images, most significant digit
 * first, hiding the images left over.
 */
#include "framework/core/ScoreToImage.h"

#include "engine/render/Texture.h"

namespace Quofen {

void ScoreToImage::DisplayScore(int score) {
    digits = {};
    if (score <= 0) {
        digits.push(0);
    } else {
        // Digits come off lowest first: 305 pushes 5, 0, 3 and pops as 3, 0, 5.
        for (int rest = score; rest > 0; rest /= 10) digits.push(rest % 10);
    }
    size_t shown = 0;
    while (!digits.empty() && shown < imgNumber.size()) {
        const int digit = digits.top();
        digits.pop();
        ScoreDigitImage* image = imgNumber[shown++];
        // A null slot still uses up its digit.
        if (!image) continue;
        if (static_cast<size_t>(digit) < spriteNumber.size()) image->SetSprite(spriteNumber[digit]);
        image->SetNativeSize();
        image->SetShown(true);
    }
    digits = {};
    for (size_t i = shown; i < imgNumber.size(); ++i)
        if (imgNumber[i]) imgNumber[i]->SetShown(false);
}

}  // namespace Quofen
