/*
 * Turns button presses into analytics events, a stored rated flag and calls on the view given to
 * the constructor. A star press finishes the popup by itself, while submitting uses the text last
 * passed to OnReviewChanged.
 */
#include "framework/config/RateUsActions.h"

#include "framework/analytics/IProfileHooks.h"
#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/platform/AppReviewManager.h"

namespace Quofen {

void RateUsActions::TrackingShowPopup() { TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_RATE_SHOW); }

void RateUsActions::TrackingClosePopup() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_RATE_CLOSE);
}

void RateUsActions::OnButtonStar(int index) {
    starRate = index;
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_RATE_RATING, std::to_string(index));
    // A press of 4 or 5 passes here, sets the flag and asks for a review; a 3 is only logged.
    if (starRate >= REVIEW_MIN_STAR) {
        IProfileHooks::Get().SetIsRated(true);
        AppReviewManager::Instance()->StartRequestReview();
    }
    m_view.ClosePopUp(true);
}

void RateUsActions::OnButtonNever() {
    // Sets the same flag as a high rating, so readers of it cannot tell the two apart.
    IProfileHooks::Get().SetIsRated(true);
    m_view.ClosePopUp(true);
}

void RateUsActions::OnButtonCancel() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_RATE_CLOSE_REVIEW);
    m_view.ClosePopUp(true);
}

void RateUsActions::OnButtonSubmit() {
    // The early return keeps the popup open for typing.
    if (m_contentReview.empty()) {
        m_view.ShowNotification("FAILED", "WRITE_YOUR_FEEDBACK");
        return;
    }
    m_view.ClosePopUp(true);
    m_view.ShowNotification("SUCCESS", "THANKS_FOR_REVIEW");
    TrackingManager::Instance()->LogEvent(TrackingEventName::POPUP_RATE_REVIEW);
}

}  // namespace Quofen
