#include "framework/platform/AppReviewManager.h"

#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"

namespace Quofen {

void AppReviewManager::StartRequestReview() { StartRoutine(RequestReview()); }

engine::Routine AppReviewManager::RequestReview() {
    TrackingManager::Instance()->LogEvent(TrackingEventName::APP_REVIEW_START);
    m_reviewManager = std::make_unique<ReviewClient>();

    // The waits hold plain pointers while the locals keep the operations
    // alive: GCC 12 destroys a co_await operand's lambda captures twice, so a
    // predicate that owned a shared_ptr freed the operation under us.
    const auto request = m_reviewManager->RequestReviewFlow();
    const ReviewOperation* requestOp = request.get();
    co_await engine::WaitUntil([requestOp] { return requestOp->IsDone; });
    if (request->Error != ReviewErrorCode::NoError || !request->Result) co_return;

    m_playReviewInfo = request->Result;
    const auto launch = m_reviewManager->LaunchReviewFlow(*m_playReviewInfo);
    const ReviewOperation* launchOp = launch.get();
    co_await engine::WaitUntil([launchOp] { return launchOp->IsDone; });
    m_playReviewInfo.reset();
    TrackingManager::Instance()->LogEvent(TrackingEventName::APP_REVIEW_FINISH,
                                          launch->Error != ReviewErrorCode::NoError ? "fail" : "success");
}

}  // namespace Quofen
