#include "framework/platform/AppReviewManager.h"

#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"

namespace Quofen {

void AppReviewManager::StartRequestReview() { StartRoutine(RequestReview()); }

engine::Routine AppReviewManager::RequestReview() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::APP_REVIEW_START);
    m_reviewManager = std::make_unique<ReviewClient>();

    auto request = m_reviewManager->RequestReviewFlow();
    co_await engine::WaitUntil([request] { return request->IsDone; });
    if (request->Error != ReviewErrorCode::NoError || !request->Result) co_return;

    m_playReviewInfo = request->Result;
    auto launch = m_reviewManager->LaunchReviewFlow(*m_playReviewInfo);
    co_await engine::WaitUntil([launch] { return launch->IsDone; });
    m_playReviewInfo.reset();
    TrackingManager::Instance()->LogEvent(TrackingEventName::APP_REVIEW_FINISH,
                                          launch->Error != ReviewErrorCode::NoError ? "fail" : "success");
}

}  // namespace Quofen
