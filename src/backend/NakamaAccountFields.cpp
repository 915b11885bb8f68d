// NakamaManager: the account fields other players see (avatar, frame,
// premium mark, display name) and the country push.
#include <exception>

#include "backend/Constants.h"
#include "backend/NakamaLog.h"
#include "backend/NakamaManager.h"
#include "engine/prefs/Prefs.h"
#include "framework/platform/AndroidJavaUti.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/Port.h"
#include "gamedata/catalogue/CountryCodeTable.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {
namespace {

namespace gs = services::gameserver;
namespace K = StringData;
using engine::Prefs;
using NakamaLog::Error;
using NakamaLog::Info;

}  // namespace

// Reads the text of the account held in m_account anew on each call, so a change made on the
// server shows here only once the account has been read again. An unavailable backend, an empty
// text and a text that does not parse all give an empty map; callers look up their key and treat a
// missing one as "no value".
gs::StringMap NakamaManager::GetUserMetadata() const {
    if (!EnsureAvailable()) return {};
    const std::string& text = m_account->User.Metadata;
    if (text.empty()) return {};
    try {
        return gs::ReadStringMap(text);
    } catch (const std::exception& e) {
        Error(std::string("The account metadata cannot be read: ") + e.what());
        return {};
    }
}

// An id of -1 means "leave this one as it is" and its key is left out of the request.
// UpdateAvatarAndFrame(5, -1) sends the user id and avatar 5 and does not mention the frame, while
// an id of 0 is sent like any other number.
engine::Task<void> NakamaManager::UpdateAvatarAndFrame(std::int32_t avatarID, std::int32_t frameID,
                                                       Action onUpdateSuccess, Action onUpdateFailed,
                                                       engine::CancellationToken cancellationToken) {
    // Leaving here runs neither action. They belong to a request that was really tried; the same
    // holds for the other updates below.
    if (!EnsureAvailable()) co_return;
    RpcRequest request;
    request.Add(K::UserId, User()->Id);
    if (avatarID != -1) request.Add(K::AvatarId, avatarID);
    if (frameID != -1) request.Add(K::FrameId, frameID);
    co_await UpdateFields(Constants::RPC_UpdateUserAvatarAndFrame, "RPC_UpdateUserAvatarAndFrame", std::move(request),
                          std::move(onUpdateSuccess), std::move(onUpdateFailed), cancellationToken);
}

engine::Task<void> NakamaManager::UpdateVIPStatus(std::int32_t isVIP, Action onUpdateSuccess, Action onUpdateFailed,
                                                  engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    RpcRequest request;
    request.Add(K::UserId, User()->Id);
    // With -1 the request carries the user id alone; 0 and 1 are both sent.
    if (isVIP != -1) request.Add(K::IsVip, isVIP);
    co_await UpdateFields(Constants::RPC_UserUpdateVipStatus, "RPC_UserUpdateVipStatus", std::move(request),
                          std::move(onUpdateSuccess), std::move(onUpdateFailed), cancellationToken);
}

// FieldUpdate names the metadata field and NewValue is its new text. Neither is checked here, so
// whether the field exists or the value fits is left to the server function.
engine::Task<void> NakamaManager::UpdateMetaDataField(std::string FieldUpdate, std::string NewValue,
                                                      Action onUpdateSuccess, Action onUpdateFailed,
                                                      engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    RpcRequest request;
    request.Add(K::UserId, User()->Id).Add(K::FieldUpdate, FieldUpdate).Add(K::NewValue, NewValue);
    co_await UpdateFields(Constants::RPC_UpdateUserMetaDataField, "RPC_UpdateUserMetaDataField", std::move(request),
                          std::move(onUpdateSuccess), std::move(onUpdateFailed), cancellationToken);
}

// A field update counts as done once the server answered; an "error" in the
// answer is logged and runs the failure action instead (the account is not
// read again, since nothing changed).
engine::Task<void> NakamaManager::UpdateFields(const char* functionId, const char* logName, RpcRequest request,
                                               Action onUpdateSuccess, Action onUpdateFailed,
                                               engine::CancellationToken cancellationToken) {
    std::string failure;
    try {
        const auto reply = co_await CallRpc(functionId, std::move(request), cancellationToken);
        // Thrown only to reach the handler below, so an error reported by the server and a failed
        // call share one path: one log line and the failure action. The server's text is cut to
        // 300 bytes before it gets into the log.
        if (auto error = reply.find(K::Error); error != reply.end())
            throw gs::ClientError(LeaderboardPage::Bounded(error->second, 300));
        Info(std::string(logName) + " success");
        // The reply does not carry the new account, so it is read again to bring m_account up to
        // date. Both actions are handed over to that read, which is why onUpdateSuccess is not
        // called here.
        UpdateAccount(std::move(onUpdateSuccess), std::move(onUpdateFailed), cancellationToken);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error(std::string(logName) + " error: " + failure);
    if (onUpdateFailed) onUpdateFailed();
}

engine::Task<void> NakamaManager::UpdateUserDisplayName(std::string displayName, Action onUpdateSuccess,
                                                        Action onUpdateFailed,
                                                        engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    std::string failure;
    try {
        gs::AccountUpdate update;
        // The server keeps the user name unique; the account's id always is.
        update.Username = User()->Id;
        update.DisplayName = displayName;
        co_await m_client->UpdateAccountAsync(*m_session, std::move(update), cancellationToken);
        // Written after the server has taken the name; a refused or failed update throws first and
        // leaves the stored name as it was.
        Prefs::SetString(Constants::DisplayName, displayName);
        Info("UpdateAccountAsync success");
        UpdateAccount(std::move(onUpdateSuccess), std::move(onUpdateFailed), cancellationToken);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("UpdateAccountAsync error: " + failure);
    if (onUpdateFailed) onUpdateFailed();
}

// Resolve gets two hints, the network's country and the language of the system locale. A phone
// without a network country gives "" for the first, which leaves the locale as the only hint.
std::string NakamaManager::GetCurrentCountryCode() const {
    const std::string network = AndroidJavaUti::GetNetworkCountryISO().value_or("");
    Info("Native detect location: " + network);
    const std::string code = CountryCodeTable::Resolve(
        network, CountryCodeTable::LanguageForLocale(Port<IPlatformServices>::Get().SystemLocale()));
    Info("Final detect location: " + code);
    return code;
}

// Detects the country and sends it to the account only if it differs from the last one sent. No
// action is taken from the caller, so a failure, a code that is not a country included, shows in
// the log alone.
engine::Task<void> NakamaManager::UpdateLocation(engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    std::string failure;
    try {
        Info("Updating user's country code");
        const std::string code = GetCurrentCountryCode();
        // Only a country code goes to the account, whatever the phone says.
        if (LeaderboardPage::CountryOrEmpty(code).empty()) throw gs::ClientError("the detected code is not a country code");
        // The preference holds the last code the server accepted. With "FR" saved and "FR"
        // detected no request goes out; with nothing saved the code is sent.
        const std::string saved = Prefs::GetString(Constants::UserCountryCode);
        if (!saved.empty() && saved == code) {
            Info("User country code already saved!");
            co_return;
        }
        gs::AccountUpdate update;
        update.Username = User()->Username;
        update.Location = code;
        co_await m_client->UpdateAccountAsync(*m_session, std::move(update), cancellationToken);
        // Saved only after the server accepted the code. Saving it earlier would make the check
        // above skip the next try after a failed request.
        Prefs::SetString(Constants::UserCountryCode, code);
        UpdateAccount({}, {}, cancellationToken);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("Error happened when getting/saving user's location. " + failure);
}

}  // namespace Quofen::NakamaClient
