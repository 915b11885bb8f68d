/*
 * Logs the popup's show, close and click events and sends the player to the address held in the
 * remote configuration.
 */
#include "framework/config/UIPopUpUpdateGame.h"

#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

void UIPopUpUpdateGame::TrackingShowPopup() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_SHOW);
}

void UIPopUpUpdateGame::TrackingClosePopup() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_CLOSE);
}

void UIPopUpUpdateGame::OnButtonUpdate() {
    // Read at the moment of the press, so a configuration applied while the popup is up counts. No
    // result is checked: the click is logged either way.
    PlatformBridge::OpenURL(IRemoteConfigHost::Get().RemoteConfigData().QUpdateNewGame);
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_CLICK);
    m_view.ClosePopUp(true);
}

}  // namespace Quofen
