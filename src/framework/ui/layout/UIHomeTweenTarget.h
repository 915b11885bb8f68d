#pragma once
// Where the home screen's reward animations fly to: the avatar button of
// the user bar and the home tab's button. One per home scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Quofen {

class UIHomeTweenTarget : public engine::Behaviour {
public:
    static UIHomeTweenTarget* Instance();

    engine::Ref<engine::Transform> m_btnAvatar;  // scene-set
    engine::Ref<engine::Transform> m_btnHome;    // set by the navigation bar

    engine::Transform* BtnAvatar() const { return m_btnAvatar.Get(); }
    engine::Transform* BtnHome() const { return m_btnHome.Get(); }
    void SetBtnHome(engine::Transform* btn) { m_btnHome = btn; }

    void Awake() override;
};

}  // namespace Quofen
