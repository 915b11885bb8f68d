/*
 * Builds the whole start-up scene in code: the lasting managers, a camera, a canvas with
 * background and logo, the loading bar with its caption, and finally the GameInitializer that
 * drives them. The managers are created ahead of the controller because its routines read
 * QFGameConfig. After Build the view keeps nothing; the controller holds the pointers to the bar
 * and the caption and updates them from its own routines.
 */
#include "home/startup/SplashSceneView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/QFGameConfig.h"
#include "framework/scenes/QFSceneManager.h"
#include "home/startup/GameInitializer.h"

namespace Quofen::Tessiro {

using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

void SplashSceneView::BuildScene(engine::Scene&) { Build(); }

GameInitializer* SplashSceneView::Build() {
    // Images below are requested by UiArt name, so the art has to be registered before the first
    // of them is created.
    UiArt::EnsureRegistered();
    // The build settings and scene changes live in the start-up scene and
    // persist from there.
    engine::GameObject::Create("QFGameConfig")->AddComponent<QFGameConfig>();
    engine::GameObject::Create("QFSceneManager")->AddComponent<QFSceneManager>();

    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = UiStyle::BACKGROUND_BOTTOM;

    auto* canvas = UiFactory::CreateCanvas("Canvas", 0, 0.5f);
    engine::Transform* root = canvas->transform();
    // Created first so that what is added to the root afterwards draws over it. Stretch then fits
    // it to the canvas in place of the size given here.
    UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME, engine::Color::white(), {1080, 1920})
        ->rectTransform()
        ->Stretch();
    // The logo: a glow behind four tile columns, the name under them.
    auto* glow = UiFactory::CreateImage("Glow", root, UiArt::SOFT_CIRCLE, UiStyle::PRIMARY.WithAlpha(0.35f), {760, 760});
    glow->rectTransform()->Place({0.5f, 0.5f}, {0, 330}, {760, 760});
    const float tileW = 96, tileGap = 16;
    const float heights[4] = {260, 180, 300, 220};
    for (int c = 0; c < 4; ++c) {
        auto* tile = UiFactory::CreateSliced("Tile", root, UiArt::ROUNDED_SMALL,
                                             c == 2 ? UiStyle::PRIMARY : engine::Color::white(), {tileW, heights[c]});
        // Centres the four columns around the middle with a step of 96 + 16 = 112: x is -168, -56,
        // 56 and 168.
        const float x = (c - 1.5f) * (tileW + tileGap);
        // Shifting each centre by half the height difference lines up the bottoms. The 180 tile is
        // centred at 290 and the 300 tile at 350, and both end at 200.
        tile->rectTransform()->Place({0.5f, 0.5f}, {x, 330 + (heights[c] - 260) / 2}, {tileW, heights[c]});
    }
    auto* title = UiFactory::CreateText("Title", root, "Tessiro", 120, UiStyle::TEXT_ON_DARK,
                                        engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter, {900, 160});
    title->rectTransform()->Place({0.5f, 0.5f}, {0, 60}, {900, 160});
    auto* tagline = UiFactory::CreateText("Tagline", root, "Tap the tiles to the music", UiStyle::BODY,
                                          UiStyle::TEXT_ON_DARK_SECONDARY, engine::ui::FontStyle::Normal,
                                          engine::ui::TextAnchor::MiddleCenter, {900, 70});
    tagline->rectTransform()->Place({0.5f, 0.5f}, {0, -40}, {900, 70});

    auto bar = UiFactory::CreateProgressBar("LoadingBar", root, {720, 40}, UiStyle::PRIMARY,
                                            engine::Color::Hex(0xFFFFFF, 0.16f));
    // The bar and its caption are tied to the bottom edge while the logo is tied to the centre, so
    // on a taller canvas the gap between them grows. The caption sits 80 below the bar.
    bar.root->Place({0.5f, 0}, {0, 300}, {720, 40});
    auto* percent = UiFactory::CreateText("LoadingPercent", root, "0%", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK,
                                          engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter, {400, 60});
    percent->rectTransform()->Place({0.5f, 0}, {0, 220}, {400, 60});

    auto* initializer = engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    // The controller animates the fill, not the root that was placed above. UpdateLoadingPercent
    // skips a null bar or text, so a missed assignment leaves the display still without stopping
    // start-up.
    initializer->m_loadingBar = bar.fill;
    initializer->m_txtLoadingPercent = percent;
    return initializer;
}

}  // namespace Quofen::Tessiro
