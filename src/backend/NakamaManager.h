#pragma once
// The backend client: one signed-in session of this device with the game
// server and a cached copy of the player's account there. It signs the
// device in without any user interaction (a device login under a guest
// name), restores and refreshes the stored session on later launches,
// re-reads the account after every change, and tells callers whether it can
// be used. Failures are logged ("[Nakama] ...") and absorbed; callers poll
// IsInitialized / IsReady or pass actions to UpdateAccount.
//
// Tokens and the device id live in the preference store (a file only the
// owner can read) and are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/ConnectionConfigurations.h"
#include "backend/LeaderboardData.h"
#include "backend/RpcRequest.h"
#include "backend/Tournament.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "services/gameserver/GameServerClient.h"

namespace Quofen::NakamaClient {

class NakamaManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // The stored instance; else the first one among the loaded objects; else
    // a new object "[NakamaManager]" whose component sets itself up at once.
    static NakamaManager* Instance();
    // The stored instance or null; never creates one.
    static NakamaManager* TryGetInstance();

    NakamaManager();

    // True: the component does not set itself up when created.
    bool IsManualSetup = false;
    ConnectionConfigurations connectionConfigurations;

    bool IsInitialized() const { return m_client && m_session; }
    bool IsReady() const { return m_client && m_session && m_account; }

    // The first call creates the client and starts the sign-in; later calls
    // do nothing and return false.
    bool SetupSDK();
    // Reads the account again; then the success action, or on failure the
    // failure action (either may be empty).
    void UpdateAccount(Action onUpdateSuccess = {}, Action onUpdateFailed = {},
                       engine::CancellationToken cancellationToken = {});

    // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
    static std::string GetHashString(const std::string& inputString);

    const services::gameserver::GameServerClient* Client() const { return m_client.get(); }
    const services::gameserver::Socket* Socket() const { return m_socket.get(); }
    const services::gameserver::Session* Session() const { return m_session ? &*m_session : nullptr; }
    const services::gameserver::Account* Account() const { return m_account ? &*m_account : nullptr; }
    const services::gameserver::User* User() const { return m_account ? &m_account->User : nullptr; }

    // The frame of every server function: false (with the error
    // "[Nakama] NakamaManager is not available!") when not ready, and then
    // nothing is sent.
    bool EnsureAvailable() const;
    // Calls a server function and reads its reply into a string map; fails
    // with the client's errors. Carries the HTTP key, or the session when
    // the settings say so.
    engine::Task<services::gameserver::StringMap> CallRpc(std::string id, RpcRequest request,
                                                          engine::CancellationToken cancellationToken = {});

    // ---- leaderboards. None of these raises a failure: an empty page, or
    // the pair (-1, -1), stands for any failure (logged).
    struct ScoreRank {
        std::int32_t score = -1;
        std::int32_t rank = -1;
    };
    engine::Task<std::optional<LeaderboardData>> GetLeaderboardData(
        std::string leaderboardId, std::int32_t limit, std::optional<std::string> cursor, std::int32_t defaultScore,
        bool isLocalLeaderboard, engine::CancellationToken cancellationToken = {});
    engine::Task<std::optional<LeaderboardData>> GetLeaderboardBattleOnlineData(
        std::string leaderboardId, std::int32_t limit, std::optional<std::string> cursor, std::int32_t defaultScore,
        engine::CancellationToken cancellationToken = {});
    engine::Task<ScoreRank> SubmitLeaderboardScore(std::int32_t score, std::string m_leaderboardId,
                                                   bool isLocalLeaderboard,
                                                   engine::CancellationToken cancellationToken = {});
    engine::Task<ScoreRank> SubmitBattleOnlineScore(std::int32_t score, std::string m_leaderboardId,
                                                    engine::CancellationToken cancellationToken = {});

    // ---- account fields and country. -1 leaves a field unchanged; the
    // actions run after the account read that follows a sent update.
    services::gameserver::StringMap GetUserMetadata() const;
    engine::Task<void> UpdateAvatarAndFrame(std::int32_t avatarID, std::int32_t frameID, Action onUpdateSuccess = {},
                                            Action onUpdateFailed = {},
                                            engine::CancellationToken cancellationToken = {});
    engine::Task<void> UpdateVIPStatus(std::int32_t isVIP, Action onUpdateSuccess = {}, Action onUpdateFailed = {},
                                       engine::CancellationToken cancellationToken = {});
    engine::Task<void> UpdateUserDisplayName(std::string displayName, Action onUpdateSuccess = {},
                                             Action onUpdateFailed = {},
                                             engine::CancellationToken cancellationToken = {});
    // The country push: the detected code goes to the account's location
    // once per code (remembered under "nakama.username_country_code").
    engine::Task<void> UpdateLocation(engine::CancellationToken cancellationToken = {});
    // The network country, else the system language's; upper case.
    std::string GetCurrentCountryCode() const;

