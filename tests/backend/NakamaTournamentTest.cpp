/*
 * Covers tournaments from their metadata entries to a prize claim, together with currency
 * validation, custom login and the country lookup. DefineTournamentState picks the entry for a
 * category at a given moment; the manager answers from the entries cached at its last account
 * read, so a change on the server shows once UpdateAccount has finished. Some cases play against
 * the server's own tournament, while others plant metadata or replies to reach odd forms. Bad
 * metadata keeps the old entries and a bad lookup falls back, but a join reply without its
 * tournament raises an error.
 */
#include "BackendFixture.h"

#include "backend/Constants.h"
#include "backend/GeoPlugin.h"
#include "backend/Helpers.h"
#include "backend/Tournament.h"

using namespace backendtest;
using Quofen::NakamaClient::DefineTournamentState;
using Quofen::NakamaClient::TournamentData;
using Quofen::NakamaClient::TournamentEntries;
using Quofen::NakamaClient::TournamentState;
using Quofen::NakamaClient::TournamentType;

TEST(Tournaments, StateOfTheLatestEntryOfTheCategory) {
    const std::int64_t now = 10'000;
    // Having no entries gives the same rank, -1, as a category with no usable entry.
    EXPECT_EQ(DefineTournamentState(std::nullopt, TournamentType::Racing, now).rank, -1);
    // Entries hold text, as the metadata does, so numbers and flags are parsed from it; is_claimed
    // is understood both as "false" and as "True" with a capital.
    const TournamentEntries entries = {
        {{"category", "2"}, {"start_time", "100"}, {"duration", "100000"}},
        {{"category", "2"}, {"start_time", "200"}, {"duration", "100"}, {"is_claimed", "false"}, {"rank", "3"}},
        {{"category", "1"}, {"start_time", "9000"}, {"duration", "5000"}, {"is_claimed", "True"}, {"rank", "1"}},
        {{"category", "3"}, {"start_time", "0"}, {"duration", "99999"}},
    };
    // Start 200 decides for category 2 though start 100 still runs: ended, unclaimed, rank 3.
    const auto racing = DefineTournamentState(entries, TournamentType::Racing, now);
    // This entry ended at 200 + 100 = 300, long before 10000.
    EXPECT_EQ(racing.state, TournamentState::Inactive);
    EXPECT_FALSE(racing.isClaimed);
    EXPECT_EQ(racing.rank, 3);
    const auto kings = DefineTournamentState(entries, TournamentType::KingsCup, now);
    // The end, 9000 + 5000 = 14000, lies past now, so this one still runs although its prize is
    // marked as claimed. Neither fact is worked out from the other.
    EXPECT_EQ(kings.state, TournamentState::Active);
    EXPECT_TRUE(kings.isClaimed);
    EXPECT_EQ(kings.rank, 1);
    // A start time of 0 does not count.
    EXPECT_EQ(DefineTournamentState(entries, TournamentType::Weekly, now).state, TournamentState::Inactive);
    EXPECT_EQ(DefineTournamentState(entries, TournamentType::Weekly, now).rank, -1);
}

