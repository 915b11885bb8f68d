#pragma once
// The backend client as the profile sees it (Port<IBackendClient>): the
// readiness of NakamaManager, the score submissions and the mirrored
// account fields. Asking and mirroring never create the manager, so they
// sign nobody in; a submission does (the profile submits only while the
// backend is available), and completes with (-1, -1) until it is ready.
#include "framework/ports/IBackendClient.h"

namespace Quofen::NakamaClient {

class NakamaBackendClient : public IBackendClient {
public:
    bool IsInitialized() const override;
    bool IsReady() const override;
    bool HasAccount() const override;

    void SubmitLeaderboardScore(int32_t score, const std::string& leaderboardId, bool isLocalLeaderboard,
                                ScoreDone done) override;
    void SubmitBattleOnlineScore(int32_t score, const std::string& leaderboardId, ScoreDone done) override;
    std::map<std::string, std::string> GetUserMetadata() const override;
    void UpdateVIPStatus(int32_t isVIP) override;
    void UpdateAvatarAndFrame(int32_t avatarID, int32_t frameID) override;
    bool SetupSDK() override;
    engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> GetLeaderboardData(
        std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
        bool isLocalLeaderboard, engine::CancellationToken cancellationToken) override;
    engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> GetLeaderboardBattleOnlineData(
        std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
        engine::CancellationToken cancellationToken) override;
    void UpdateUserDisplayName(const std::string& displayName, std::function<void()> onSuccess,
                               std::function<void()> onFailed) override;
};

}  // namespace Quofen::NakamaClient
