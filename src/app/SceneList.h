#pragma once
// The scene build list of the game, by build index.
#include <vector>

#include "engine/core/SceneManager.h"

namespace tessiro::app {

std::vector<engine::SceneDefinition> BuildSceneList();

}  // namespace tessiro::app
