/*
 * Passes digit calls on to the UI image of the same object. The image is looked up on each call
 * and not stored, so no pointer can go stale; without one, the sprite and size calls do nothing.
 */
#include "framework/ui/ScoreDigitUIImage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Quofen {

engine::ui::Image* ScoreDigitUIImage::Target() const { return gameObject()->GetComponent<engine::ui::Image>(); }

void ScoreDigitUIImage::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = Target()) image->sprite = std::move(sprite);
}

void ScoreDigitUIImage::SetNativeSize() {
    if (engine::ui::Image* image = Target()) image->SetNativeSize();
}

void ScoreDigitUIImage::SetShown(bool shown) {
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

ScoreDigitUIImage* ScoreDigitUIImage::On(engine::ui::Image* image) {
    if (!image) return nullptr;
    // A second call for the same object gets the digit already there, not a duplicate.
    if (auto* existing = image->gameObject()->GetComponent<ScoreDigitUIImage>()) return existing;
    return image->gameObject()->AddComponent<ScoreDigitUIImage>();
}

}  // namespace Quofen
