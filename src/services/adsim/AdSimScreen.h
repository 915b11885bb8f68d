#pragma once
// The visible side of the simulated ads: the full-screen panel (advertiser,
// countdown, a close button once the ad may be skipped) and the banner
// strips and boxes, on two canvases above everything else, on an object
// that survives scene loads. Each frame it steps the simulation and redraws
// what the simulation holds.
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace services::adsim {

class AdSimulation;
struct AdView;

class AdSimScreen : public engine::Behaviour {
public:
    static constexpr int FULL_SCREEN_ORDER = 32000;
    static constexpr int VIEW_ORDER = 31990;

    static AdSimScreen* Create(AdSimulation& simulation);
    // The simulation is going; the screen stops reading it.
    void Detach() { m_simulation = nullptr; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

    // For tests and screenshots: the close button as drawn.
    engine::ui::Button* CloseButton() const { return m_close.Get(); }

private:
    struct ViewParts {
        engine::Ref<engine::ui::Image> Background;
        engine::Ref<engine::ui::Image> Creative;
        engine::Ref<engine::ui::Text> Label;
    };

    void Build();
    void SyncFullScreen();
    void SyncViews();
    ViewParts MakeView();
    void Place(const AdView& view, ViewParts& parts);

    AdSimulation* m_simulation = nullptr;
    engine::Ref<engine::GameObject> m_fullScreenRoot;
    engine::Ref<engine::ui::Text> m_advertiser;
    engine::Ref<engine::ui::Text> m_kind;
    engine::Ref<engine::ui::Text> m_countdown;
    engine::Ref<engine::ui::Button> m_close;
    engine::Ref<engine::ui::Canvas> m_viewCanvas;
    std::map<int, ViewParts> m_views;
};

}  // namespace services::adsim
