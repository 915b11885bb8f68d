#include "app/SceneList.h"

#include "framework/scenes/LoadingSceneView.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/ui/MainGameSceneFlow.h"
#include "home/scene/HomeSceneView.h"
#include "home/startup/SplashSceneView.h"
#include "pvp/result/BattleResultSceneView.h"

namespace tessiro::app {

std::vector<engine::SceneDefinition> BuildSceneList() {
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
