/*
 * Builds the chat popup's two lists from templates, switches between its tabs and forwards a
 * picked item to the battle result manager. SetUp spawns the items and gives each its index and
 * this popup; a pressed item calls SendMsg or SendEmoji with that index, which closes the popup
 * and then passes the message on.
 */
#include "pvp/chat/UI_PopUp_Chat.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "pvp/PvPConstant.h"
#include "pvp/chat/ChatMessage.h"
#include "pvp/chat/UIEmojiItem.h"
#include "pvp/chat/UITextBox.h"
#include "pvp/chat/UITextMessageItem.h"
#include "pvp/result/BattleResultManager.h"
#include "pvp/result/UIPlayerFinished.h"

namespace Quofen {

namespace {

// Returns null for a missing parent, an unregistered template or a template without the component,
// so callers simply skip that item.
template <typename T>
T* Spawn(const std::string& path, engine::ui::RectTransform* parent) {
    if (!parent || !engine::Templates::Has(path)) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(path, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

// Reads the list afresh from the hierarchy in child order, leaving out children without the
// component.
template <typename T>
std::vector<T*> Children(engine::ui::RectTransform* parent) {
    std::vector<T*> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (T* item = parent->GetChild(i)->gameObject()->GetComponent<T>()) out.push_back(item);
    return out;
}

}  // namespace

void UI_PopUp_Chat::SetUp(BattleResultManager* manager) {
    // A second call returns at once, so items are not spawned twice; the manager of the first call
    // is kept too.
    if (isInited) return;
    isInited = true;
    const UIPlayerFinished* local = manager ? manager->UILocalPlayer() : nullptr;
    // The sentences come from the local player's own speech bubble, so an item's index fits that
    // list. Without a bubble the sentence tab stays empty, but the emoji are still built.
    const UITextBox* box = local ? local->textBox.Get() : nullptr;
    if (box) {
        const auto& sentences = box->Sentences();
        for (size_t i = 0; i < sentences.size(); ++i)
            if (auto* item = Spawn<UITextMessageItem>(msgItemPrefab, msgContent.Get()))
                item->SetUp(sentences[i], static_cast<int>(i), this);
    }
    for (int i = 0; i < PvPConstant::TOTAL_EMOJI; ++i)
        if (auto* item = Spawn<UIEmojiItem>(emojiItemPrefab, emojiContent.Get())) item->SetUp(i, this);
    resultManager = manager;
    OnButtonTab(0);
}

void UI_PopUp_Chat::OnButtonTab(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tabViews.size()) return;
    for (size_t i = 0; i < tabViews.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        // tabViews sets the number of tabs, and the image and label lists may be shorter. The
        // chosen tab's image gets alpha 0, the others turn opaque white.
        if (i < imgTabs.size())
            if (engine::ui::Image* image = imgTabs[i].Get())
                image->color = on ? engine::Color(1, 1, 1, 0) : engine::Color::white();
        if (i < txtTabs.size())
            if (engine::ui::Text* label = txtTabs[i].Get()) label->color = on ? txtTabOnColor : txtTabOffColor;
        if (engine::GameObject* view = tabViews[i].Get()) view->SetActive(on);
    }
    m_tab = index;
}

void UI_PopUp_Chat::SendMsg(int index) {
    ClosePopUp(false, false);
    if (BattleResultManager* manager = resultManager.Get()) manager->SendMessage(ChatMessage::SENTENCE, index);
}

void UI_PopUp_Chat::SendEmoji(int index) {
    ClosePopUp(false, false);
    if (BattleResultManager* manager = resultManager.Get()) manager->SendMessage(ChatMessage::EMOJI, index);
}

void UI_PopUp_Chat::OnButtonClose() { ClosePopUp(true, false); }

std::vector<UITextMessageItem*> UI_PopUp_Chat::MessageItems() const { return Children<UITextMessageItem>(msgContent.Get()); }

std::vector<UIEmojiItem*> UI_PopUp_Chat::EmojiItems() const { return Children<UIEmojiItem>(emojiContent.Get()); }

}  // namespace Quofen
