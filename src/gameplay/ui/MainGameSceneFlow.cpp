/*
 * Puts the whole game scene together in one pass and returns the handles to its parts. The board
 * and play loop come first, because the HUD is then wired to the controllers they supply; the
 * popup layer follows. The manager receives its popups as template paths, which were registered
 * earlier in the same call.
 */
#include "gameplay/ui/MainGameSceneFlow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/ui/MainGameViews.h"
#include "gameplay/ui/ManagedGameSession.h"
#include "gameplay/ui/UIPopUpContinue.h"
#include "gameplay/ui/UIPopupMaingameTutorial.h"

namespace Quofen::Brevani {

namespace {
constexpr int HUD_CANVAS_ORDER = 10;
}

GameScene MainGameSceneFlow::Build() {
    // Comes first so that the managed ports, if there are any, are set before the scene's parts
    // are made.
    ManagedGameSession::InstallIfManagersLive();
    GameScene s = GameSceneBuilder::Build(GameSceneBuilder::DefaultOptions());
    MainGameViews::RegisterPopupTemplates();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("HUDCanvas", HUD_CANVAS_ORDER, 0);
    MainGameViews::BuildHud(canvas->rectTransform(), s.hud.Get(), s.themes.Get());
    s.hud->m_themeController = s.themes;
    PopUpTemplates::BuildPopupLayer();
    s.manager->uiPopUpContinue = UIPopUpContinue::TEMPLATE_PATH;
    s.manager->uiPopUpTip = UIPopupMaingameTutorial::TEMPLATE_PATH;
    return s;
}

void MainGameSceneFlow::BuildScene(engine::Scene&) { Build(); }

} // namespace Quofen::Brevani
