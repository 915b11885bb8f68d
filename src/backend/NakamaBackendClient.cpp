#include "backend/NakamaBackendClient.h"

#include "backend/NakamaManager.h"

namespace Quofen::NakamaClient {
namespace {

// The completion runs when the submission's task ends, on the main thread.
void Complete(engine::Task<NakamaManager::ScoreRank> task, IBackendClient::ScoreDone done) {
    if (!done) return;
    task.Then([done = std::move(done)](engine::Task<NakamaManager::ScoreRank>& finished) {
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
    if (auto* manager = NakamaManager::TryGetInstance()) manager->UpdateVIPStatus(isVIP);
}

void NakamaBackendClient::UpdateAvatarAndFrame(int32_t avatarID, int32_t frameID) {
    if (auto* manager = NakamaManager::TryGetInstance()) manager->UpdateAvatarAndFrame(avatarID, frameID);
}

}  // namespace Quofen::NakamaClient
