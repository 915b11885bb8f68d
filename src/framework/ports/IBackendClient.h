#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "framework/ports/LeaderboardRecords.h"

namespace Quofen {

// The game-server client as the profile uses it. Without a client nothing is
// ever initialised or ready, so nothing is sent.
class IBackendClient {
public:
    virtual ~IBackendClient() = default;

    virtual bool IsInitialized() const { return false; }
    virtual bool IsReady() const { return false; }
    virtual bool HasAccount() const { return false; }

    // `done` runs once the server answered or the call failed, with the
    // submitted score and its rank, or (-1, -1) for any failure.
    using ScoreDone = std::function<void(int32_t score, int32_t rank)>;
    virtual void SubmitLeaderboardScore(int32_t score, const std::string& leaderboardId, bool isLocalLeaderboard,
                                        ScoreDone done)
    {
        if (done)
            done(-1, -1);
    }
    virtual void SubmitBattleOnlineScore(int32_t score, const std::string& leaderboardId, ScoreDone done)
    {
        if (done)
            done(-1, -1);
    }
    virtual std::map<std::string, std::string> GetUserMetadata() const { return {}; }
    // 1 or 0; -1 leaves a field unchanged.
    virtual void UpdateVIPStatus(int32_t isVIP) {}
    virtual void UpdateAvatarAndFrame(int32_t avatarID, int32_t frameID) {}

    // Creates the client and starts the sign-in the first time; false later.
    virtual bool SetupSDK() { return false; }
    // One page of a board; empty for any failure.
    virtual engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> GetLeaderboardData(
        std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
        bool isLocalLeaderboard, engine::CancellationToken cancellationToken)
    {
        co_return std::nullopt;
    }
    // One page of a battle mode's board; empty for any failure.
    virtual engine::Task<std::optional<LeaderboardRecords::LeaderboardData>> GetLeaderboardBattleOnlineData(
        std::string leaderboardId, int32_t limit, std::optional<std::string> cursor, int32_t defaultScore,
        engine::CancellationToken cancellationToken)
    {
        co_return std::nullopt;
    }
    // Exactly one of the two actions runs once the server answered.
    virtual void UpdateUserDisplayName(const std::string& displayName, std::function<void()> onSuccess,
                                       std::function<void()> onFailed)
    {
        if (onFailed)
            onFailed();
    }
};

} // namespace Quofen
