#pragma once
// One card of the battle result: the player's avatar, frame, name and final
// score, the winner (or draw) label and the points the battle gave.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "pvp/battle/PhotonPlayerModel.h"
#include "pvp/chat/UITextBox.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class UIPlayerFinished : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> imgAvatar;
    engine::Ref<engine::ui::Image> imgFrame;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::ui::Image> winnerLabel;
    // Shown on the winner label for a draw; the label's own art is the win.
    std::string drawSprite;
    // The label's words, when it has any (DRAW for a draw).
    engine::Ref<engine::ui::Text> txtWinner;
    engine::Ref<engine::GameObject> resultPoint;
    engine::Ref<engine::ui::Text> txtPoint;
    // The card's quick-chat bubble.
    engine::Ref<UITextBox> textBox;
    std::shared_ptr<PhotonPlayerModel> playerModel;

    void SetUp(std::shared_ptr<PhotonPlayerModel> model);
    // >= 0 shows the label (0 as a draw), < 0 hides it; the points always show.
    void SetWinner(int indexResult, int point);
    void ForceFinshed(int32_t endScore);

    int32_t Score() const { return playerModel ? playerModel->Score : 0; }
    bool IsFinished() const { return playerModel && playerModel->IsFinished; }
    UITextBox* TextBox() const { return textBox.Get(); }
    // Whether the label shows the draw art (tests and the screenshot check).
    bool ShowsDraw() const { return m_showsDraw; }
    bool ShowsWinner() const;
    std::string PointText() const;

private:
    bool m_showsDraw = false;
};

}  // namespace Quofen
