// NakamaManager: leaderboard pages and score submissions.
#include <exception>

#include "backend/Constants.h"
#include "backend/Helpers.h"
#include "backend/NakamaLog.h"
#include "backend/NakamaManager.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {
namespace {

namespace K = StringData;
using NakamaLog::Error;
using NakamaLog::Info;

// The keys both page reads start with.
RpcRequest PageRequest(const std::string& leaderboardId, const std::string& userId, std::int32_t limit,
                       std::int32_t defaultScore, const std::optional<std::string>& cursor) {
    RpcRequest request;
    // An absent cursor still sends its key, with an empty value, where AddOptional would leave the
    // key out. A limit of 50 travels as the text "50".
    request.Add(K::LeaderboardId, leaderboardId)
        .Add(K::UserId, userId)
        .Add(K::Limit, limit)
        .Add(K::DefaultScore, defaultScore)
        .Add(K::Cursor, cursor.value_or(""));
    return request;
}

// The keys both submissions start with.
RpcRequest ScoreRequest(std::int32_t score, const std::string& leaderboardId,
                        const services::gameserver::Session& session) {
    RpcRequest request;
    // Id and name are taken from the session here, while the page reads take the id from the
    // cached account.
    request.Add(K::Score, score)
        .Add(K::LeaderboardId, leaderboardId)
        .Add(K::UserId, session.UserId())
        .Add(K::Username, session.Username());
    return request;
}

}  // namespace

engine::Task<std::optional<LeaderboardData>> NakamaManager::GetLeaderboardData(
    std::string leaderboardId, std::int32_t limit, std::optional<std::string> cursor, std::int32_t defaultScore,
    bool isLocalLeaderboard, engine::CancellationToken cancellationToken) {
    // Passing this check means client, session and account are all present, so User() below cannot
    // be null.
    if (!EnsureAvailable()) co_return std::nullopt;
    RpcRequest request = PageRequest(leaderboardId, User()->Id, limit, defaultScore, cursor);
    // The bool overload sends "True" or "False" as text, after the shared keys.
    request.Add(K::IsLocalLeaderboard, isLocalLeaderboard);
    co_return co_await ReadPage(Page::Star, std::move(request), cancellationToken);
}

// Works like GetLeaderboardData but sends no local-leaderboard key and asks for the Battle page.
engine::Task<std::optional<LeaderboardData>> NakamaManager::GetLeaderboardBattleOnlineData(
    std::string leaderboardId, std::int32_t limit, std::optional<std::string> cursor, std::int32_t defaultScore,
    engine::CancellationToken cancellationToken) {
    if (!EnsureAvailable()) co_return std::nullopt;
    co_return co_await ReadPage(Page::Battle, PageRequest(leaderboardId, User()->Id, limit, defaultScore, cursor),
                                cancellationToken);
}
// Shared end of both page reads. The kind picks the server function and also the flag given to
// LeaderboardPage::Read, so the two cannot disagree. An exception from the call or from reading
// the page becomes one log line and an empty result.
engine::Task<std::optional<LeaderboardData>> NakamaManager::ReadPage(Page kind, RpcRequest request,
                                                                     engine::CancellationToken cancellationToken) {
    const char* function =
        kind == Page::Star ? Constants::RPC_GetLeaderboardRanking : Constants::RPC_GetLeaderboardBattleOnline;
    std::string failure;
    try {
        const auto reply = co_await CallRpc(function, std::move(request), cancellationToken);
        // The clock is read after the reply has arrived, so the page gets the time of reading, not
        // of sending.
        co_return LeaderboardPage::Read(reply, kind == Page::Star,
                                        Helpers::GetCurrentUnixTimestamp(engine::DateTime::Now()));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error(std::string("RPC ") + function + " Error: " + failure);
    co_return std::nullopt;
}

engine::Task<NakamaManager::ScoreRank> NakamaManager::SubmitLeaderboardScore(
    std::int32_t score, std::string m_leaderboardId, bool isLocalLeaderboard,
    engine::CancellationToken cancellationToken) {
    // Starts the sign-in if nothing has yet, as with a manual setup. That only starts it: the
    // account may still be unread at the next line, and the score is then dropped with (-1, -1),
    // not queued.
    SetupSDK();
    if (!EnsureAvailable()) co_return ScoreRank{};
    RpcRequest request = ScoreRequest(score, m_leaderboardId, *Session());
    request.Add(K::CountryCode, User()->Location).Add(K::IsLocalLeaderboard, isLocalLeaderboard);
    // The score goes along twice: as text inside the request, and as the number that SubmitScore
    // hands back on success.
    co_return co_await SubmitScore(score, std::move(request), cancellationToken);
}

// Uses the same server function as SubmitLeaderboardScore, but without the country and
// local-leaderboard keys.
engine::Task<NakamaManager::ScoreRank> NakamaManager::SubmitBattleOnlineScore(
    std::int32_t score, std::string m_leaderboardId, engine::CancellationToken cancellationToken) {
    SetupSDK();
    if (!EnsureAvailable()) co_return ScoreRank{};
    co_return co_await SubmitScore(score, ScoreRequest(score, m_leaderboardId, *Session()), cancellationToken);
}

engine::Task<NakamaManager::ScoreRank> NakamaManager::SubmitScore(std::int32_t score, RpcRequest request,
                                                                  engine::CancellationToken cancellationToken) {
    const std::string prefix = std::string(Constants::RPC_LeaderboardSubmitScore) + " RPC Error: ";
    std::string failure;
    try {
        Info("Calling RPC");
        const auto reply = co_await CallRpc(Constants::RPC_LeaderboardSubmitScore, std::move(request),
                                            cancellationToken);
        // A reply can arrive normally and still carry an error key. That counts as a failure, so
        // it is tested before the rank is looked up.
        if (auto error = reply.find(K::Error); error != reply.end()) {
            Error(prefix + LeaderboardPage::Bounded(error->second, 300));
            co_return ScoreRank{};
        }
        // The score returned is the one submitted, not one from the reply: 1200 comes back as 1200
        // beside the server's rank. A reply without a rank makes RequiredKey throw, which ends in
        // the handler below and gives (-1, -1).
        co_return ScoreRank{score, LeaderboardPage::WholeNumber(RequiredKey(reply, K::Rank), K::Rank)};
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Error(prefix + failure);
    co_return ScoreRank{};
}

}  // namespace Quofen::NakamaClient
