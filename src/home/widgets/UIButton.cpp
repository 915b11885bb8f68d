/*
 * Switches a button between its on and off looks and passes clicks to one stored action. A click
 * does not change the look; the owner calls Active for that.
 */
#include "home/widgets/UIButton.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UISeams.h"

namespace Quofen::Tessiro::UI {

void UIButton::Start() {
    if (engine::ui::Button* b = m_button.Get()) b->onClick.AddListener(this, [this] { OnClickButton(); });
}

void UIButton::SetUp(std::function<void()> onClickBtn) {
    m_onClickBtn = std::move(onClickBtn);
    Active(false);
}

void UIButton::Active(bool isActive) {
    if (engine::ui::Image* bg = m_bg.Get()) {
        // A missing sprite keeps the present one, but the tint still changes.
        if (const auto& sprite = isActive ? m_bgOn : m_bgOff) bg->sprite = sprite;
        bg->color = isActive ? m_bgColorOn : m_bgColorOff;
    }
    if (engine::ui::Text* t = m_txtContent.Get()) t->color = isActive ? m_colorTextActive : m_colorTextNormal;
}

void UIButton::OnClickButton() {
    UISeams::CallPlayButtonSound();
    // Runs a copy, so an action that calls SetUp does not destroy itself while running.
    if (auto action = m_onClickBtn) action();
}

}  // namespace Quofen::Tessiro::UI
