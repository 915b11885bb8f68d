/*
 * Hands the auto destructor a callback that despawns through the engine pool, then has the popup
 * templates registered.
 */
#include "framework/ui/UIFrameworkSetup.h"

#include "engine/pool/Pool.h"
#include "framework/core/AutoDestructor.h"
#include "framework/ui/popup/PopUpTemplates.h"

namespace Quofen {

void UIFrameworkSetup::Install() {
    Utility::AutoDestructor::SetPoolDespawner([](engine::GameObject* go) { engine::Pool::Despawn(go); });
    PopUpTemplates::RegisterAll();
}

}  // namespace Quofen
