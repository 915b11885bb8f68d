#pragma once
// The battle result scene as built in code: the result title, the waiting
// text, both result cards with the opponent's spinner, the battle song and
// the Home and Rematch buttons, wired to a BattleResultManager; and the
// first-battle popup's template.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Quofen {

class BattleResultManager;

class BattleResultSceneView {
public:
    // The scene builder of the battle result's build index.
    static void BuildScene(engine::Scene& scene);
    static BattleResultManager* Build();
    // Idempotent.
    static void RegisterTemplates();
};

}  // namespace Quofen
