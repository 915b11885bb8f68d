#pragma once
// Two Christmas widgets that nothing in the game opens: a promotion popup
// that closes by shrinking towards a target button, and a reward ball that
// pops up at a place.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gameplay/ui/TweenConfig.h"

namespace engine {
class BoxCollider2D;
class Transform;
struct Sprite;
} // namespace engine
namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro {

class UI_PopUp_XMasPromotion : public UIPopUp {
public:
    static constexpr float CLOSE_SECONDS = 0.68f;
    engine::Ref<engine::Transform> m_btnTarget;

    void Setup(engine::Transform* target);
    void OnButtonClose();
};

class UIXMasBallReward : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> m_img;
    engine::Ref<engine::BoxCollider2D> m_rig;
    engine::Ref<engine::Transform> m_trans;

    void Init(std::shared_ptr<engine::Sprite> sprite);
    void Appear(engine::Vector3 position, const TweenConfig& tweenScale);
    engine::Transform* Trans() const { return m_trans.Get(); }
    engine::BoxCollider2D* Rid() const { return m_rig.Get(); }
};

} // namespace Quofen::Tessiro
