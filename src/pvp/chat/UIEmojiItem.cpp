/*
 * Shows one emoji button of the chat popup and hands its press back to that popup. SetUp must run
 * first: it stores the index that OnButtonSendMsg later sends, and switches on just the view whose
 * set holds it.
 */
#include "pvp/chat/UIEmojiItem.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UISeams.h"
#include "pvp/PvPConstant.h"
#include "pvp/chat/EmojiArt.h"
#include "pvp/chat/UI_PopUp_Chat.h"

namespace Quofen {

void UIEmojiItem::SetUp(int itemIndex, UI_PopUp_Chat* popUp) {
    index = itemIndex;
    popUp_Chat = popUp;
    const bool firstSet = index < PvPConstant::EMOJI_DA;
    if (engine::anim::SkeletonAnimation* da = animDA.Get()) da->gameObject()->SetActive(firstSet);
    if (engine::anim::SkeletonAnimation* tnu = animTnu.Get()) tnu->gameObject()->SetActive(!firstSet);
    currentAnim = firstSet ? animDA : animTnu;
    // Indexes count from 0 and emoji numbers from 1, so index 0 shows emoji 1.
    EmojiArt::Show(currentAnim.Get(), index + 1);
}

void UIEmojiItem::OnButtonSendMsg() {
    UISeams::CallPlayButtonSound();
    if (UI_PopUp_Chat* popUp = popUp_Chat.Get()) popUp->SendEmoji(index);
}

}  // namespace Quofen
