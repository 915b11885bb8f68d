/*
 * Builds popups from templates, keeps them in a list with the latest shown first, and animates
 * them in and out. A request goes through CreatePopUp, which finds or builds the object, then
 * Show, which activates it, then PopUpAppear, which starts the tween. m_rest holds the scale and
 * position each tweened popup belongs at, and SettlePopUp must read it before a new tween or a new
 * rest state is set. Closing ends in DisablePopUp, which hides the object without destroying it
 * and then decides whether the black background may go.
 */
#include "framework/ui/popup/UIPopUpManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"

namespace Quofen {
namespace {
engine::Ref<UIPopUpManager>& CurrentManager() {
    static engine::Ref<UIPopUpManager> manager;
    return manager;
}
}  // namespace

// "UI/Popups/Shop" gives the name "Shop" and keeps the whole path for the template lookup; a path
// without a slash serves as both. Two paths with the same last part would share one popup, since
// reuse goes by name.
UIPopUpTemplate UIPopUpTemplate::FromPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return {slash == std::string::npos ? path : path.substr(slash + 1), path};
}

UIPopUpManager* UIPopUpManager::Instance() { return CurrentManager().Get(); }

float UIPopUpManager::ComputeTargetScale(int screenWidth, int screenHeight) {
    // A minimised window reports a zero size; there is nothing to fit then.
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const int q = screenHeight / screenWidth;
    const float s = std::min(1.0f, static_cast<float>(q) / (m_targetScreenHeight / m_targetScreenWidth));
    return std::isfinite(s) ? s : 1.0f;
}

// The manager that woke last is the current one. The scale is taken once here, so a later change
// of screen size does not alter it.
void UIPopUpManager::Awake() {
    CurrentManager() = this;
    m_targetScaleX = ComputeTargetScale(engine::Screen::width(), engine::Screen::height());
    m_targetScale = {m_targetScaleX, m_targetScaleX, 1};
}

void UIPopUpManager::OnDestroy() {
    // A newer manager may have registered before this one is destroyed, and its registration must
    // stay.
    if (CurrentManager().Get() == this) CurrentManager().Reset();
}

std::vector<engine::GameObject*> UIPopUpManager::ListPopUp() const {
    std::vector<engine::GameObject*> out;
    // Popups that no longer exist are skipped but stay listed; CreatePopUp erases them when its
    // search passes them.
    for (const auto& ref : m_listPopUp)
        if (engine::GameObject* go = ref.Get()) out.push_back(go);
    return out;
}

void UIPopUpManager::ShowBlackBG() {
    if (engine::GameObject* bg = m_objBlackBG.Get(); bg && !bg->activeSelf()) bg->SetActive(true);
}

engine::GameObject* UIPopUpManager::CreatePopUp(const UIPopUpTemplate& obj, PopUpAppearType appearType,
                                                float timeAnimationAppear, engine::Vector3 pos, bool keepScale,
                                                bool hasBlackBG, bool isBoardFull) {
    // Checked before the background is raised, so a request for an unregistered template does not
    // leave the screen darkened with no popup on it.
    if (!obj.IsSet() || !engine::Templates::Has(obj.path)) return nullptr;
    if (hasBlackBG) ShowBlackBG();

    engine::GameObject* popup = nullptr;
    for (auto it = m_listPopUp.begin(); it != m_listPopUp.end();) {
        engine::GameObject* go = it->Get();
        if (!go) {
            it = m_listPopUp.erase(it);
            continue;
        }
        if (go->name == obj.name) {
            popup = go;
            // Moving the node to the front keeps the list ordered by latest showing, which
            // CloseNewestPopUp relies on. The splice copies nothing, and the loop ends right after
            // it.
            m_listPopUp.splice(m_listPopUp.begin(), m_listPopUp, it);
            break;
        }
        ++it;
    }

    bool wasActive = false;
    if (popup) {
        // Read before Show activates the popup, because afterwards a fresh showing and a repeated
        // one look the same.
        wasActive = popup->activeSelf();
        // The popup may still be moving from an earlier opening or shrinking from
        // ClosePopupFromButton.
        SettlePopUp(popup);
    } else {
        // The parent and the scale are chosen only when the popup is built; a later request with
        // other isBoardFull or keepScale values reuses it as it is.
        engine::Transform* parent = isBoardFull ? m_tranBoardFull.Get() : m_tranParent.Get();
        popup = engine::Templates::Instantiate(obj.path, parent, false);
        if (!popup) return nullptr;
        // The next request finds the popup by this name, so renaming the object elsewhere would
        // make CreatePopUp build a second one.
        popup->name = obj.name;
        m_listPopUp.emplace_front(popup);
        popup->transform()->localScale = keepScale ? engine::Vector3::one() : m_targetScale;
    }
    return Show(popup, appearType, timeAnimationAppear, pos, wasActive);
}

