#pragma once
// The quick-chat templates: the popup "Prefabs/Photon/UI_PopUp_Chat", its
// sentence and emoji items, and the speech bubble a result card carries.
#include <string>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Quofen {

class UITextBox;

class ChatTemplates {
public:
    static constexpr const char* MESSAGE_ITEM_PATH = "Prefabs/Photon/UITextMessageItem";
    static constexpr const char* EMOJI_ITEM_PATH = "Prefabs/Photon/UIEmojiItem";

    // The quick-chat sentences every card's bubble holds, by index.
    static const std::vector<std::string>& Sentences();
    static void RegisterAll();
    // A bubble over the top of a result card; hidden until a message comes.
    static UITextBox* BuildTextBox(engine::ui::RectTransform* card);
};

}  // namespace Quofen
