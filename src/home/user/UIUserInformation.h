#pragma once
// The user bar at the top of the home and result screens: the avatar in its
// frame (a tap opens the profile), coins and stars on bars that follow the
// home theme, a dot for new cosmetics, and the debug button in debug builds.
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIImageBlender;

class UIUserInformation : public engine::Behaviour {
public:

    engine::ui::Image* m_imgAvatar = nullptr;
    engine::ui::Image* m_imgFrame = nullptr;
    engine::ui::Text* m_txtCoin = nullptr;
    engine::ui::Text* m_txtStar = nullptr;
    engine::GameObject* m_btnGMTool = nullptr;
    // Opens the debug tool (its popup template).
    std::function<void()> m_prefabGMTool;
    engine::GameObject* m_avatarNoti = nullptr;
    UIImageBlender* coinBarBlender = nullptr;
    UIImageBlender* starBarBlender = nullptr;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnButtonAvatar();
    void OnButtonGMTool();

    void ShowCoin();
    void ShowStar();
    void ShowAvatar();
    void ShowFrame();
    void ShowNotice();

private:
    void OnChangedHomeTheme();
};

}  // namespace Quofen::Tessiro::UI