TEST(Tournaments, TimeLeftDropsTheDays) {
    TournamentData t;
    t.startTime = 1000;
    // One day, one hour, one minute and one second: 86400 + 3661. The day is dropped, which leaves
    // 01:01:01 at the start.
    t.duration = 90061;
    EXPECT_EQ(t.TimeLeft(1000), "01:01:01");
    EXPECT_EQ(t.TimeLeft(1000 + 90061 - 59), "00:00:59");
    // The end is 1000 + 90061 = 91061, so this moment is far past it and the result stops at zero
    // instead of going negative.
    EXPECT_EQ(t.TimeLeft(999'999), "00:00:00");
}

TEST(Tournaments, CurrencyDigestAndGeoReply) {
    EXPECT_EQ(Quofen::NakamaClient::Helpers::GetHashString("10-coin-15-ads").size(), 64u);
    EXPECT_EQ(Quofen::NakamaClient::Helpers::GetHashString(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    using Quofen::NakamaClient::GeoPlugin;
    EXPECT_EQ(GeoPlugin::ReadReply(R"({"geoplugin_countryCode":"DE","geoplugin_city":"Bonn"})")->geoplugin_countryCode,
              "DE");
    // A country code that fails the check is emptied, but the reply still counts as read. A body
    // that is not a JSON object, such as a list or plain text, gives no reply at all.
    EXPECT_EQ(GeoPlugin::ReadReply(R"({"geoplugin_countryCode":"<script>"})")->geoplugin_countryCode, "");
    EXPECT_FALSE(GeoPlugin::ReadReply("[1,2]"));
    EXPECT_FALSE(GeoPlugin::ReadReply("not json"));
}

// The entries come from the account metadata at every read; a malformed
// value is logged and the previous entries stay, the read still succeeds.
TEST_F(BackendTest, TournamentEntriesReloadedAndMalformedOnesKeepThePrevious) {
    auto* manager = Launch();
    // A new account has no entries, and the cache says so with an empty optional rather than an
    // empty list.
    EXPECT_FALSE(manager->TournamentsData());
    const std::int64_t now = engine::DateTime::UnixNow();
    // A start 500 seconds ago and a duration of 100 mean that it ended 400 seconds ago, with the
    // prize for rank 3 still unclaimed.
    const std::string ended = R"({"tournaments_data":{"t1":{"category":"2","start_time":")" + std::to_string(now - 500) +
                              R"(","duration":"100","is_claimed":"false","rank":"3"}}})";
    server.Database().SetMetadata(manager->User()->Id, ended, now);
    bool ok = false;
    // The line above changes the server's copy; the manager's cache follows when this read has
    // finished.
    manager->UpdateAccount([&] { ok = true; });
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    ASSERT_TRUE(manager->TournamentsData());
    ASSERT_EQ(manager->TournamentsData()->size(), 1u);
    EXPECT_EQ(manager->DefineTournamentState(TournamentType::Racing).rank, 3);

    // An ended tournament with an unclaimed prize takes no more scores.
    server.ClearRequests();
    // The call is dropped before a request is sent, judged by the cached entry. Await still
    // returns, so the caller sees no error from it.
    Await(manager->UpdateTournamentScore(50, Quofen::NakamaClient::Operator::Best, TournamentType::Racing));
    EXPECT_TRUE(Payloads("clientrpc.update_tournament_score").empty());
    // Another category is sent, with the wire form of the operator.
    Await(manager->UpdateTournamentScore(50, Quofen::NakamaClient::Operator::Best, TournamentType::Weekly));
    // Operator::Best goes out as "best", and the score and category as text. The list holds this
    // one payload, since the Racing call left none.
    EXPECT_EQ(Payloads("clientrpc.update_tournament_score"),
              std::vector<std::string>{R"({"user_id":")" + manager->User()->Id +
                                       R"(","operator":"best","score":"50","tournament_category":"3"})"});

    // Three wrong shapes: text where an object belongs, an entry that is a number, and a list.
    // None of them may erase the entry loaded earlier or turn the read into a failure.
    for (const char* bad : {R"({"tournaments_data":"not json"})", R"({"tournaments_data":{"t1":5}})",
                            R"({"tournaments_data":[1]})"}) {
        SCOPED_TRACE(bad);
        server.Database().SetMetadata(manager->User()->Id, bad, now);
        bool read = false, failed = false;
        // Both actions are given so that the wait ends on either outcome and a failure shows at
        // once instead of as a timeout.
        manager->UpdateAccount([&] { read = true; }, [&] { failed = true; });
        ASSERT_TRUE(RunUntil([&] { return read || failed; }));
        EXPECT_TRUE(read);
        ASSERT_TRUE(manager->TournamentsData());
        EXPECT_EQ(manager->TournamentsData()->size(), 1u);
    }
    // No "tournaments_data" at all keeps them too.
    server.Database().SetMetadata(manager->User()->Id, "{}", now);
    bool read = false;
    manager->UpdateAccount([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }));
    EXPECT_EQ(manager->TournamentsData()->size(), 1u);
}

