#pragma once
// One sentence of the quick-chat popup; pressing it sends the sentence.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UI_PopUp_Chat;

class UITextMessageItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> txtMsg;
    int index = 0;
    engine::Ref<UI_PopUp_Chat> popUp_Chat;

    void SetUp(const std::string& msg, int itemIndex, UI_PopUp_Chat* popUp);
    void OnButtonSendMsg();
};

}  // namespace Quofen
