#pragma once
// Runs the store's in-app review flow and reports its start and outcome.
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"
#include "framework/platform/ReviewClient.h"

namespace Quofen {

class AppReviewManager : public SingletonMono<AppReviewManager> {
public:
    static constexpr const char* TYPE_NAME = "AppReviewManager";

    void StartRequestReview();
    bool IsFlowRunning() const { return m_playReviewInfo.has_value(); }

private:
    engine::Routine RequestReview();

    std::unique_ptr<ReviewClient> m_reviewManager;
    std::optional<ReviewTicket> m_playReviewInfo;
};

}  // namespace Quofen
