#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Quofen {

// The game-server client as the profile uses it. Without a client nothing is
// ever initialised or ready, so nothing is sent.
class IBackendClient {
public:
    virtual ~IBackendClient() = default;

    virtual bool IsInitialized() const { return false; }
    virtual bool IsReady() const { return false; }
    virtual bool HasAccount() const { return false; }

    // `done` runs once the server answered or the call failed.
    virtual void SubmitLeaderboardScore(int32_t score, const std::string& leaderboardId, bool isLocalLeaderboard,
                                        std::function<void()> done)
    {
        if (done)
            done();
    }
    virtual void SubmitBattleOnlineScore(int32_t score, const std::string& leaderboardId, std::function<void()> done)
    {
        if (done)
            done();
    }
    virtual std::map<std::string, std::string> GetUserMetadata() const { return {}; }
    virtual void UpdateVIPStatus(bool isVIP) {}
    virtual void UpdateAvatarAndFrame(int32_t avatarID, int32_t frameID) {}
};

} // namespace Quofen
