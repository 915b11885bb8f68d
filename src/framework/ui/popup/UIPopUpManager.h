#pragma once
// Shows the scene's dialogs on its popup layer. A popup is made from its
// template on the first request and kept: asked for again (by object name)
// it is brought to the front and shown again, so its state survives between
// showings. One manager per scene that shows popups.
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/popup/PopUpAppearType.h"

namespace engine::ui {
class Canvas;
}

namespace Quofen {

class UI_PopUp_PvPNotification;

// A popup template: the object name its popup carries (popups are found
// again by it) and the registered template that builds it.
struct UIPopUpTemplate {
    std::string name;
    std::string path;

    // Named like the file it stands for: the last part of the path.
    static UIPopUpTemplate FromPath(const std::string& path);
    bool IsSet() const { return !path.empty(); }
};

class UIPopUpManager : public engine::Behaviour {
public:
    static constexpr float m_targetScreenHeight = 1920.0f;
    static constexpr float m_targetScreenWidth = 1080.0f;

    // The current scene's manager, or null when the scene has none.
    static UIPopUpManager* Instance();

    // Scene-set.
    engine::Ref<engine::ui::Canvas> PopupCanvas;
    std::function<void()> OnPlayButtonSound;
    engine::Ref<engine::GameObject> m_objBlackBG;
    engine::Ref<engine::Transform> m_tranParent;
    engine::Ref<engine::Transform> m_tranBoardFull;
    UIPopUpTemplate m_prefBoardNotify;

    float TargetScaleX() const { return m_targetScaleX; }
    engine::Vector3 TargetScale() const { return m_targetScale; }
    // Every popup made in this scene, most recently shown first.
    std::vector<engine::GameObject*> ListPopUp() const;

    engine::GameObject* CreatePopUp(const UIPopUpTemplate& obj, PopUpAppearType appearType = PopUpAppearType::None,
                                    float timeAnimationAppear = 0.4f, engine::Vector3 pos = {}, bool keepScale = true,
                                    bool hasBlackBG = false, bool isBoardFull = false);
    // Null when nothing is registered at the path.
    engine::GameObject* CreatePopUp(const std::string& resourcesPath,
                                    PopUpAppearType appearType = PopUpAppearType::None,
                                    float timeAnimationAppear = 0.4f, engine::Vector3 newPos = {},
                                    bool keepScale = true, bool hasBlackBG = false, bool isBoardFull = false);
    // The popup's component of type T, or null.
    template <class T, class Source>
    T* CreatePopUp(const Source& source, PopUpAppearType appearType = PopUpAppearType::None,
                   float timeAnimationAppear = 0.4f, engine::Vector3 pos = {}, bool keepScale = true,
                   bool hasBlackBG = false, bool isBoardFull = false) {
        engine::GameObject* go =
            CreatePopUp(source, appearType, timeAnimationAppear, pos, keepScale, hasBlackBG, isBoardFull);
        return go ? go->GetComponent<T>() : nullptr;
    }

    void PopUpAppear(engine::GameObject* popUp, PopUpAppearType type, float timeAnimation, engine::Vector3 pos);
    void DisablePopUp(engine::GameObject* obj);
    void ClosePopupFromButton(engine::GameObject* popUp, float timeAnimation, engine::Vector3 pos);

    void CreateNotificationPopUp(const std::string& title, const std::string& description,
                                 std::function<void()> action);
    void CreatePopUpPvPNotification(const std::string& title, const std::string& msg, const std::string& buttonName,
                                    bool isButtonPurple, bool isReduel, std::function<void()> actionRefuse,
                                    std::function<void()> actionConfirm);

    void CloseNewestPopUp();
    bool IsAnyPopupActive() const;
    void DisableBlackImage();
    void PlayButtonSound();

    // The popup scale for a screen; 1 when the screen has no usable size.
    static float ComputeTargetScale(int screenWidth, int screenHeight);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Show(engine::GameObject* popup, PopUpAppearType appearType, float time, engine::Vector3 pos,
                             bool wasActive);
    // Where a popup's running tween brings it to rest (or, closing, where it
    // rested before).
    struct RestState {
        engine::Vector3 localScale;
        engine::Vector3 localPosition;
    };
    // A tween still moving the popup is stopped and the popup put at rest, so
    // a new showing never starts from a half-shrunk or half-moved popup.
    void SettlePopUp(engine::GameObject* popUp);
    void RememberRest(engine::GameObject* popUp, engine::Vector3 localScale, engine::Vector3 localPosition);
    void ShowBlackBG();

    std::list<engine::Ref<engine::GameObject>> m_listPopUp;
    float m_targetScaleX = 1;
    engine::Vector3 m_targetScale = engine::Vector3::one();
    std::map<uint64_t, RestState> m_rest;
};

}  // namespace Quofen
