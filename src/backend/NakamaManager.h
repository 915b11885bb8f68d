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
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/ConnectionConfigurations.h"
#include "backend/RpcRequest.h"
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
    // The country push and the tournament entries run after every account read.
    void UpdateLocation(engine::CancellationToken cancellationToken);
    void UpdateTournamentsData();

    std::unique_ptr<engine::net::HttpClient> m_http;
    std::unique_ptr<services::gameserver::GameServerClient> m_client;
    std::unique_ptr<services::gameserver::Socket> m_socket;
    std::optional<services::gameserver::Session> m_session;
    std::optional<services::gameserver::Account> m_account;
    bool m_wasSetup = false;

    static inline engine::Ref<NakamaManager> s_instance;
};

}  // namespace Quofen::NakamaClient
