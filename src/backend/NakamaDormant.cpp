// NakamaManager: tournaments, the currency check, the leaderboard metadata,
// user-name and metadata-field changes, account links, the custom-id login
// and the IP-geolocation lookup. No screen starts these; the tournament
// entries alone are reloaded after every account read.
#include <exception>

#include "backend/Constants.h"
#include "backend/GeoPlugin.h"
#include "backend/Helpers.h"
#include "backend/NakamaLog.h"
#include "backend/NakamaManager.h"
#include "engine/i18n/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {
namespace {

namespace gs = services::gameserver;
namespace K = StringData;
using engine::Prefs;
using NakamaLog::Error;
using NakamaLog::Info;

// The enumerator's number travels to the server as decimal text, so renumbering TournamentType
// would make the requests name another tournament.
std::string Category(TournamentType type) { return std::to_string(static_cast<int>(type)); }

// "{0} error: {1}" with the function id.
void LogFailure(const char* function, const std::string& failure) { Error(std::string(function) + " error: " + failure); }

// Text from the server is cut to 300 bytes before it goes into a log line.
std::string ReplyText(const std::string& text) { return LeaderboardPage::Bounded(text, 300); }

}  // namespace

// The entries are a text inside the account metadata, so they are as fresh as the last account
// read. Metadata without that key, which includes the empty map of an unreadable account, leaves
// m_tournamentsData as it was. A text that does not parse throws before the assignment, so the old
// entries survive that too.
void NakamaManager::UpdateTournamentsData() {
    const auto metadata = GetUserMetadata();
    auto it = metadata.find(K::TournamentsData);
    if (it == metadata.end()) return;
    try {
        m_tournamentsData = ReadTournamentEntries(it->second);
    } catch (const std::exception& e) {
        // Server-written data gone wrong must not cost the player the account.
        Error(std::string("The tournament entries cannot be read; the previous ones stay: ") + e.what());
    }
}

TournamentStatus NakamaManager::DefineTournamentState(TournamentType tournamentType) const {
    // The full qualification picks the free function; the bare name would find this member first.
    // The state depends on the present time, so it is worked out on each call and not stored.
    return Quofen::NakamaClient::DefineTournamentState(m_tournamentsData, tournamentType, engine::DateTime::UnixNow());
}

// The request shared by joining, ranking and claiming. It reads User()->Id at once, so callers
// must have passed EnsureAvailable before.
RpcRequest NakamaManager::TournamentRequest(TournamentType tournamentType) const {
    RpcRequest request;
    request.Add(K::UserId, User()->Id).Add(K::TournamentCategory, Category(tournamentType));
    return request;
}

// An unavailable backend or an "error" in the reply gives an empty JoinedTournament. A failed call
// or an unreadable reply is logged and then thrown on, so callers must be ready for both.
engine::Task<NakamaManager::JoinedTournament> NakamaManager::JoinTournament(
    TournamentType tournamentType, engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return JoinedTournament{};
    // Keeps the caught exception itself, so that after the log line the caller receives the
    // original type and not a copy made from its text.
    std::exception_ptr failure;
    std::string failureText;
    try {
        const auto reply = co_await CallRpc(Constants::RPC_JoinTournament, TournamentRequest(tournamentType),
                                            cancellationToken);
        if (auto error = reply.find(K::Error); error != reply.end()) {
            Error(std::string(Constants::RPC_JoinTournament) + " error: " + ReplyText(error->second));
            co_return JoinedTournament{};
        }
        Info(std::string(Constants::RPC_JoinTournament) + " success. Returned message: \n" +
             ReplyText(RequiredKey(reply, K::Message)));
        const std::string& id = RequiredKey(reply, K::TournamentId);
        Info("Joined tournament with tournament_id: " + ReplyText(id));
        TournamentData tournament = TournamentData::FromMap(gs::ReadStringMap(RequiredKey(reply, K::Tournament)));
        // The limit stands beside the tournament in the reply, not inside it, so it is filled in
        // after FromMap. -1 marks a limit that is absent or not a whole number: "50" gives 50,
        // "abc" gives -1.
        tournament.limitedScore = -1;
        if (auto limited = reply.find(K::LimitedScore); limited != reply.end())
            tournament.limitedScore = LeaderboardPage::TryWholeNumber(limited->second).value_or(-1);
        co_return JoinedTournament{LeaderboardPage::Bounded(id, LeaderboardPage::MAX_ID_BYTES), tournament};
    } catch (const std::exception& e) {
        failure = std::current_exception();
        failureText = e.what();
    }
    LogFailure(Constants::RPC_JoinTournament, failureText);
    std::rethrow_exception(failure);
}

