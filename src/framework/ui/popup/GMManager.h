#pragma once
// The debug tool's popup: a scrolling list with one row per field of the
// debug switches and of the live remote configuration (GMToolRows), a
// toggle for true/false and a text box for numbers and texts. A change to a
// remote field is handed on at once, so the game reads what the tool shows;
// closing saves the debug switches.
#include <memory>

#include "engine/core/Object.h"
#include "framework/config/GMToolRows.h"
#include "framework/config/IPopUpView.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class RectTransform;
}

namespace Quofen {

class GMManager : public UIPopUp, private IPopUpView {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_GMTool";
    static constexpr float ROW_HEIGHT = 104;

    // Template-set: the scrolled list the rows go into.
    engine::Ref<engine::ui::RectTransform> m_contentParent;

    void Start() override;
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;

    GMToolRows* Rows() { return m_rows.get(); }

private:
    void ClosePopUp(bool hasSound) override { UIPopUp::ClosePopUp(hasSound, false); }
    void ShowNotification(const std::string&, const std::string&) override {}
    void BuildRows();

    std::unique_ptr<GMToolRows> m_rows;
};

}  // namespace Quofen
