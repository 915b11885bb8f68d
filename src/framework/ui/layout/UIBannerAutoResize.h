#pragma once
// Shrinks a board to leave room for a banner (or a medium rectangle) at the
// top or the bottom of the screen, and gives the room back once the player
// has bought the removal of ads.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace Quofen {

class UIBannerAutoResize : public engine::Behaviour {
public:
    static constexpr int BANNER_TOP = 2;

    bool m_isAutoResize = true;
    engine::Ref<engine::ui::Canvas> m_mainCanvas;
    engine::Ref<engine::ui::RectTransform> m_boardResizer;
    engine::Ref<engine::ui::RectTransform> m_topAd;
    engine::Ref<engine::ui::RectTransform> m_bottomAd;
    engine::Ref<engine::GameObject> m_topSafeArea;
    bool m_isMREC = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResizeBoard();
    void DoResizeBoard(bool isRemoveAds, int bannerPosition, bool isMrec);
    void SetupTopOptional();

private:
    void OnAdsStatusChange();
};

}  // namespace Quofen
