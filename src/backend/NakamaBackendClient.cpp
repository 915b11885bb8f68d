/*
 * Passes the backend calls of the rest of the game on to the shared NakamaManager and keeps no
 * state of its own. Readiness questions, account updates and page reads look the manager up with
 * TryGetInstance and answer false, an empty map, nullopt or a failure action, or do nothing, when
 * there is none. Score submissions and the SDK setup go through Instance instead. A submission's
 * task is turned into a callback by Complete, while leaderboard pages stay tasks for the caller to
 * await.
 */
#include "backend/NakamaBackendClient.h"

#include "backend/NakamaManager.h"

namespace Quofen::NakamaClient {
namespace {

// The completion runs when the submission's task ends, on the main thread.
void Complete(engine::Task<NakamaManager::ScoreRank> task, IBackendClient::ScoreDone done) {
    // Without a callback nobody waits for the score and rank, so no continuation is attached.
    if (!done) return;
    task.Then([done = std::move(done)](engine::Task<NakamaManager::ScoreRank>& finished) {
        // Result is asked for only after success. A failed or cancelled task reports a default
        // ScoreRank, so the callback runs in that case too.
        const auto result = finished.IsCompletedSuccessfully() ? finished.Result() : NakamaManager::ScoreRank{};
        done(result.score, result.rank);
    });
}

}  // namespace

bool NakamaBackendClient::IsInitialized() const {
    const auto* manager = NakamaManager::TryGetInstance();
    return manager && manager->IsInitialized();
}

bool NakamaBackendClient::IsReady() const {
    const auto* manager = NakamaManager::TryGetInstance();
    return manager && manager->IsReady();
}

bool NakamaBackendClient::HasAccount() const { return IsReady(); }

void NakamaBackendClient::SubmitLeaderboardScore(int32_t score, const std::string& leaderboardId,
                                                 bool isLocalLeaderboard, ScoreDone done) {
    Complete(NakamaManager::Instance()->SubmitLeaderboardScore(score, leaderboardId, isLocalLeaderboard), std::move(done));
}

void NakamaBackendClient::SubmitBattleOnlineScore(int32_t score, const std::string& leaderboardId, ScoreDone done) {
    Complete(NakamaManager::Instance()->SubmitBattleOnlineScore(score, leaderboardId), std::move(done));
}

std::map<std::string, std::string> NakamaBackendClient::GetUserMetadata() const {
    const auto* manager = NakamaManager::TryGetInstance();
    return manager ? manager->GetUserMetadata() : std::map<std::string, std::string>{};
}

void NakamaBackendClient::UpdateVIPStatus(int32_t isVIP) {
    // The returned task is dropped and no actions are passed, so the caller does not learn how the
    // update ended.
    if (auto* manager = NakamaManager::TryGetInstance()) manager->UpdateVIPStatus(isVIP);
}

void NakamaBackendClient::UpdateAvatarAndFrame(int32_t avatarID, int32_t frameID) {
    if (auto* manager = NakamaManager::TryGetInstance()) manager->UpdateAvatarAndFrame(avatarID, frameID);
}

bool NakamaBackendClient::SetupSDK() { return NakamaManager::Instance()->SetupSDK(); }

// The strings are taken by value because the coroutine may outlive the caller's own; a reference
// could dangle while the page is awaited.
engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> NakamaBackendClient::GetLeaderboardData(
    std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
    bool isLocalLeaderboard, engine::CancellationToken cancellationToken) {
    auto* manager = NakamaManager::TryGetInstance();
    if (!manager) co_return std::nullopt;
    co_return co_await manager->GetLeaderboardData(std::move(leaderboardId), limit, std::move(cursor), defaultScore,
                                                   isLocalLeaderboard, cancellationToken);
}

engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> NakamaBackendClient::GetLeaderboardBattleOnlineData(
    std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
    engine::CancellationToken cancellationToken) {
    auto* manager = NakamaManager::TryGetInstance();
    if (!manager) co_return std::nullopt;
    co_return co_await manager->GetLeaderboardBattleOnlineData(std::move(leaderboardId), limit, std::move(cursor),
                                                               defaultScore, cancellationToken);
}

void NakamaBackendClient::UpdateUserDisplayName(const std::string& displayName, std::function<void()> onSuccess,
                                                std::function<void()> onFailed) {
    auto* manager = NakamaManager::TryGetInstance();
    if (!manager) {
        // A missing manager counts as a failed update, so the caller still gets an answer.
        if (onFailed) onFailed();
        return;
    }
    manager->UpdateUserDisplayName(displayName, std::move(onSuccess), std::move(onFailed));
}

}  // namespace Quofen::NakamaClient