engine::GameObject* UIPopUpManager::CreatePopUp(const std::string& resourcesPath, PopUpAppearType appearType,
                                                float timeAnimationAppear, engine::Vector3 newPos, bool keepScale,
                                                bool hasBlackBG, bool isBoardFull) {
    return CreatePopUp(UIPopUpTemplate::FromPath(resourcesPath), appearType, timeAnimationAppear, newPos, keepScale,
                       hasBlackBG, isBoardFull);
}

engine::GameObject* UIPopUpManager::Show(engine::GameObject* popup, PopUpAppearType appearType, float time,
                                         engine::Vector3 pos, bool wasActive) {
    // Last among its siblings, the popup draws over the others on the same parent.
    popup->transform()->SetAsLastSibling();
    popup->SetActive(true);
    // Already on screen, activation hooks do not run again; the content is
    // still refreshed for the new request.
    if (wasActive)
        for (UIPopUp* view : popup->GetComponents<UIPopUp>()) view->UpdateView();
    if (appearType != PopUpAppearType::None) PopUpAppear(popup, appearType, time, pos);
    return popup;
}

void UIPopUpManager::RememberRest(engine::GameObject* popUp, engine::Vector3 localScale,
                                  engine::Vector3 localPosition) {
    // Keyed by instance, so each new tween replaces the popup's earlier rest state.
    m_rest[popUp->GetInstanceID()] = {localScale, localPosition};
}

void UIPopUpManager::SettlePopUp(engine::GameObject* popUp) {
    engine::Transform* t = popUp->transform();
    // Without a running tween the popup is left alone, as the stored state may be older than its
    // present scale and position.
    if (!engine::Tween::IsTweening(t)) return;
    engine::Tween::Kill(t);
    if (auto it = m_rest.find(popUp->GetInstanceID()); it != m_rest.end()) {
        t->localScale = it->second.localScale;
        t->localPosition = it->second.localPosition;
    }
}

void UIPopUpManager::PopUpAppear(engine::GameObject* popUp, PopUpAppearType type, float timeAnimation,
                                 engine::Vector3 pos) {
    if (!popUp) return;
    engine::Transform* t = popUp->transform();
    // Must come before the switch: the cases read the current scale and position as the resting
    // ones, and a popup caught at 0.85 of its size would otherwise keep that as its full size.
    SettlePopUp(popUp);
    switch (type) {
    case PopUpAppearType::MoveDownToUp:
        // The tween drives y alone, so the rest is x 0, y 0 and the present depth. The start
        // position below sets x to 0 for the same reason.
        RememberRest(popUp, t->localScale, {0, 0, t->localPosition.z});
        t->localPosition = {0, -1000, t->localPosition.z};
        engine::Tween::LocalMoveY(t, 0, timeAnimation).SetEase(engine::Ease::OutQuad);
        break;
    case PopUpAppearType::MoveUpToDown:
        RememberRest(popUp, t->localScale, {0, 0, t->localPosition.z});
        t->localPosition = {0, 1500, t->localPosition.z};
        engine::Tween::LocalMoveY(t, 0, timeAnimation).SetEase(engine::Ease::OutQuad);
        break;
    case PopUpAppearType::ScaleSmallToBig: {
        // Kept before the scale is reduced. A popup resting at 1 starts at 0.7 and grows back to
        // 1; one resting at 0.5 starts at 0.35.
        const engine::Vector3 resting = t->localScale;
        RememberRest(popUp, resting, t->localPosition);
        t->localScale = resting * 0.7f;
        engine::Tween::Scale(t, resting, timeAnimation).SetEase(engine::Ease::OutQuad);
        break;
    }
    case PopUpAppearType::ScaleFromButton: {
        const engine::Transform* parent = t->parent();
        // The tween below ends at the world origin, but the rest state is local, so the origin is
        // converted into the parent's space. This case ends at the target scale even for a popup
        // built with keepScale.
        RememberRest(popUp, m_targetScale, parent ? parent->InverseTransformPoint({0, 0, 0}) : engine::Vector3{});
        t->SetPosition(pos);
        t->localScale = {0.2f, 0.2f, 1};
        engine::Tween::Scale(t, m_targetScale, timeAnimation).SetEase(engine::Ease::InOutQuad);
        engine::Tween::Move(t, {0, 0, 0}, timeAnimation).SetEase(engine::Ease::InOutQuad);
        break;
    }
    case PopUpAppearType::None:
    default:
        break;
    }
}

