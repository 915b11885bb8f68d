#pragma once

#include "engine/core/Math.h"
#include "framework/ui/popup/UIPopUp.h"

#include <array>

namespace Quofen::Brevani {

class BrevaniGamePlay;

// The first game's hint: a hand pointing at the start tile, then at the
// next tile after each miss. The next touch closes it (and is also played).
class UIPopupMaingameTutorial : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Ingame/UIPopupMaingameTutorial";
    static constexpr float NEXT_TILE_HAND_OFFSET = 2.4f;

    engine::Ref<engine::GameObject> handObj;
    std::array<engine::Ref<engine::GameObject>, 2> txtTip;
    engine::Ref<BrevaniGamePlay> m_gameController;

    void Setup(BrevaniGamePlay* gameController);
    void TutorialStart();
    void NextTutorial();
    // Where the hand points, in world units (for tests and the view).
    engine::Vector3 HandTarget() const { return m_handTarget; }


    void Update() override;

private:
    void PointAt(engine::Vector3 world);

    engine::Vector3 m_handTarget;
};

} // namespace Quofen::Brevani
