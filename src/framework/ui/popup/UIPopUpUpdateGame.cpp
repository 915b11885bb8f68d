/*
 * Passes a press on Update to UpdateGameActions, after the base has wired the close button.
 */
#include "framework/ui/popup/UIPopUpUpdateGame.h"

#include "engine/ui/Button.h"

namespace Quofen {

void UIPopUpUpdateGame::Start() {
    UIPopUp::Start();
    if (engine::ui::Button* b = m_btnUpdate.Get()) b->onClick.AddListener(this, [this] { m_actions.OnButtonUpdate(); });
}

}  // namespace Quofen
