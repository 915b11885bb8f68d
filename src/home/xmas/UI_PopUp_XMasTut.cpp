/*
 * Opens the event's explanation popup and runs a given action once it is closed. Open creates the
 * popup and stores the action through Setup, and both continue buttons lead to the same
 * ClosePopUp. UpdateView shows exactly one of the two buttons, chosen by whether the tutorial is
 * recorded as completed.
 */
#include "home/xmas/UI_PopUp_XMasTut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen::Tessiro {

UI_PopUp_XMasTut* UI_PopUp_XMasTut::Open(std::function<void()> onClosePopUp)
{
    auto* popups = UIPopUpManager::Instance();
    if (!popups)
        return nullptr;
    auto* popup =
        popups->CreatePopUp<UI_PopUp_XMasTut>(std::string(TEMPLATE_PATH), PopUpAppearType::None, 0.4f, {}, true, true);
    if (popup)
        popup->Setup(std::move(onClosePopUp));
    return popup;
}

void UI_PopUp_XMasTut::Setup(std::function<void()> onClosePopUp) { m_onClosePopUp = std::move(onClosePopUp); }

void UI_PopUp_XMasTut::Start()
{
    UIPopUp::Start();
    for (auto* b : {m_btnContinue.Get(), m_btnContinueTut.Get()})
        if (b)
            b->onClick.AddListener(this, [this] { ClosePopUp(true, false); });
}

void UI_PopUp_XMasTut::UpdateView()
{
    const bool joined = QFPlayerPrefsDefine::IsEventXMasTutCompleted();
    if (auto* b = m_btnContinue.Get())
        b->gameObject()->SetActive(joined);
    if (auto* b = m_btnContinueTut.Get())
        b->gameObject()->SetActive(!joined);
}

void UI_PopUp_XMasTut::ClosePopUp(bool hasSound, bool closeByButtonBack)
{
    // The base close comes first, so the action starts with the closing already under way. The
    // action is moved out and the member cleared before the call, so a second close, even one made
    // from inside the action, finds nothing to run.
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    auto action = std::move(m_onClosePopUp);
    m_onClosePopUp = nullptr;
    if (action)
        action();
}

} // namespace Quofen::Tessiro
