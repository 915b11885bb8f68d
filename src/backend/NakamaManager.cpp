/*
 * Signs the device in to the game server and keeps the client, session and account that the other
 * calls rest on. SetupSDK, run from Awake or by a caller, creates the client and enters
 * Authenticate, which logs the device in or restores the stored session, refreshing it when it
 * nears its end. A sign-in then starts ReadAccount, which fills the account that IsReady and
 * CallRpc also require. A 401 on that read can lead back to a device login. Update pumps the HTTP
 * client that carries these calls.
 */
#include "backend/NakamaManager.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "backend/Constants.h"
#include "backend/NakamaLog.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/DateTime.h"
#include "engine/platform/DeviceId.h"
#include "engine/prefs/Prefs.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {
namespace {

namespace gs = services::gameserver;
using engine::Prefs;

// Margin for the expiry test in RestoreOrRefreshSession, 86400 seconds.
constexpr std::int64_t ONE_DAY_SECONDS = 24 * 60 * 60;

using NakamaLog::Error;
using NakamaLog::Info;

std::string MessageOf(const std::exception& e) { return e.what(); }

// An empty text counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A random UUID in its usual text form (version 4).
std::string NewGuid() {
    unsigned char b[16];
    RAND_bytes(b, sizeof(b));
    // The high half of byte 6 becomes the version digit 4: 0xab turns into 0x4b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    // The top two bits become binary 10, so this digit is 8, 9, a or b: 0xff turns into 0xbf.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += HEX[b[i] >> 4];
        out += HEX[b[i] & 15];
    }
    return out;
}

}  // namespace

NakamaManager* NakamaManager::TryGetInstance() { return s_instance.Get(); }

NakamaManager* NakamaManager::Instance() {
    if (auto* stored = s_instance.Get()) return stored;
    if (auto found = engine::FindObjectsOfType<NakamaManager>(); !found.empty()) {
        s_instance = found.front();
        return found.front();
    }
    auto* go = engine::GameObject::Create(Constants::SingletonName);
    auto* created = go->AddComponent<NakamaManager>();
    // An object made while a scene is being built wakes later.
    if (!s_instance) s_instance = created;
    return created;
}

NakamaManager::NakamaManager() : connectionConfigurations(ConnectionConfigurations::Current()) {}

void NakamaManager::Awake() {
    // A second component does not displace the stored one; it skips the rename and the
    // registration.
    if (!s_instance || s_instance.Get() == this) {
        gameObject()->name = Constants::SingletonName;
        engine::Object::DontDestroyOnLoad(gameObject());
        s_instance = this;
    }
    // With manual setup the sign-in waits for an explicit SetupSDK call or the first score
    // submission, which makes that call itself.
    if (IsManualSetup) {
        Info("Nakama need manual setup SDK");
        return;
    }
    SetupSDK();
}

void NakamaManager::Update() {
    // There is no HTTP client before SetupSDK has run, nor after OnDestroy.
    if (m_http) m_http->Pump();
}

void NakamaManager::OnApplicationQuit() {
    if (m_socket) m_socket->Close();
}

void NakamaManager::OnDestroy() {
    // Pending calls end here, without calling back into this component.
    m_client.reset();
    // Goes after m_client, which was built on a reference to it.
    m_http.reset();
}

// True means the sign-in was started, not that it succeeded: Authenticate is not awaited, so
// callers check IsInitialized or IsReady.
bool NakamaManager::SetupSDK() {
    if (m_wasSetup) return false;
    // Set before the work starts and left set if the sign-in fails, so a second call neither
    // builds another client nor retries.
    m_wasSetup = true;
    InitNakamaClient();
    Authenticate();
    return true;
}

void NakamaManager::InitNakamaClient() {
    // Must exist first, because the client is constructed from it and the socket from the client.
    m_http = std::make_unique<engine::net::HttpClient>();
    m_client = std::make_unique<gs::GameServerClient>(
        *m_http, gs::ClientSettings{connectionConfigurations.serverUri, connectionConfigurations.serverKey});
    m_socket = m_client->NewSocket(false);
}

engine::Task<void> NakamaManager::Authenticate() {
    // A custom login is not replaced by a device login; no session is restored here in that case.
    if (Prefs::GetInt(Constants::LoggedByCustom, 0) == 1) co_return;
    const std::string authToken = Prefs::GetString(Constants::AuthTokenKey);
    const std::string refreshToken = Prefs::GetString(Constants::RefreshTokenKey);
    // The auth token alone decides: with one stored, the restore path is taken even if the refresh
    // token is empty.
    if (authToken.empty()) co_await DoAuthenticateDevice();
    else co_await RestoreOrRefreshSession(authToken, refreshToken);
}

