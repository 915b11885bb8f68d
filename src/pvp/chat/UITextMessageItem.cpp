/*
 * Fills one sentence button of the chat popup and, when pressed, sends the index given in SetUp,
 * not the text, through the popup it belongs to.
 */
#include "pvp/chat/UITextMessageItem.h"

#include "engine/ui/Text.h"
#include "framework/ui/UISeams.h"
#include "pvp/chat/UI_PopUp_Chat.h"

namespace Quofen {

void UITextMessageItem::SetUp(const std::string& msg, int itemIndex, UI_PopUp_Chat* popUp) {
    if (engine::ui::Text* t = txtMsg.Get()) t->SetText(msg);
    index = itemIndex;
    popUp_Chat = popUp;
}

void UITextMessageItem::OnButtonSendMsg() {
    UISeams::CallPlayButtonSound();
    if (UI_PopUp_Chat* popUp = popUp_Chat.Get()) popUp->SendMsg(index);
}

}  // namespace Quofen