TEST_F(BackendTest, TournamentRankingAndJoinReadTheirReplies) {
    auto* manager = Launch();
    // This reply differs in shape from a leaderboard page: the caller's record comes in a list
    // under owner_records, and limited_score stands beside the tournament object, not inside it.
    Answer("clientrpc.get_tournament_info",
           R"({"records":[{"owner_id":"a","username":"rec","score":"","rank":"1"}],)"
           R"("accounts":[{"user_id":"a","username":"acc","display_name":"A","location":"SE","metadata":{"frame_id":"2"}}],)"
           R"("owner_records":[{"owner_id":"me","username":"mine","score":"8","rank":"4"}],)"
           R"("owner_account":{"display_name":"Me","location":"US","metadata":{}},)"
           R"("tournament":{"title":"Cup","description":"d","start_time":"10","duration":"20"},"limited_score":"77"})");
    const auto ranking = Await(manager->GetTournamentRanking(TournamentType::KingsCup));
    ASSERT_TRUE(ranking.page && ranking.page->players && ranking.tournament);
    const auto& row = ranking.page->players->front();
    EXPECT_EQ(row.username, "rec");  // never the account's
    EXPECT_EQ(row.displayName, "A");
    EXPECT_EQ(row.countryCode, "SE");
    EXPECT_EQ(row.frameID, 2);
    // The account names a frame but no avatar, so the listed row keeps -1. The caller, whose
    // metadata is empty, gets 0 instead.
    EXPECT_EQ(row.avatarID, -1);
    ASSERT_TRUE(ranking.page->currentUser);
    // The owner_account here has no username, so the name comes from the caller's record.
    EXPECT_EQ(ranking.page->currentUser->username, "mine");
    EXPECT_EQ(ranking.page->currentUser->displayName, "Me");
    EXPECT_EQ(ranking.page->currentUser->avatarID, 0);
    EXPECT_EQ(ranking.page->currentUser->rank, 4);
    EXPECT_EQ(ranking.tournament->title, "Cup");
    EXPECT_EQ(ranking.tournament->limitedScore, 77);

    // A join answer without the tournament record is a failure raised to the caller.
    Answer("clientrpc.join_tournament", R"({"message":"hi","tournament_id":"t-9"})");
    // Kept as a task and watched until it completes, so that the fault can be checked without
    // reading the result.
    auto join = manager->JoinTournament(TournamentType::KingsCup);
    ASSERT_TRUE(RunUntil([&] { return join.IsCompleted(); }));
    EXPECT_TRUE(join.IsFaulted());
    EXPECT_TRUE(Logged("[Nakama] clientrpc.join_tournament error: the reply has no \"tournament\""));
    Answer("clientrpc.join_tournament",
           R"({"message":"hi","tournament_id":"t-9","tournament":{"title":"T","description":"","start_time":"1","duration":"2"}})");
    const auto joined = Await(manager->JoinTournament(TournamentType::KingsCup));
    EXPECT_EQ(joined.tournamentId, "t-9");
    // The limited_score key is optional and leaves -1 when absent, whereas the absent tournament
    // made the join before this one fail.
    EXPECT_EQ(joined.tournament->limitedScore, -1);
}

TEST_F(BackendTest, CurrencyValidationAndLeaderboardMetadata) {
    auto* manager = Launch();
    // This answer is the server's own. The planted ones below show how the result is judged:
    // "TRUE" passes in capitals, while "maybe" counts as false without raising an error.
    EXPECT_TRUE(Await(manager->ValidateVirtualCurrencyTransaction("coin", 10, 15, "ads")));
    Answer("clientrpc.validate_local_currency_transaction", R"({"result":"maybe"})");
    EXPECT_FALSE(Await(manager->ValidateVirtualCurrencyTransaction("coin", 10, 15, "ads")));
    Answer("clientrpc.validate_local_currency_transaction", R"({"result":"TRUE"})");
    EXPECT_TRUE(Await(manager->ValidateVirtualCurrencyTransaction("coin", 10, 15, "ads")));
    // The metadata comes back as JSON text, here an empty object.
    EXPECT_EQ(Await(manager->GetLeaderboardMetadata("leaderboard_all_time")), "{}");
}

