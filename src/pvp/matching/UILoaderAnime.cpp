/*
 * Turns the circle each frame while animating; a derived class overrides UpdateView to add its own
 * work per frame.
 */
#include "pvp/matching/UILoaderAnime.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Quofen {

void UILoaderAnime::Update() {
    if (isAnimating) UpdateView();
}

void UILoaderAnime::UpdateView() {
    if (engine::Transform* circle = loadingCircle.Get())
        circle->localRotation += DEGREES_PER_SECOND * engine::Time::unscaledDeltaTime();
}

}  // namespace Quofen