engine::Task<void> NakamaManager::DoAuthenticateDevice() {
    Info("Authenticating device");
    try {
        const gs::Session session = co_await AuthenticateDeviceAsync();
        m_session = session;
        // Not awaited. Passing true lets a 401 on this read trigger one device re-login.
        if (m_client && m_session) StartAccountRead(true);
        StoreTokens(session, true);
        Info("Device authenticated");
    } catch (const std::exception& e) {
        Error("Error authenticating device: " + MessageOf(e));
    }
}

engine::Task<gs::Session> NakamaManager::AuthenticateDeviceAsync() {
    const std::string deviceId = GetDeviceId();
    // Derived from the device id, so the same installation gets the same name each time: "Guest_"
    // plus ten hex digits.
    const std::string guestName = "Guest_" + GeneratedUUID(deviceId);
    // Names already stored, for instance by an earlier account read, are kept. The login below
    // still sends the guest name.
    if (!Prefs::HasKey(Constants::Username)) Prefs::SetString(Constants::Username, guestName);
    if (!Prefs::HasKey(Constants::DisplayName)) Prefs::SetString(Constants::DisplayName, guestName);
    co_return co_await m_client->AuthenticateDeviceAsync(deviceId, guestName, true);
}

std::string NakamaManager::GetDeviceId() {
    std::string id = Prefs::GetString(Constants::DeviceIdKey);
    if (IsBlank(id)) {
        // The engine's own random id of this installation, never a machine id.
        id = engine::platform::DeviceId();
        if (id == "n/a" || id.empty()) id = NewGuid();
    }
    // Written back so that the next login sends the same id; a new id would present this
    // installation as another device.
    Prefs::SetString(Constants::DeviceIdKey, id);
    Prefs::Save();
    return id;
}

std::string NakamaManager::GeneratedUUID(const std::string& userid) {
    std::string compact;
    // Dashes are dropped before hashing, so an id gives the same result with or without them.
    std::copy_if(userid.begin(), userid.end(), std::back_inserter(compact), [](char c) { return c != '-'; });
    return GetHashString(compact).substr(0, 10);
}

std::string NakamaManager::GetHashString(const std::string& inputString) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(inputString.data(), inputString.size(), digest, &length, EVP_md5(), nullptr);
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    // EVP_Digest sets the length, 16 bytes for MD5, which makes 32 digits. The buffer has room for
    // the largest digest.
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

engine::Task<void> NakamaManager::RestoreOrRefreshSession(std::string authToken, std::string refreshToken) {
    auto restored = gs::Session::Restore(authToken, refreshToken);
    if (!restored) {
        // An unreadable stored token would otherwise end the sign-in for the
        // whole run, and every later launch alike: start afresh instead.
        Error("Stored session cannot be read; signing the device in again");
        Prefs::DeleteKey(Constants::AuthTokenKey);
        Prefs::DeleteKey(Constants::RefreshTokenKey);
        co_await DoAuthenticateDevice();
        co_return;
    }
    m_session = std::move(restored);
    // Asks whether the token will have expired a day from now. With the clock at 950000 the test
    // uses 1036400, so a token ending at 1000000 is refreshed although it is still valid.
    if (!m_session->HasExpired(engine::DateTime::UnixNow() + ONE_DAY_SECONDS)) {
        if (m_client && m_session) StartAccountRead(true);
        co_return;
    }
    Info("Session expired! Refreshing session");
    std::optional<std::string> failure;
    // The message is carried out of the handler because C++ forbids co_await inside a catch block,
    // and the fallback login has to be awaited.
    try {
        co_await RefreshSession();
    } catch (const std::exception& e) {
        failure = MessageOf(e);
    }
    if (!failure) co_return;
    Error("Session refresh error: " + *failure);
    co_await ReauthenticateDevice();
}

engine::Task<void> NakamaManager::RefreshSession() {
    try {
        // Dereferences m_session, so a session must have been restored before this is called.
        const gs::Session session = co_await m_client->SessionRefreshAsync(*m_session);
        m_session = session;
        StoreTokens(session, false);  // the stored refresh token stays as it is
        Info("Session refreshed");
        if (m_client && m_session) StartAccountRead(true);
    } catch (const std::exception&) {
        // Thrown on, not absorbed, because this failure is what sends RestoreOrRefreshSession to
        // the device login. The original error stays nested inside.
        std::throw_with_nested(std::runtime_error("[Nakama] Session refresh error"));
    }
}

