#pragma once
// The quick-chat popup of the battle result: a tab of sentences and a tab of
// twenty emoji; picking one closes the popup and sends it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Quofen {

class BattleResultManager;
class UIEmojiItem;
class UITextMessageItem;

class UI_PopUp_Chat : public UIPopUp {
public:
    static constexpr const char* PATH = "Prefabs/Photon/UI_PopUp_Chat";

    // Templates of one item each (registered template paths).
    std::string msgItemPrefab;
    std::string emojiItemPrefab;
    engine::Ref<engine::ui::RectTransform> msgContent;
    engine::Ref<engine::ui::RectTransform> emojiContent;
    std::vector<engine::Ref<engine::ui::Image>> imgTabs;
    std::vector<engine::Ref<engine::ui::Text>> txtTabs;
    std::vector<engine::Ref<engine::GameObject>> tabViews;  // 0 sentences, 1 emoji
    engine::Color txtTabOnColor = engine::Color::white();
    engine::Color txtTabOffColor = engine::Color::white();
    bool isInited = false;
    engine::Ref<BattleResultManager> resultManager;

    // Fills the tabs the first time only.
    void SetUp(BattleResultManager* manager);
    void OnButtonTab(int index);
    void SendMsg(int index);
    void SendEmoji(int index);
    void OnButtonClose();

    int CurrentTab() const { return m_tab; }
    std::vector<UITextMessageItem*> MessageItems() const;
    std::vector<UIEmojiItem*> EmojiItems() const;

private:
    int m_tab = -1;
};

}  // namespace Quofen
