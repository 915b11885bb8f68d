#pragma once
// The store's in-app review flow, as a recorded stand-in: asking for a
// review ticket and launching the flow with it each answer through an
// operation that is done at once, with the outcome the script sets.
#include <memory>
#include <optional>

namespace Quofen {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };

struct ReviewTicket {
    int Id = 0;
};

struct ReviewOperation {
    bool IsDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<ReviewTicket> Result;
};

class ReviewClient {
public:
    struct Script {
        ReviewErrorCode TicketError = ReviewErrorCode::NoError;
        ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
    };

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket);

    static void SetScript(Script script);
    static int TicketRequests();
    static int Launches();
    static void Reset();
};

}  // namespace Quofen
