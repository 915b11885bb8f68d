#pragma once
// One emoji of the quick-chat popup, animated from its set's view; pressing
// it sends the emoji.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

namespace Quofen {

class UI_PopUp_Chat;

class UIEmojiItem : public engine::Behaviour {
public:
    engine::Ref<engine::anim::SkeletonAnimation> animDA;   // emoji 1 to 10
    engine::Ref<engine::anim::SkeletonAnimation> animTnu;  // emoji 11 to 20
    engine::Ref<engine::anim::SkeletonAnimation> currentAnim;
    int index = 0;
    engine::Ref<UI_PopUp_Chat> popUp_Chat;

    void SetUp(int itemIndex, UI_PopUp_Chat* popUp);
    void OnButtonSendMsg();
};

}  // namespace Quofen