engine::Task<void> NakamaManager::ReauthenticateDevice() {
    Info("Re-authenticating device");
    try {
        const gs::Session session = co_await AuthenticateDeviceAsync();
        m_session = session;
        StoreTokens(session, true);
        Info("Device re-authenticated");
        // Passing false ends the chain: if this read gets a 401 too, no further login follows.
        if (m_client && m_session) StartAccountRead(false);
    } catch (const std::exception& e) {
        Error("Error re-authenticating device: " + MessageOf(e));
    }
}

void NakamaManager::StoreTokens(const gs::Session& session, bool withRefreshToken) {
    Prefs::SetString(Constants::AuthTokenKey, session.AuthToken());
    if (withRefreshToken) Prefs::SetString(Constants::RefreshTokenKey, session.RefreshToken());
}

void NakamaManager::UpdateAccount(Action onUpdateSuccess, Action onUpdateFailed,
                                  engine::CancellationToken cancellationToken) {
    ReadAccount(std::move(onUpdateSuccess), std::move(onUpdateFailed), std::move(cancellationToken), true);
}

void NakamaManager::StartAccountRead(bool mayRelogin) { ReadAccount({}, {}, {}, mayRelogin); }

engine::Task<void> NakamaManager::ReadAccount(Action onUpdateSuccess, Action onUpdateFailed,
                                              engine::CancellationToken cancellationToken, bool mayRelogin) {
    // Filled only when the server answered with an error status, so a lost connection or a missing
    // session never leads to a re-login.
    std::optional<long> status;
    std::string failure;
    bool read = false;
    try {
        // Thrown inside the try block so that a missing sign-in also reaches the failure action.
        if (!m_client || !m_session) throw gs::ClientError("the backend client is not signed in");
        gs::Account account = co_await m_client->GetAccountAsync(*m_session, cancellationToken);
        // From here IsReady can be true. The location and tournament updates below come after it
        // because they work on the account just read.
        m_account = std::move(account);
        Prefs::SetString(Constants::UserID, m_account->User.Id);
        Prefs::SetString(Constants::Username, m_account->User.Username);
        Prefs::SetString(Constants::DisplayName, m_account->User.DisplayName);
        UpdateLocation(cancellationToken);
        UpdateTournamentsData();
        read = true;
    } catch (const gs::ApiResponseError& e) {
        status = e.StatusCode();
        failure = e.what();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (read) {
        // A failing success action is the caller's fault, not a failed read:
        // it is logged and the failure action does not run as well.
        if (onUpdateSuccess) {
            try {
                onUpdateSuccess();
            } catch (const std::exception& e) {
                Error("GetAccountAsync error: " + MessageOf(e));
            }
        }
        Info("Account retrieved");
        co_return;
    }
    Error("GetAccountAsync error: " + failure);
    if (status) {
        Error("HTTP Status Code: " + std::to_string(*status));
        // The re-login starts its own account read without actions, so the failure action below
        // still runs for this call, even if that login succeeds.
        if (*status == 401 && mayRelogin) co_await ReauthenticateDevice();
    }
    if (onUpdateFailed) onUpdateFailed();
}

bool NakamaManager::EnsureAvailable() const {
    if (IsReady()) return true;
    Error("NakamaManager is not available!");
    return false;
}

engine::Task<gs::StringMap> NakamaManager::CallRpc(std::string id, RpcRequest request,
                                                   engine::CancellationToken cancellationToken) {
    // Throws where EnsureAvailable only logs, so callers need a handler or their own check
    // beforehand.
    if (!IsReady()) throw gs::ClientError("the backend client is not ready");
    // Copies, so a session replaced meanwhile does not change this call.
    const gs::Session session = *m_session;
    // (One awaited call per statement: GCC 12 mishandles co_await inside ?:.)
    engine::Task<std::string> call;
    // The setting chooses the credential: the player's session, or the HTTP key shared by the
    // configuration.
    if (connectionConfigurations.useSessionForServerFunctions)
        call = m_client->RpcAsync(session, id, request.ToJson(), cancellationToken);
    else
        call = m_client->RpcAsync(connectionConfigurations.httpKey, id, request.ToJson(), cancellationToken);
    const std::string reply = co_await call;
    co_return gs::ReadStringMap(reply);
}

}  // namespace Quofen::NakamaClient