// Failures are logged and go no further, so the task ends normally whether or not the score was
// taken. Neither m_tournamentsData nor the account is refreshed here.
engine::Task<void> NakamaManager::UpdateTournamentScore(std::int32_t score, Operator op, TournamentType tournamentType,
                                                        engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    // The entries come from the account metadata. With none loaded there is no tournament to score
    // in, and no request is sent.
    if (!m_tournamentsData || m_tournamentsData->empty()) co_return;
    std::string failure;
    try {
        // All three conditions must hold to stop the score. An inactive, unclaimed entry with rank
        // 3 sends nothing; the same entry with rank -1 still sends it.
        const TournamentStatus status = DefineTournamentState(tournamentType);
        // An ended tournament with an unclaimed prize takes no more scores.
        if (status.rank != -1 && status.state == TournamentState::Inactive && !status.isClaimed) co_return;
        RpcRequest request;
        // The score goes out as given, and the operator tells the server how to combine it with
        // the stored one. Anything but Operator::Best is sent as an increase.
        request.Add(K::UserId, User()->Id)
            .Add(K::Operator, op == Operator::Best ? OperatorType::Best : OperatorType::Increase)
            .Add(K::Score, score)
            .Add(K::TournamentCategory, Category(tournamentType));
        const auto reply = co_await CallRpc(Constants::RPC_UpdateTournamentScore, std::move(request), cancellationToken);
        if (auto error = reply.find(K::Error); error != reply.end())
            Error(std::string(Constants::RPC_UpdateTournamentScore) + " error: " + ReplyText(error->second));
        else
            Info(std::string(Constants::RPC_UpdateTournamentScore) + " success: " +
                 ReplyText(RequiredKey(reply, K::Message)));
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    LogFailure(Constants::RPC_UpdateTournamentScore, failure);
}

// Builds a page out of the parts the reply has: rows, the player's own row and the tournament are
// each optional, and a missing one keeps its default. As in JoinTournament, a server "error" gives
// an empty result, while a failed call or a malformed part is logged and thrown on.
engine::Task<NakamaManager::TournamentRanking> NakamaManager::GetTournamentRanking(
    TournamentType tournamentType, engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return TournamentRanking{};
    std::exception_ptr failure;
    std::string failureText;
    try {
        const auto reply = co_await CallRpc(Constants::RPC_GetTournamentInfo, TournamentRequest(tournamentType),
                                            cancellationToken);
        LeaderboardData page;
        TournamentData tournament;
        if (auto error = reply.find(K::Error); error != reply.end()) {
            Error(std::string(Constants::RPC_GetTournamentInfo) + " error: " + ReplyText(error->second));
            co_return TournamentRanking{};
        }
        // Read before the records, since Rows matches each record with its owner's account.
        // Without "accounts" the list stays empty and the rows are built from the records alone.
        std::vector<gs::StringMap> accounts;
        if (auto it = reply.find(K::Accounts); it != reply.end()) accounts = gs::ReadStringMapList(it->second);
        if (auto it = reply.find(K::Records); it != reply.end())
            page.players = LeaderboardPage::Rows(gs::ReadStringMapList(it->second), accounts,
                                                 LeaderboardPage::RowRules{false, false});
        // The player's own record comes as a list, of which the first entry is used. An empty list
        // means that the page gets no own row.
        if (auto it = reply.find(K::OwnerRecords); it != reply.end()) {
            const auto owners = gs::ReadStringMapList(it->second);
            if (!owners.empty()) {
                const auto& first = owners.front();
                UserLeaderboardData own;
                // The id, name, score and rank are required as soon as a record is there; without
                // one of them the whole ranking fails. The score may be empty and then reads as 0,
                // but the rank must be a whole number.
                own.userID = LeaderboardPage::Bounded(RequiredKey(first, K::OwnerId), LeaderboardPage::MAX_ID_BYTES);
                own.username =
                    LeaderboardPage::Bounded(RequiredKey(first, K::Username), LeaderboardPage::MAX_NAME_BYTES);
                own.score = LeaderboardPage::ScoreOf(RequiredKey(first, K::Score));
                own.rank = LeaderboardPage::WholeNumber(RequiredKey(first, K::Rank), K::Rank);
                if (auto acc = reply.find(K::OwnerAccount); acc != reply.end()) {
                    // ApplyAccount wants a place for the premium value, but these rules do not
                    // read it, so the variable is dropped. The same rules keep the user name taken
                    // from the record above; the account adds location, avatar and frame.
                    std::int32_t premium = -1;
                    LeaderboardPage::ApplyAccount(own, gs::ReadStringMap(acc->second),
                                                  LeaderboardPage::RowRules{false, false}, premium);
                }
                page.currentUser = own;
            }
        }
        if (auto it = reply.find(K::Tournament); it != reply.end()) {
            tournament = TournamentData::FromMap(gs::ReadStringMap(it->second));
            // Unlike in JoinTournament, a limit that is not a whole number becomes 0, and an
            // absent one leaves what FromMap set.
            if (auto limited = reply.find(K::LimitedScore); limited != reply.end())
                tournament.limitedScore = LeaderboardPage::TryWholeNumber(limited->second).value_or(0);
        }
        Info("Get tournament ranking successful!");
        // Stamped from this device's clock when the page is complete; it is not a time sent by the
        // server.
        page.fetchedTime = Helpers::GetCurrentUnixTimestamp(engine::DateTime::Now());
        co_return TournamentRanking{page, tournament};
    } catch (const std::exception& e) {
        failure = std::current_exception();
        failureText = e.what();
    }
    LogFailure(Constants::RPC_GetTournamentInfo, failureText);
    std::rethrow_exception(failure);
}

// True means that the server answered without an "error". An unavailable backend, a refusal and a
// failed call all return false, told apart only in the log.
engine::Task<bool> NakamaManager::ClaimTournamentPrize(TournamentType tournamentType,
                                                       engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return false;
    std::string failure;
    try {
        const auto reply = co_await CallRpc(Constants::RPC_ClaimTournamentPrize, TournamentRequest(tournamentType),
                                            cancellationToken);
        if (auto error = reply.find(K::Error); error != reply.end()) {
            Error(std::string(Constants::RPC_ClaimTournamentPrize) + " error: " + ReplyText(error->second));
            co_return false;
        }
        Info("Claimed tournament prize successfully! Fetching user account data");
        // Reading the account again brings the tournament entries up to date. It is not awaited,
        // so a caller that gets true may still see the entries from before the claim.
        UpdateAccount();
        co_return true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    LogFailure(Constants::RPC_ClaimTournamentPrize, failure);
    co_return false;
}

// Asks the server to confirm a change of a currency amount. False stands for a refusal as well as
// for a backend that is not ready, a failed call or a reply without a usable result, so it does
// not prove that the transaction was wrong.
engine::Task<bool> NakamaManager::ValidateVirtualCurrencyTransaction(std::string currencyName, std::int32_t prevAmount,
                                                                     std::int32_t amount, std::string source,
                                                                     engine::CancellationToken cancellationToken) {
    if (!IsReady()) {
        Error("Nakama is not available");
        co_return false;
    }
    std::string failure;
    try {
        // The digest covers previous amount, currency, amount and source in this order, joined by
        // dashes: 100, "gold", 50 and "shop" give the text "100-gold-50-shop". Another order or
        // separator would give another digest for the same transaction.
        const std::string digest = Helpers::GetHashString(std::to_string(prevAmount) + "-" + currencyName + "-" +
                                                          std::to_string(amount) + "-" + source);
        RpcRequest request;
        request.Add(K::UserId, User()->Id)
            .Add(K::CurrencyName, currencyName)
            .Add(K::PrevAmount, prevAmount)
            .Add(K::Amount, amount)
            .Add(K::Source, source)
            .Add(K::Hash, digest);
        const auto reply = co_await CallRpc(Constants::RPC_ValidateLocalCurrencyTransaction, std::move(request),
                                            cancellationToken);
        auto result = reply.find(K::Result);
        if (result == reply.end()) co_return false;
        std::string value = result->second;
        // Lower case lets "True" and "TRUE" pass as "true". The cast to unsigned char is needed
        // because tolower is undefined for negative values, which a plain char can hold.
        for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value == "true") co_return true;
        if (value == "false") co_return false;
        // Goes to the handler just below, so any other word is logged as a failure and returns
        // false.
        throw gs::ClientError("\"result\" is not a boolean");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    LogFailure(Constants::RPC_ValidateLocalCurrencyTransaction, failure);
    co_return false;
}

engine::Task<std::optional<std::string>> NakamaManager::GetLeaderboardMetadata(
    std::string leaderboardId, engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return std::nullopt;
    std::string failure;
    try {
        RpcRequest request;
        request.Add(K::LeaderboardId, leaderboardId);
        const auto reply =
            co_await CallRpc(Constants::RPC_GetLeaderboardMetadata, std::move(request), cancellationToken);
        // The text is handed on unparsed. A reply without the key ends in the handler and gives
        // nullopt, like a failed call.
        co_return RequiredKey(reply, K::Metadata);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("RPC Error: " + failure);
    co_return std::nullopt;
}

engine::Task<void> NakamaManager::UpdateUsername(std::string username, Action onUpdateSuccess, Action onUpdateFailed,
                                                 engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return;
    std::string failure;
    try {
        // The suffix is a hash of the account id without its dashes, so two players who choose the
        // same name get different user names. With the id "ab-12", the name "Ann" becomes "Ann_"
        // and the hash of "ab12".
        std::string compactId;
        for (char c : User()->Id)
            if (c != '-') compactId += c;
        const std::string name = username + "_" + GetHashString(compactId);
        gs::AccountUpdate update;
        update.Username = name;
        co_await m_client->UpdateAccountAsync(*m_session, std::move(update), cancellationToken);
        // The stored name is the full one with its suffix, and it is written only after the server
        // has accepted it.
        Prefs::SetString(Constants::Username, name);
        Info("UpdateAccountAsync success");
        // Runs right after the server's answer; unlike the display name update, this one does not
        // read the account again first.
        if (onUpdateSuccess) onUpdateSuccess();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("UpdateAccountAsync error: " + failure);
    if (onUpdateFailed) onUpdateFailed();
}

// The shared body of the four link calls. The kind picks the client call and the name used in the
// log; failures are logged and not thrown, so the wrappers below end normally either way.
engine::Task<void> NakamaManager::Link(LinkKind kind, std::string token, engine::CancellationToken cancellationToken) {
    const char* name = kind == LinkKind::Custom  ? "LinkCustomAsync"
                       : kind == LinkKind::Apple ? "LinkAppleAsync"
                       : kind == LinkKind::Facebook ? "LinkFacebookAsync"
                                                    : "LinkGoogleAsync";
    if (!m_client || !m_session || !m_account) {
        Error("NakamaManager is not available!");
        co_return;
    }
    std::string failure;
    try {
        // A copy in the coroutine's own frame: a new login may replace m_session while the link
        // call is awaited.
        const gs::Session session = *m_session;
        // Starts empty and is filled by the switch. A new LinkKind needs its own case there, or
        // the await below would get a task without work, and its own name above, or it would be
        // logged as Google.
        engine::Task<void> call;
        switch (kind) {
        case LinkKind::Custom: call = m_client->LinkCustomAsync(session, token, cancellationToken); break;
        case LinkKind::Apple: call = m_client->LinkAppleAsync(session, token, cancellationToken); break;
        case LinkKind::Facebook: call = m_client->LinkFacebookAsync(session, token, true, cancellationToken); break;
        case LinkKind::Google: call = m_client->LinkGoogleAsync(session, token, cancellationToken); break;
        }
        co_await call;
        // Records on the device that a custom id is linked; the other kinds leave no such mark.
        if (kind == LinkKind::Custom) Prefs::SetInt(Constants::LoggedByCustom, 1);
        Info(std::string(name) + " success");
        UpdateAccount({}, {}, cancellationToken);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error(std::string(name) + " error: " + failure);
}

engine::Task<void> NakamaManager::LinkCustom(std::string token, engine::CancellationToken cancellationToken) {
    co_await Link(LinkKind::Custom, std::move(token), cancellationToken);
}
engine::Task<void> NakamaManager::LinkApple(std::string token, engine::CancellationToken cancellationToken) {
    co_await Link(LinkKind::Apple, std::move(token), cancellationToken);
}
engine::Task<void> NakamaManager::LinkFacebook(std::string token, engine::CancellationToken cancellationToken) {
    co_await Link(LinkKind::Facebook, std::move(token), cancellationToken);
}
engine::Task<void> NakamaManager::LinkGoogle(std::string token, engine::CancellationToken cancellationToken) {
    co_await Link(LinkKind::Google, std::move(token), cancellationToken);
}

// A stored auth token takes precedence: the saved session is then restored or refreshed and
// customId goes unused. Only without a token is a login made with the id.
engine::Task<void> NakamaManager::AuthenticateCustom(std::string customId) {
    const std::string authToken = Prefs::GetString(Constants::AuthTokenKey);
    const std::string refreshToken = Prefs::GetString(Constants::RefreshTokenKey);
    if (authToken.empty()) co_await DoAuthenticateCustom(std::move(customId));
    else co_await RestoreOrRefreshSession(authToken, refreshToken);
}

engine::Task<void> NakamaManager::DoAuthenticateCustom(std::string customToken) {
    Info("Authenticating custom");
    std::string failure;
    try {
        const gs::Session session = co_await AuthenticateCustomAsync(std::move(customToken));
        // Set only after the login succeeded, so a failed one leaves the previous session and the
        // stored tokens alone. It must come before StartAccountRead, which is started on the
        // strength of this session.
        m_session = session;
        if (m_client && m_session) StartAccountRead(true);
        StoreTokens(session, true);
        Info("Authenticated");
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("Error Authenticating custom: " + failure);
}

// Shared by the first login and the repeated one. Its errors are thrown, since both callers catch
// and log them. An empty token is refused here, before any request is made.
engine::Task<gs::Session> NakamaManager::AuthenticateCustomAsync(std::string customToken) {
    if (customToken.empty()) throw gs::ClientError("Token is null or empty");
    if (!m_client) throw gs::ClientError("the backend client is not set up");
    const std::string guestName = "Guest_" + GeneratedUUID(GetDeviceId());
    co_return co_await m_client->AuthenticateCustomAsync(std::move(customToken), guestName, true);
}

// Logs in with the given id without looking at the stored tokens, which sets it apart from
// AuthenticateCustom. If that fails, the session in use stays.
engine::Task<void> NakamaManager::ReauthenticateCustom(std::string customToken) {
    Info("Re-authenticating custom");
    std::string failure;
    try {
        const gs::Session session = co_await AuthenticateCustomAsync(std::move(customToken));
        m_session = session;
        // Both tokens: a stale stored auth token would be restored at the
        // next launch in place of this session.
        StoreTokens(session, true);
        Info("Custom re-authenticated");
        if (m_client && m_session) StartAccountRead(true);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error("Error re-authenticating custom: " + failure);
}

// Without an HTTP client no lookup is possible and "US" is the answer, so a caller cannot tell
// this default from a detected country.
engine::Task<std::string> NakamaManager::GetGeoCountryCode() {
    if (!m_http) co_return "US";
    co_return co_await GeoPlugin::GetCountryCode(*m_http, connectionConfigurations.geoLocationUrl);
}

}  // namespace Quofen::NakamaClient
