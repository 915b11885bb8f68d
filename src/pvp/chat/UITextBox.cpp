/*
 * Shows one chat message at a time in a bubble that closes itself. ShowMessage picks the text or
 * the emoji path by type; each path switches off the other's content, records the emoji number and
 * ends in PopIn. An index out of range hides the bubble instead of leaving the old message up.
 */
#include "pvp/chat/UITextBox.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "pvp/PvPConstant.h"
#include "pvp/chat/ChatMessage.h"
#include "pvp/chat/EmojiArt.h"

namespace Quofen {

void UITextBox::ShowMessage(int msgType, int index) {
    if (msgType == ChatMessage::SENTENCE) ShowText(index);
    else ShowEmoji(index);
}

void UITextBox::ShowText(int index) {
    if (index < 0 || static_cast<size_t>(index) >= sentences.size()) {
        Hide();
        return;
    }
    if (engine::ui::Text* t = txtMsg.Get()) {
        t->SetText(sentences[static_cast<size_t>(index)]);
        t->gameObject()->SetActive(true);
    }
    // Hiding a group ignores the number, so 0 is only a filler here.
    SetGroup(animDAs, false, 0);
    SetGroup(animTNus, false, 0);
    m_shownEmoji = 0;
    PopIn();
}

void UITextBox::ShowEmoji(int index) {
    if (index < 0 || index >= PvPConstant::TOTAL_EMOJI) {
        Hide();
        return;
    }
    if (engine::ui::Text* t = txtMsg.Get()) t->gameObject()->SetActive(false);
    const int number = index + 1;
    const bool firstSet = index < PvPConstant::EMOJI_DA;
    SetGroup(animDAs, firstSet, number);
    SetGroup(animTNus, !firstSet, number);
    m_shownEmoji = number;
    PopIn();
}

void UITextBox::SetGroup(const std::vector<engine::Ref<engine::anim::SkeletonAnimation>>& views, bool shown,
                         int number) {
    for (const auto& ref : views) {
        engine::anim::SkeletonAnimation* view = ref.Get();
        // An unset or destroyed view is skipped, and the rest of the group is still updated.
        if (!view) continue;
        if (engine::Transform* parent = view->transform()->parent()) parent->gameObject()->SetActive(shown);
        if (shown) EmojiArt::Show(view, number);
    }
}

void UITextBox::PopIn() {
    engine::GameObject* b = bubble.Get();
    if (!b) return;
    // Cancels the hide timer of the message before. Without this, a message shown 2 s after
    // another would vanish after 1 s, when the first timer ran out.
    engine::Tween::Kill(this);
    engine::Tween::Kill(b->transform());
    // Starts from nothing in x and y so that the tween below can grow the bubble to full size.
    b->transform()->localScale = {0, 0, 1};
    b->SetActive(true);
    engine::Tween::Scale(b->transform(), 1.0f, PvPConstant::TWEEN_DURATION_QUICK).SetEase(engine::Ease::OutBack);
    engine::Tween::DelayedCall(this, SHOWN_SECONDS, [self = engine::Ref<UITextBox>(this)] {
        if (self) self->Hide();
    });
}

void UITextBox::Hide() {
    engine::Tween::Kill(this);
    m_shownEmoji = 0;
    if (engine::GameObject* b = bubble.Get()) {
        engine::Tween::Kill(b->transform());
        b->SetActive(false);
    }
}

bool UITextBox::IsShowing() const {
    const engine::GameObject* b = bubble.Get();
    return b && b->activeSelf();
}

// The text object must be active too, since its last sentence stays stored while an emoji is
// shown.
std::string UITextBox::ShownText() const {
    const engine::ui::Text* t = txtMsg.Get();
    return IsShowing() && t && t->gameObject()->activeSelf() ? t->text : std::string();
}

}  // namespace Quofen
