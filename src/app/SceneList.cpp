#include "app/SceneList.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/scenes/LoadingSceneView.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/ui/MainGameSceneFlow.h"
#include "home/scene/HomeSceneView.h"
#include "home/startup/SplashSceneView.h"
#include "pvp/result/BattleResultSceneView.h"

namespace tessiro::app {
std::vector<engine::SceneDefinition> BuildSceneList() {
    const auto top = engine::Color::Hex(0x1B1F3B), bottom = engine::Color::Hex(0x3A2D6B);
    return {
        // The build settings and scene changes live in the start-up scene
        // and persist from there.
        {"SplashScreen", &Quofen::Tessiro::SplashSceneView::BuildScene},
        {"LoadingScene", Quofen::BuildLoadingScene},
        {"MenuHome", &Quofen::Tessiro::UI::HomeSceneView::BuildScene},
        {"MainGame", &Quofen::Brevani::MainGameSceneFlow::BuildScene},
        {"GameResult", &Quofen::Tessiro::UI::ResultSceneView::BuildScene},
        {"BattleResult", &Quofen::BattleResultSceneView::BuildScene},
    };
}

}  // namespace tessiro::app
