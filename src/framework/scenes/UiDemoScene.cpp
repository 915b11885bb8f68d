#include "framework/scenes/UiDemoScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/scenes/LoadingSceneController.h"
#include "framework/scenes/LoadingSceneView.h"
#include "framework/ui/popup/PopUpTemplates.h"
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

}  // namespace

void UiDemoScene::Build(engine::Scene&) {
    LoadingSceneView::BuildCamera();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
    LoadingSceneController* loading = LoadingSceneView::BuildView(canvas->rectTransform());
    // Shown, not run: nothing is loaded behind the picture.
    loading->SetEnabled(false);
    loading->m_imgLoadingPercent->fillAmount = SHOWN_PROGRESS;
    loading->m_txtLoadingPercent->SetText(LoadingSceneController::PercentText(SHOWN_PROGRESS));
    loading->m_objCancelDownload->SetActive(true);

    PopUpTemplates::BuildPopupLayer();
    engine::GameObject::Create("UiDemoDirector")->AddComponent<UiDemoDirector>();
}

}  // namespace Quofen
