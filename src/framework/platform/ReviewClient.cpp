/*
 * Answers both review steps from one shared script and counts the calls. The state is static, so a
 * script set beforehand applies to every client instance.
 */
#include "framework/platform/ReviewClient.h"

namespace Quofen {

namespace {
struct State {
    ReviewClient::Script script;
    int requests = 0;
    int launches = 0;
    int nextTicket = 1;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
    auto& s = S();
    ++s.requests;
    auto op = std::make_shared<ReviewOperation>();
    op->IsDone = true;
    op->Error = s.script.TicketError;
    // A ticket number is used up only on success: after one failed and one successful request, the
    // first ticket is still 1.
    if (op->Error == ReviewErrorCode::NoError) op->Result = ReviewTicket{s.nextTicket++};
    return op;
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewTicket&) {
    auto& s = S();
    ++s.launches;
    auto op = std::make_shared<ReviewOperation>();
    op->IsDone = true;
    op->Error = s.script.LaunchError;
    return op;
}

void ReviewClient::SetScript(Script script) { S().script = script; }
int ReviewClient::TicketRequests() { return S().requests; }
int ReviewClient::Launches() { return S().launches; }
// Restores the error-free script, zeroes both counters and restarts ticket numbers at 1.
void ReviewClient::Reset() { S() = State{}; }

}  // namespace Quofen