void UIPopUpManager::DisablePopUp(engine::GameObject* obj) {
    if (obj) {
        // Only popups made by this manager are hidden; another object is left as it is. A null
        // argument still leads to the background check below.
        const bool known = std::any_of(m_listPopUp.begin(), m_listPopUp.end(),
                                       [obj](const engine::Ref<engine::GameObject>& r) { return r.Get() == obj; });
        if (known) obj->SetActive(false);
    }
    // The background is shared, so it stays while another popup is active, even one that did not
    // ask for it.
    if (!IsAnyPopupActive()) DisableBlackImage();
}

// Shrinks the popup towards pos and hides it when the scale tween completes. It ends in
// DisablePopUp, not UIPopUp::ClosePopUp, so close tracking and closing overrides do not run on
// this path.
void UIPopUpManager::ClosePopupFromButton(engine::GameObject* popUp, float timeAnimation, engine::Vector3 pos) {
    if (!popUp) return;
    engine::Transform* t = popUp->transform();
    SettlePopUp(popUp);
    // Lets a showing that interrupts the shrink put the popup back at its full size and place.
    RememberRest(popUp, t->localScale, t->localPosition);
    // The tween can outlast the manager or the popup, so the callback holds references it can test
    // instead of raw pointers.
    engine::Ref<UIPopUpManager> self(this);
    engine::Ref<engine::GameObject> target(popUp);
    engine::Tween::Scale(t, engine::Vector3{0, 0, 0}, timeAnimation)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self, target] {
            if (self && target) self->DisablePopUp(target.Get());
        });
    engine::Tween::Move(t, pos, timeAnimation).SetEase(engine::Ease::InOutQuad);
}

void UIPopUpManager::CreateNotificationPopUp(const std::string& title, const std::string& description,
                                             std::function<void()> action) {
    if (!m_prefBoardNotify.IsSet()) return;
    // One popup serves all notifications: a second request while the first is open replaces its
    // texts and its pending action.
    auto* popup = CreatePopUp<UIPopUpNotification>(m_prefBoardNotify, PopUpAppearType::ScaleSmallToBig, 0.4f,
                                                   {0, 0, 0}, true, true, false);
    if (popup) popup->SetUp(title, description, std::move(action));
}

void UIPopUpManager::CreatePopUpPvPNotification(const std::string& title, const std::string& msg,
                                                const std::string& buttonName, bool isButtonPurple, bool isReduel,
                                                std::function<void()> actionRefuse,
                                                std::function<void()> actionConfirm) {
    // With None no tween starts, so the 0.4 has no effect here. No black background is requested
    // either.
    auto* popup = CreatePopUp<UI_PopUp_PvPNotification>(std::string(GameDataFilePath::UI_POPUP_PvPNOTIFICATION), PopUpAppearType::None,
                                                        0.4f, {0, 0, 0}, true, false, false);
    if (popup)
        popup->SetUp(title, msg, buttonName, isButtonPurple, isReduel, std::move(actionRefuse),
                     std::move(actionConfirm));
}

void UIPopUpManager::CloseNewestPopUp() {
    for (const auto& ref : m_listPopUp) {
        engine::GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy()) continue;
        // Goes through the virtual ClosePopUp so that overrides run, such as a notification's
        // action. An object without a UIPopUp is just hidden.
        if (UIPopUp* popup = go->GetComponent<UIPopUp>()) popup->ClosePopUp(false, true);
        else DisablePopUp(go);
        // One popup per call. Stopping here also matters because a closing action may open another
        // popup and reorder the list being walked.
        return;
    }
}

bool UIPopUpManager::IsAnyPopupActive() const {
    return std::any_of(m_listPopUp.begin(), m_listPopUp.end(), [](const engine::Ref<engine::GameObject>& r) {
        // Looks at the popup's own active flag, so a popup under a hidden parent still counts,
        // unlike in CloseNewestPopUp.
        return r.Get() && r.Get()->activeSelf();
    });
}

void UIPopUpManager::DisableBlackImage() {
    if (engine::GameObject* bg = m_objBlackBG.Get(); bg && bg->activeSelf()) bg->SetActive(false);
}

void UIPopUpManager::PlayButtonSound() {
    if (OnPlayButtonSound) OnPlayButtonSound();
}

}  // namespace Quofen
