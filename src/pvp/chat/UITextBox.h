#pragma once
// The speech bubble of a battle result card: a quick-chat sentence or an
// emoji pops in and hides again 3 s later (a new message restarts the 3 s).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Text;
}

namespace Quofen {

class UITextBox : public engine::Behaviour {
public:
    static constexpr float SHOWN_SECONDS = 3.0f;

    // The quick-chat sentences, by index (set in the template).
    std::vector<std::string> sentences;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::ui::Text> txtMsg;
    // Views of emoji 1 to 10 and of 11 to 20; each array's views share one parent.
    std::vector<engine::Ref<engine::anim::SkeletonAnimation>> animDAs;
    std::vector<engine::Ref<engine::anim::SkeletonAnimation>> animTNus;

    // Type 0 is a sentence, any other an emoji.
    void ShowMessage(int msgType, int index);
    void ShowText(int index);
    void ShowEmoji(int index);
    const std::vector<std::string>& Sentences() const { return sentences; }

    bool IsShowing() const;
    // What the bubble shows: the sentence, or "" for an emoji.
    std::string ShownText() const;
    // The emoji number shown (1 to 20), 0 for a sentence.
    int ShownEmoji() const { return m_shownEmoji; }

private:
    void PopIn();
    void Hide();
    static void SetGroup(const std::vector<engine::Ref<engine::anim::SkeletonAnimation>>& views, bool shown, int number);

    int m_shownEmoji = 0;
};

}  // namespace Quofen