    // ---- tournaments, currency validation and the other operations no
    // screen starts.
    const std::optional<TournamentEntries>& TournamentsData() const { return m_tournamentsData; }
    TournamentStatus DefineTournamentState(TournamentType tournamentType) const;
    struct JoinedTournament {
        std::optional<std::string> tournamentId;
        std::optional<TournamentData> tournament;
    };
    // Join and ranking read raise their failures again (after logging them).
    engine::Task<JoinedTournament> JoinTournament(TournamentType tournamentType,
                                                  engine::CancellationToken cancellationToken = {});
    engine::Task<void> UpdateTournamentScore(std::int32_t score, Operator op, TournamentType tournamentType,
                                             engine::CancellationToken cancellationToken = {});
    struct TournamentRanking {
        std::optional<LeaderboardData> page;
        std::optional<TournamentData> tournament;
    };
    engine::Task<TournamentRanking> GetTournamentRanking(TournamentType tournamentType,
                                                         engine::CancellationToken cancellationToken = {});
    engine::Task<bool> ClaimTournamentPrize(TournamentType tournamentType,
                                            engine::CancellationToken cancellationToken = {});
    engine::Task<bool> ValidateVirtualCurrencyTransaction(std::string currencyName, std::int32_t prevAmount,
                                                          std::int32_t amount, std::string source,
                                                          engine::CancellationToken cancellationToken = {});
    engine::Task<std::optional<std::string>> GetLeaderboardMetadata(std::string leaderboardId,
                                                                    engine::CancellationToken cancellationToken = {});
    engine::Task<void> UpdateMetaDataField(std::string FieldUpdate, std::string NewValue, Action onUpdateSuccess = {},
                                           Action onUpdateFailed = {},
                                           engine::CancellationToken cancellationToken = {});
    engine::Task<void> UpdateUsername(std::string username, Action onUpdateSuccess = {}, Action onUpdateFailed = {},
                                      engine::CancellationToken cancellationToken = {});
    engine::Task<void> LinkCustom(std::string token, engine::CancellationToken cancellationToken = {});
    engine::Task<void> LinkApple(std::string token, engine::CancellationToken cancellationToken = {});
    engine::Task<void> LinkFacebook(std::string token, engine::CancellationToken cancellationToken = {});
    engine::Task<void> LinkGoogle(std::string token, engine::CancellationToken cancellationToken = {});
    engine::Task<void> AuthenticateCustom(std::string customId);
    engine::Task<void> ReauthenticateCustom(std::string customToken);
    // The IP-geolocation lookup through this client's HTTP pump.
    engine::Task<std::string> GetGeoCountryCode();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void InitNakamaClient();
    engine::Task<void> Authenticate();
    engine::Task<void> DoAuthenticateDevice();
    engine::Task<services::gameserver::Session> AuthenticateDeviceAsync();
    std::string GetDeviceId();
    static std::string GeneratedUUID(const std::string& userid);
    engine::Task<void> RestoreOrRefreshSession(std::string authToken, std::string refreshToken);
    engine::Task<void> RefreshSession();
    engine::Task<void> ReauthenticateDevice();
    // `mayRelogin`: a 401 leads to a device re-login (once per chain: the
    // re-login's own read passes false).
    engine::Task<void> ReadAccount(Action onUpdateSuccess, Action onUpdateFailed,
                                   engine::CancellationToken cancellationToken, bool mayRelogin);
    void StartAccountRead(bool mayRelogin);
    void StoreTokens(const services::gameserver::Session& session, bool withRefreshToken);
    // Reloads the tournament entries from the account metadata (after
    // every account read); a malformed value keeps the previous list.
    void UpdateTournamentsData();
    enum class Page { Star, Battle };
    engine::Task<std::optional<LeaderboardData>> ReadPage(Page kind, RpcRequest request,
                                                          engine::CancellationToken cancellationToken);
    engine::Task<ScoreRank> SubmitScore(std::int32_t score, RpcRequest request,
                                        engine::CancellationToken cancellationToken);
    engine::Task<void> UpdateFields(const char* functionId, const char* logName, RpcRequest request,
                                    Action onUpdateSuccess, Action onUpdateFailed,
                                    engine::CancellationToken cancellationToken);
    enum class LinkKind { Custom, Apple, Facebook, Google };
    engine::Task<void> Link(LinkKind kind, std::string token, engine::CancellationToken cancellationToken);
    engine::Task<void> DoAuthenticateCustom(std::string customToken);
    engine::Task<services::gameserver::Session> AuthenticateCustomAsync(std::string customToken);
    // Request keys every tournament call starts with.
    RpcRequest TournamentRequest(TournamentType tournamentType) const;

    std::unique_ptr<engine::net::HttpClient> m_http;
    std::unique_ptr<services::gameserver::GameServerClient> m_client;
    std::unique_ptr<services::gameserver::Socket> m_socket;
    std::optional<services::gameserver::Session> m_session;
    std::optional<services::gameserver::Account> m_account;
    bool m_wasSetup = false;
    std::optional<TournamentEntries> m_tournamentsData;

    static inline engine::Ref<NakamaManager> s_instance;
};

}  // namespace Quofen::NakamaClient