// The custom re-login keeps both tokens, so the next launch restores it.
TEST_F(BackendTest, CustomReloginStoresBothTokensAndLinksMarkTheCustomLogin) {
    auto* manager = Launch();
    // Linking sets the flag that holds back the device login at a later launch.
    Await(manager->LinkCustom("custom-id-12345"));
    EXPECT_EQ(engine::Prefs::GetInt(Keys::LoggedByCustom, 0), 1);
    EXPECT_TRUE(Logged("[Nakama] LinkCustomAsync success"));
    // Overwriting both stored tokens first lets the checks below tell a real write from values
    // left by the launch.
    engine::Prefs::SetString(Keys::AuthTokenKey, "stale");
    engine::Prefs::SetString(Keys::RefreshTokenKey, "stale");
    Await(manager->ReauthenticateCustom("custom-id-12345"));
    EXPECT_EQ(engine::Prefs::GetString(Keys::AuthTokenKey), manager->Session()->AuthToken());
    EXPECT_EQ(engine::Prefs::GetString(Keys::RefreshTokenKey), manager->Session()->RefreshToken());
    EXPECT_TRUE(Logged("[Nakama] Custom re-authenticated"));

    Await(manager->UpdateUsername("Neo"));
    std::string compact;
    // The stored username carries a suffix, the hash of the user id without its dashes, so the
    // dashes have to go before hashing here too.
    for (char c : manager->User()->Id)
        if (c != '-') compact += c;
    EXPECT_EQ(engine::Prefs::GetString(Keys::Username), "Neo_" + NakamaManager::GetHashString(compact));
}

// Join, score and ranking against the stand-in's weekly tournament: the
// entry appears in the account metadata at the next read.
TEST_F(BackendTest, TournamentRoadOnTheStandIn) {
    auto* manager = Launch();
    const auto joined = Await(manager->JoinTournament(TournamentType::Racing));
    ASSERT_TRUE(joined.tournamentId && joined.tournament);
    // Seven days in seconds, 604800.
    EXPECT_EQ(joined.tournament->duration, 7 * 24 * 3600);
    bool read = false;
    manager->UpdateAccount([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }));
    EXPECT_EQ(manager->DefineTournamentState(TournamentType::Racing).state, TournamentState::Active);

    // Increase adds to the score already held, so 20 and then 5 end as the 25 checked below.
    Await(manager->UpdateTournamentScore(20, Quofen::NakamaClient::Operator::Increase, TournamentType::Racing));
    Await(manager->UpdateTournamentScore(5, Quofen::NakamaClient::Operator::Increase, TournamentType::Racing));
    const auto ranking = Await(manager->GetTournamentRanking(TournamentType::Racing));
    ASSERT_TRUE(ranking.page && ranking.page->players && ranking.page->currentUser);
    ASSERT_EQ(ranking.page->players->size(), 1u);
    EXPECT_EQ(ranking.page->currentUser->score, 25);
    EXPECT_EQ(ranking.page->currentUser->rank, 1);
    EXPECT_EQ(ranking.page->currentUser->countryCode, "US");
    EXPECT_FALSE(Await(manager->ClaimTournamentPrize(TournamentType::Racing)));  // still running
}

// The IP-geolocation lookup: the address is a setting, the reply is checked.
TEST_F(BackendTest, GeoLocationLookup) {
    auto* manager = Launch();
    // US is also the fallback in the refused lookups below, which is why the accepted reply names
    // DE: the two outcomes can then be told apart.
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "US");  // no address set
    manager->connectionConfigurations.geoLocationUrl = server.BaseUrl() + "/json.gp";
    // FailWith can plant a reply with status 200 too; here it supplies the body of a lookup that
    // succeeds.
    server.FailWith("/json.gp", 200, R"({"geoplugin_status":"200","geoplugin_countryCode":"DE"})");
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "DE");
    // The JSON is well-formed, but "D E" is no country code, so the fallback is returned.
    server.FailWith("/json.gp", 200, R"({"geoplugin_countryCode":"D E"})");
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "US");
    // A body that cannot be parsed is logged together with its text, and the caller gets the
    // fallback rather than an exception.
    server.FailWith("/json.gp", 200, "<html>");
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "US");
    EXPECT_TRUE(Logged("[GeoPlugin] Can't parse json data: <html> - with error message: not a JSON object"));
    server.FailWith("/json.gp", 503);
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "US");
    // This address is turned down for its scheme, with the same result for the caller as a failed
    // lookup.
    manager->connectionConfigurations.geoLocationUrl = "http://example.com/json.gp";  // not https
    EXPECT_EQ(Await(manager->GetGeoCountryCode()), "US");
}
