/*
 * Moves two independent widgets. The popup remembers a target in Setup and, on closing, gives that
 * target's position to the popup manager. The ball takes its picture in Init and its place and
 * growth in Appear.
 */
#include "home/xmas/XMasDormantWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen::Tessiro {

void UI_PopUp_XMasPromotion::Setup(engine::Transform* target) { m_btnTarget = target; }

void UI_PopUp_XMasPromotion::OnButtonClose()
{
    SoundManager::Instance()->PlayButtonSound();
    auto* popups = UIPopUpManager::Instance();
    if (!popups)
        return;
    // Without a target the popup's own position is used, so it closes on the spot.
    const engine::Vector3 at = m_btnTarget ? m_btnTarget->position() : transform()->position();
    popups->ClosePopupFromButton(gameObject(), CLOSE_SECONDS, at);
}

void UIXMasBallReward::Init(std::shared_ptr<engine::Sprite> sprite)
{
    if (auto* image = m_img.Get()) {
        image->sprite = std::move(sprite);
        // The native size comes from the sprite, so the sprite has to be set first.
        image->SetNativeSize();
    }
}

void UIXMasBallReward::Appear(engine::Vector3 position, const TweenConfig& tweenScale)
{
    engine::Transform* t = m_trans ? m_trans.Get() : transform();
    t->SetPosition(position);
    // Zeroed before the tween starts, so the ball grows from nothing even if it was shown before.
    t->localScale = {0, 0, 1};
    engine::Tween::Scale(t, tweenScale.endValue, tweenScale.duration).SetEase(tweenScale.ease);
}

} // namespace Quofen::Tessiro
