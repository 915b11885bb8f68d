#include "app/SceneList.h"

#include "app/PlaceholderScreens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/config/QFGameConfig.h"
#include "framework/scenes/LoadingSceneView.h"
#include "framework/scenes/QFSceneManager.h"
#include "gamedata/game/GameDataStartup.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/ui/MainGameSceneFlow.h"
#include "pvp/result/BattleResultSceneView.h"

namespace tessiro::app {
namespace {

// A scene whose own screen has not been built yet: the camera and the home
// background colours, so a run still shows something sensible.
engine::SceneDefinition Placeholder(const char* name, engine::Color top, engine::Color bottom,
                                    std::function<void()> extra = nullptr) {
    return {name, [top, bottom, extra](engine::Scene&) {
                if (extra) extra();
                auto* camGo = engine::GameObject::Create("Main Camera");
                camGo->tag = "MainCamera";
                auto* cam = camGo->AddComponent<engine::Camera>();
                cam->orthographicSize = 9.6f;
                cam->backgroundColor = bottom;
                camGo->transform()->localPosition = {0, 0, -10};
                // A banded vertical gradient out of a few solid strips.
                const int bands = 24;
                for (int i = 0; i < bands; ++i) {
                    auto* strip = engine::GameObject::Create("Background");
                    auto* sr = strip->AddComponent<engine::SpriteRenderer>();
                    sr->size = {12, 19.2f / bands + 0.01f};
                    sr->sortingOrder = -100;
                    float t = static_cast<float>(i) / (bands - 1);
                    sr->color = engine::Color::Lerp(bottom, top, t);
                    strip->transform()->localPosition = {0, -9.6f + (i + 0.5f) * 19.2f / bands, 0};
                }
            }};
}

}  // namespace

std::vector<engine::SceneDefinition> BuildSceneList() {
    const auto top = engine::Color::Hex(0x1B1F3B), bottom = engine::Color::Hex(0x3A2D6B);
    return {
        // The build settings live in the start-up scene and persist from there.
        Placeholder("SplashScreen", top, bottom,
                    [] {
                        engine::GameObject::Create("QFGameConfig")->AddComponent<Quofen::QFGameConfig>();
                        // Scene changes (through the loading scene) from here on.
                        engine::GameObject::Create("QFSceneManager")->AddComponent<Quofen::QFSceneManager>();
                        // Game data and the player record, in their start-up order.
                        engine::GameObject::Create("GameDataStartup")->AddComponent<Quofen::GameDataStartup>();
                        engine::GameObject::Create("StartupRouter")->AddComponent<StartupRouter>();
                    }),
        {"LoadingScene", Quofen::BuildLoadingScene},
        {"MenuHome", BuildHomePlaceholder},
        {"MainGame", &Quofen::Brevani::MainGameSceneFlow::BuildScene},
        {"GameResult", &Quofen::Tessiro::UI::ResultSceneView::BuildScene},
        {"BattleResult", &Quofen::BattleResultSceneView::BuildScene},
    };
}

}  // namespace tessiro::app
