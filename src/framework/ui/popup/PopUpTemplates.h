#pragma once
// The popup layer of a scene (its canvas, the dark veil, the two parents and
// the manager) and the templates of the framework's own dialogs, drawn in
// the house look.
#include <string>

namespace engine {
class Transform;
}

namespace Quofen {

class UIPopUpManager;

class PopUpTemplates {
public:
    static constexpr const char* NOTIFICATION_PATH = "Prefabs/UI_PopUp_Notification";
    static constexpr int POPUP_CANVAS_ORDER = 100;

    // Registers the notification, battle dialog, rate-us, update-game and
    // debug tool templates (idempotent).
    static void RegisterAll();
    // Builds the popup layer in the scene being built and returns its
    // manager, with the notification template set.
    static UIPopUpManager* BuildPopupLayer(int sortingOrder = POPUP_CANVAS_ORDER);
};

}  // namespace Quofen
