/*
 * Offers a list of named demo scenes, each with a function that builds it. One shows the loading
 * screen frozen at a fixed progress under a notification, and the others open a single dialog over
 * the home gradient. The builders only create objects; a small director component opens the popup
 * later from its Start, when the popup layer can take it.
 */
#include "framework/scenes/UiDemoScene.h"
#include "framework/config/GameDataFilePath.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/scenes/LoadingSceneController.h"
#include "framework/scenes/LoadingSceneView.h"
#include "engine/ui/art/UiArt.h"
#include "framework/ui/popup/GMManager.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "framework/ui/popup/UIPopUpUpdateGame.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen {
namespace {

// Opens the popup once the popup layer is awake.
class UiDemoDirector : public engine::Behaviour {
public:
    void Start() override {
        if (UIPopUpManager* popups = UIPopUpManager::Instance())
            popups->CreateNotificationPopUp(UiDemoScene::TITLE, UiDemoScene::MESSAGE, nullptr);
    }
};

// Opens one dialog from its registered template, over the dark veil.
class PopUpDemoDirector : public engine::Behaviour {
public:
    // Has to be filled in before Start runs, which reads it once.
    std::string TemplatePath;
    void Start() override {
        if (UIPopUpManager* popups = UIPopUpManager::Instance())
            popups->CreatePopUp(TemplatePath, PopUpAppearType::None, 0.4f, {}, true, true);
    }
};

// Returns a builder that keeps its own copy of the path, because it runs long after this call has
// ended.
std::function<void(engine::Scene&)> PopUpDemo(std::string templatePath) {
    return [templatePath](engine::Scene&) {
        LoadingSceneView::BuildCamera();
        // BuildView does this for the loading screen; here the background is made without it, so
        // the art must be registered first.
        engine::ui::UiArt::EnsureRegistered();
        engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
        auto* bg = engine::ui::UiFactory::CreateImage("Background", canvas->rectTransform(),
                                                      engine::ui::UiArt::GRADIENT_HOME, engine::Color::white());
        bg->rectTransform()->Stretch();
        PopUpTemplates::BuildPopupLayer();
        // The path is set right after the component is added, ahead of its Start.
        engine::GameObject::Create("PopUpDemoDirector")->AddComponent<PopUpDemoDirector>()->TemplatePath = templatePath;
    };
}

}  // namespace

const std::vector<UiDemoScene::Demo>& UiDemoScene::Demos() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<Demo> demos = {
        {"ui", &UiDemoScene::Build},
        {"rate-us", PopUpDemo(UIPopUpRateUs::TEMPLATE_PATH)},
        {"update-game", PopUpDemo(UIPopUpUpdateGame::TEMPLATE_PATH)},
        {"debug-tool", PopUpDemo(GMManager::TEMPLATE_PATH)},
        {"event-season", PopUpDemo(GameDataFilePath::UI_POPUP_EVENT_SEASON)},
    };
    return demos;
}

void UiDemoScene::Build(engine::Scene&) {
    LoadingSceneView::BuildCamera();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
    LoadingSceneController* loading = LoadingSceneView::BuildView(canvas->rectTransform());
    // Shown, not run: nothing is loaded behind the picture.
    loading->SetEnabled(false);
    // Set by hand, since the disabled controller does not update the bar. The references need no
    // check, as BuildView has just filled them.
    loading->m_imgLoadingPercent->fillAmount = SHOWN_PROGRESS;
    loading->m_txtLoadingPercent->SetText(LoadingSceneController::PercentText(SHOWN_PROGRESS));
    // BuildView leaves the button hidden, and no running Update will show it here.
    loading->m_objCancelDownload->SetActive(true);

    // The layer comes before the director, whose Start looks for the popup manager and does
    // nothing without one.
    PopUpTemplates::BuildPopupLayer();
    engine::GameObject::Create("UiDemoDirector")->AddComponent<UiDemoDirector>();
}

}  // namespace Quofen
