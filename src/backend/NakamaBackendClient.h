#pragma once
// The backend client as the profile sees it (Port<IBackendClient>): the
// readiness of NakamaManager, the score submissions and the mirrored
// account fields. It never creates the manager, so asking does not sign
// anyone in; without one, submissions complete at once with (-1, -1) and
// updates send nothing.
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
};

}  // namespace Quofen::NakamaClient
