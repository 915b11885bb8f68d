#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up: groups above this one are not applied.
    bool ignoreParentGroups = false;

    // Whether the groups from go upwards let its controls react / its
    // graphics catch pointers.
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine::ui
