#pragma once
// A full-screen page around the mediation medium rectangle: a countdown of
// 3 s of frames, then a close button. Built from the template
// "Ads/Ads_MRec_FullScreen" (canvas, countdown text and object, close
// button), which RegisterTemplate registers.
//
// It drives the medium rectangle through the ads façade's calls, which the
// façade installs with SetMRecCalls.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasScaler;
class Text;
}  // namespace engine::ui

namespace Quofen::Ads {

class MAXMRecFullScreen : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "Ads/Ads_MRec_FullScreen";
    static constexpr float TIME_COUNTDOWN = 3.0f;

    struct MRecCalls {
        std::function<void()> ShowMRec;
        std::function<void()> HideMRec;
        std::function<void()> ManualRefreshMRec;
    };
    static void SetMRecCalls(MRecCalls calls);
    static void RegisterTemplate();

    engine::Ref<engine::GameObject> m_btnClose;
    engine::Ref<engine::ui::Text> m_txtCountdown;
    engine::Ref<engine::GameObject> m_objCountdown;
    engine::Ref<engine::ui::CanvasScaler> m_canvasScaler;
    bool m_isManualScale = false;
    float m_scaleTablet = 1;
    float m_scaleMobile = 0;

    void Awake() override;
    void Update() override;

    void SetupAds(std::function<void()> onClose);
    void OnButtonClose();

    bool IsCountingDown() const { return m_isCountDownAdsTime; }

private:
    struct AdCloseParts CloseParts() const;

    std::function<void()> m_onCloseAds;
    float m_timeCount = 0;
    bool m_isCountDownAdsTime = false;
};

}  // namespace Quofen::Ads
