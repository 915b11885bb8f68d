/*
 * Handles the newer-game popup with the same three event names as UIPopUpUpdateGame, so the events
 * alone do not show which class sent them.
 */
#include "framework/config/UpdateGameActions.h"

#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

void UpdateGameActions::TrackingShowPopup() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_SHOW);
}

void UpdateGameActions::TrackingClosePopup() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_CLOSE);
}

void UpdateGameActions::OnButtonUpdate() {
    PlatformBridge::OpenURL(IRemoteConfigHost::Get().RemoteConfigData().QUpdateNewGame);
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_UPDATE_GAME_CLICK);
    // Only the click is logged by this method itself; the close event is sent by
    // TrackingClosePopup.
    m_view.ClosePopUp(true);
}

}  // namespace Quofen
