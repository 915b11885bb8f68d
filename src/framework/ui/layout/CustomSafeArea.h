#pragma once
// Fits a panel to the screen's safe area (clear of notches and rounded
// corners), horizontally and/or vertically. The bottom edge stays at the
// bottom of the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace Quofen {

enum class ScreenOrientation { AutoRotation, Portrait, Landscape };

class CustomSafeArea : public engine::Behaviour {
public:
    engine::ui::RectTransform* Panel = nullptr;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    int LastScreenSize[2] = {0, 0};
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    void Awake() override;
    void Refresh();
    // The top inset in world units of the camera.
    float GetHeightTopSafeArea(const engine::Camera& cam) const;
    // The bottom inset in reference canvas units.
    float GetHeightBottomSafeArea();

    float MaxY() const { return m_maxY; }
    float MinY() const { return m_minY; }

private:
    void ApplySafeArea(engine::Rect r);

    float m_maxY = 1;
    float m_minY = 0;
};

}  // namespace Quofen
