/*
 * Fills one result card from a PhotonPlayerModel and then marks its outcome. SetUp keeps the model
 * shared with its caller and draws from it, and ForceFinshed writes a final score into that same
 * model before drawing again. SetWinner handles the label and the points apart from the model, so
 * it can follow either.
 */
#include "pvp/result/UIPlayerFinished.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/chat/UITextBox.h"

namespace Quofen {

void UIPlayerFinished::SetUp(std::shared_ptr<PhotonPlayerModel> model) {
    // A null model becomes a fresh one, so the reads below need no check and a missing player
    // still gets a card.
    playerModel = model ? std::move(model) : std::make_shared<PhotonPlayerModel>();
    if (engine::ui::Text* t = txtName.Get()) t->SetText(playerModel->Name.value_or(""));
    if (engine::ui::Text* t = txtScore.Get()) t->SetText(std::to_string(playerModel->Score));
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) {
        auto show = [](engine::ui::Image* image, const std::string& path) {
            // An empty path or a failed load keeps the sprite the image already has.
            if (!image || path.empty()) return;
            if (auto sprite = engine::Resources::LoadSprite(path)) image->sprite = sprite;
        };
        show(imgAvatar.Get(), profile->GetUserAvatar(playerModel->AvatarID));
        show(imgFrame.Get(), profile->GetUserFrame(playerModel->FrameID));
    }
}

void UIPlayerFinished::SetWinner(int indexResult, int point) {
    if (engine::ui::Image* label = winnerLabel.Get()) {
        label->gameObject()->SetActive(indexResult >= 0);
        if (indexResult == 0) {
            m_showsDraw = true;
            if (!drawSprite.empty()) label->SetSprite(drawSprite);
            if (engine::ui::Text* words = txtWinner.Get()) words->SetText("DRAW");
        }
    }
    if (engine::ui::Text* t = txtPoint.Get()) t->SetText("+" + std::to_string(point));
    if (resultPoint) resultPoint->SetActive(true);
}

// Everyone holding the shared model sees the new score and the finished flag, not just this card.
void UIPlayerFinished::ForceFinshed(int32_t endScore) {
    if (!playerModel) playerModel = std::make_shared<PhotonPlayerModel>();
    playerModel->Score = endScore;
    playerModel->IsFinished = true;
    SetUp(playerModel);
}

bool UIPlayerFinished::ShowsWinner() const {
    const engine::ui::Image* label = winnerLabel.Get();
    return label && label->gameObject()->activeSelf();
}

std::string UIPlayerFinished::PointText() const {
    const engine::ui::Text* t = txtPoint.Get();
    return t ? t->text : std::string();
}

}  // namespace Quofen
