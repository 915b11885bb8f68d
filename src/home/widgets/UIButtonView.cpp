/*
 * Sets a button's click action, caption and look through references that may be empty, in which
 * case that part is skipped. The Setup overloads differ in one important way: the one taking just
 * an action clears the listeners first, while the others add to them.
 */
#include "home/widgets/UIButtonView.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "home/widgets/UITextView.h"

namespace Quofen::Tessiro::UI {

void UIButtonView::AddAction(std::function<void()> action) {
    // An empty function is never added as a listener.
    if (!action) return;
    if (engine::ui::Button* b = m_btn.Get()) b->onClick.AddListener(this, std::move(action));
}

void UIButtonView::Setup(std::function<void()> action) {
    // Also drops listeners added by other code. With an empty action the button ends up with none.
    if (engine::ui::Button* b = m_btn.Get()) b->onClick.RemoveAllListeners();
    AddAction(std::move(action));
}

// Calling this twice makes one click run both actions; call the single-argument Setup first to
// start afresh.
void UIButtonView::Setup(std::function<void()> action, const std::string& txtButton) {
    AddAction(std::move(action));
    if (!txtButton.empty())
        if (UITextView* view = m_txtView.Get()) view->Text(txtButton);
}

void UIButtonView::Setup(std::function<void()> action, std::shared_ptr<engine::Sprite> bgButton,
                         const std::string& txtButton, engine::Color txtColor, engine::Color outlineColor) {
    Setup(std::move(action), txtButton);
    ChangeState(std::move(bgButton), txtColor, outlineColor);
}

void UIButtonView::ChangeState(std::shared_ptr<engine::Sprite> bgButton, engine::Color txtColor,
                               engine::Color outlineColor) {
    ChangeState(std::move(bgButton));
    if (UITextView* view = m_txtView.Get()) {
        view->TextColor(txtColor);
        view->OutlineColor(outlineColor);
    }
}

void UIButtonView::ChangeState(std::shared_ptr<engine::Sprite> bgButton) {
    engine::ui::Button* b = m_btn.Get();
    if (!b) return;
    // The sprite is assigned as given, so a null one clears the image's sprite.
    if (auto* image = b->gameObject()->GetComponent<engine::ui::Image>()) image->sprite = std::move(bgButton);
}

void UIButtonView::ChangeStateActive(bool enable, engine::Color txtColor, engine::Color outlineColor) {
    if (engine::GameObject* marker = m_objStatusActive.Get()) marker->SetActive(enable);
    if (UITextView* view = m_txtView.Get()) {
        view->TextColor(txtColor);
        view->OutlineColor(outlineColor);
    }
}

}  // namespace Quofen::Tessiro::UI
