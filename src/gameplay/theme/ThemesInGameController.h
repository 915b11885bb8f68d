#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/theme/ThemesInGameDataModel.h"

#include <memory>

namespace engine {
class Transform;
}

namespace Quofen::Brevani {

// Applies the in-game theme to the scene. This is the default-theme core the
// play loop and the tiles rely on; the catalogue, the picker and unlocking
// by ad build on it.
class ThemesInGameController : public engine::Behaviour {
public:
    // Parent of the theme's background object (set in the scene).
    engine::Ref<engine::Transform> m_transBG;

    void Initialize();
    const ThemesInGameDataModel& CurrentThemes() const;
    std::shared_ptr<const ThemesInGameDataModel> CurrentThemesShared() const { return m_current; }
    // The start tile's theme is locked: offer to unlock it.
    void OnButtonUnlockTheme();

    void OnDestroy() override;

private:
    void ApplyToTiles();

    std::shared_ptr<const ThemesInGameDataModel> m_current;
    engine::Ref<engine::GameObject> m_objBGTheme;
};

} // namespace Quofen::Brevani
