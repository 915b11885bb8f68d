/*
 * Answers whether the groups on an object and its ancestors permit interaction or raycasts, by one
 * shared walk with a different test.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {
// Climbs from go and returns false at the first enabled group that fails the test. A group with
// ignoreParentGroups is still tested itself before it ends the walk. With no groups the answer is
// true.
template <class F>
bool WalkGroups(const GameObject* go, F test) {
    for (const GameObject* g = go; g; g = g->parentObject()) {
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!test(*group)) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    return WalkGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    return WalkGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine::ui
