/*
 * Covers the road from a leaderboard reply to a page of rows, and from manager calls to the
 * requests they send. The first cases feed string maps to Page::Read and check rows, defaults and
 * refusals without a server. The later ones use a NakamaManager against the fixture's server,
 * where Answer and FailWith plant replies for a chosen function or path, and look at results, logs
 * and recorded payloads. Two failure forms recur: a page call gives an empty optional, a
 * submission gives a score and rank of -1.
 */
#include "BackendFixture.h"

#include "backend/Constants.h"
#include "backend/Helpers.h"
#include "backend/LeaderboardData.h"
#include "backend/NakamaBackendClient.h"
#include "services/gameserver/ApiErrors.h"

using namespace backendtest;
using Quofen::NakamaClient::LeaderboardData;
using Quofen::NakamaClient::TournamentType;
using Quofen::NakamaClient::UserLeaderboardData;
namespace Page = Quofen::NakamaClient::LeaderboardPage;
namespace gs = services::gameserver;

namespace {

constexpr const char* RANKING = "leaderboard_utils.get_leaderboard_ranking";
constexpr const char* BATTLE = "leaderboard_utils.get_leaderboard_battle_online";
constexpr const char* SUBMIT = "clientrpc.leaderboard_submit_score_rpc";

// A well-formed star page of one record, its account and the owner keys;
// cases change one key.
gs::StringMap PageReply() {
    // The values are themselves JSON text, the form ReadStringMap leaves nested parts in. The
    // record's owner_id "a" equals the account's user_id, and that match is what joins the two
    // lists.
    return {{"records", R"([{"owner_id":"a","username":"rec-a","score":"40","rank":"1"}])"},
            {"accounts",
             R"([{"user_id":"a","username":"acc-a","display_name":"Anna","location":"VN",)"
             R"("metadata":{"avatar_id":"3","frame_id":"4","is_vip":"1"}}])"},
            {"owner_record", R"({"owner_id":"me","score":"","rank":"7"})"},
            {"owner_account", R"({"username":"me-name","display_name":"Me","location":"US","metadata":{}})"}};
}

}  // namespace

// How a reply becomes a page: the four page keys decide whether there is one,
// each row takes what its owner's accounts say, and a malformed value the page
// needs fails the whole read.
TEST(LeaderboardPageRead, ReplyParseTable) {
    {
        SCOPED_TRACE("complete star page");
        const auto page = Page::Read(PageReply(), true, 99);
        ASSERT_TRUE(page && page->players && page->currentUser);
        ASSERT_EQ(page->players->size(), 1u);
        const auto& row = page->players->front();
        EXPECT_EQ(row.userID, "a");
        // The account's username wins over the one in the record: acc-a, not rec-a.
        EXPECT_EQ(row.username, "acc-a");
        EXPECT_EQ(row.displayName, "Anna");
        EXPECT_EQ(row.score, 40);
        EXPECT_EQ(row.rank, 1);
        EXPECT_EQ(row.countryCode, "VN");
        EXPECT_EQ(row.avatarID, 3);
        EXPECT_EQ(row.frameID, 4);
        EXPECT_TRUE(row.isVIP);
        // The caller's row is put together from two keys: owner_record gives the id, score and
        // rank, owner_account the names, the country and the metadata.
        EXPECT_EQ(page->currentUser->userID, "me");
        EXPECT_EQ(page->currentUser->username, "me-name");
        EXPECT_EQ(page->currentUser->score, 0);  // empty score
        EXPECT_EQ(page->currentUser->rank, 7);
        // Empty metadata gives the caller ids of 0, whereas a listed row without an avatar or
        // frame keeps -1, as the cases below show.
        EXPECT_EQ(page->currentUser->avatarID, 0);
        EXPECT_EQ(page->currentUser->frameID, 0);
        // Read stores the time passed in by its caller, here 99.
        EXPECT_EQ(page->fetchedTime, 99);
        // The reply has no cursor keys, so both cursors stay unset rather than becoming empty
        // strings.
        EXPECT_FALSE(page->nextCursor);
        EXPECT_FALSE(page->prevCursor);
    }
    {
        SCOPED_TRACE("the battle page never carries a premium mark");
        const auto page = Page::Read(PageReply(), false, 0);
        // The account still says is_vip 1; the false passed as second argument is what keeps the
        // mark off.
        EXPECT_FALSE(page->players->front().isVIP);
    }
    // Each pass starts from a fresh PageReply, so exactly one of the four keys is absent. That
    // gives no page but does not throw, unlike a malformed score inside a key that is present.
    for (const char* key : {"records", "accounts", "owner_record", "owner_account"}) {
        SCOPED_TRACE(std::string("without ") + key);
        auto reply = PageReply();
        reply.erase(key);
        EXPECT_FALSE(Page::Read(reply, true, 0));
    }
    {
        SCOPED_TRACE("empty records, cursors");
        auto reply = PageReply();
        reply["records"] = "[]";
        reply["next_cursor"] = "n1";
        reply["prev_cursor"] = "p1";
        const auto page = Page::Read(reply, true, 0);
        ASSERT_TRUE(page);
        // An empty list is a page with no rows, which differs from an absent records key, and the
        // caller's own row is still read.
        EXPECT_TRUE(page->players->empty());
        EXPECT_EQ(page->currentUser->displayName, "Me");
        EXPECT_EQ(page->nextCursor, "n1");
        EXPECT_EQ(page->prevCursor, "p1");
    }
    {
        SCOPED_TRACE("empty score gives 0; a missing or non-numeric score fails the read");
        auto reply = PageReply();
        reply["records"] = R"([{"owner_id":"a","username":"u","score":"","rank":"1"}])";
        // Three ways for a score to lack a number: empty text counts as 0, while an absent key or
        // trailing text as in "4x" throws ClientError for the whole page instead of dropping the
        // row.
        EXPECT_EQ(Page::Read(reply, true, 0)->players->front().score, 0);
        reply["records"] = R"([{"owner_id":"a","username":"u","rank":"1"}])";
        EXPECT_THROW(Page::Read(reply, true, 0), gs::ClientError);
        reply["records"] = R"([{"owner_id":"a","username":"u","score":"4x","rank":"1"}])";
        EXPECT_THROW(Page::Read(reply, true, 0), gs::ClientError);
    }
    {
        SCOPED_TRACE("a record without a matching account");
        auto reply = PageReply();
        reply["accounts"] = R"([{"user_id":"someone-else"}])";
        // The row is copied, because the optional that owns the page is a temporary gone at the
        // end of this statement; a reference into it would dangle.
        const auto row = Page::Read(reply, true, 0)->players->front();
        // With no account to join, the record's own username remains, the other text fields are
        // empty and both ids are -1.
        EXPECT_EQ(row.username, "rec-a");
        EXPECT_EQ(row.displayName, "");
        EXPECT_EQ(row.countryCode, "");
        EXPECT_EQ(row.avatarID, -1);
        EXPECT_EQ(row.frameID, -1);
        EXPECT_FALSE(row.isVIP);
    }
    {
        SCOPED_TRACE("a later matching account overwrites; is_vip not a number keeps the value; empty ids stay");
        auto reply = PageReply();
        reply["accounts"] =
            R"([{"user_id":"a","username":"first","display_name":"F","location":"VN","metadata":{"is_vip":"1"}},)"
            R"({"user_id":"a","username":"second","display_name":"S","location":"FR",)"
            R"("metadata":{"avatar_id":"","frame_id":"9","is_vip":"yes"}}])";
        const auto row = Page::Read(reply, true, 0)->players->front();
        EXPECT_EQ(row.username, "second");
        EXPECT_EQ(row.displayName, "S");
        EXPECT_EQ(row.countryCode, "FR");
        // An empty avatar_id is not read as 0: the default of -1 remains, while "9" replaces the
        // frame's default.
        EXPECT_EQ(row.avatarID, -1);
        EXPECT_EQ(row.frameID, 9);
        EXPECT_TRUE(row.isVIP);  // "yes" left the first account's 1 in place
    }
    {
        SCOPED_TRACE("outside text: a location that is no country code, an overlong name");
        auto reply = PageReply();
        // At 400 bytes the name is over MAX_NAME_BYTES, so the size check below sees the cut and
        // not the full name.
        const std::string longName(400, 'n');
        reply["accounts"] = R"([{"user_id":"a","username":")" + longName +
                            R"(","display_name":"D","location":"../x","metadata":{}}])";
        const auto row = Page::Read(reply, true, 0)->players->front();
        EXPECT_EQ(row.countryCode, "");
        EXPECT_EQ(row.username.size(), Page::MAX_NAME_BYTES);
        // Each character here takes two bytes in UTF-8. A limit of 3 would split the second one,
        // so Bounded stops after 2 bytes and returns one whole character.
        EXPECT_EQ(Page::Bounded("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9");  // never half a character
    }
}

TEST(LeaderboardPageRead, RoundTripsThroughJsonWithTheCacheKeys) {
    LeaderboardData page;
    // The initialiser is positional, in the same order as the row keys checked below: 42 is the
    // score, 3 the rank, 5 the avatar and 6 the frame.
    UserLeaderboardData row{"id-1", "user", "Display", 42, "VN", 3, 5, 6, true};
    page.players = std::vector<UserLeaderboardData>{row};
    page.currentUser = row;
    page.nextCursor = "next";
    page.fetchedTime = 1700000000;
    const auto json = engine::json::ToJson(page);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Comparing vectors pins the order as well as the spelling, so renaming or moving a key fails
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{"players", "currentUser", "prevCursor", "nextCursor", "fetchedTime"}));
    std::vector<std::string> rowKeys;
    for (const auto& [key, value] : json.at("currentUser").items()) rowKeys.push_back(key);
    EXPECT_EQ(rowKeys, (std::vector<std::string>{"userID", "username", "displayName", "score", "countryCode", "rank",
                                                 "avatarID", "frameID", "isVIP"}));
    // An unset cursor is written as null instead of being left out, which is why the key list
    // above has prevCursor in it.
    EXPECT_TRUE(json.at("prevCursor").is_null());

    const auto back = engine::json::FromText<LeaderboardData>(engine::json::ToText(page));
    ASSERT_TRUE(back && back->players && back->currentUser);
    // The copy is compared as JSON, which covers the unset cursor and both copies of the row in
    // one go.
    EXPECT_EQ(engine::json::ToJson(*back), json);
}

// The exact request of every server function the client calls.
TEST_F(BackendTest, GoldenRequestBodies) {
    auto* manager = Launch();
    const std::string id = manager->User()->Id;
    const std::string name = manager->Session()->Username();
    const std::string location = manager->User()->Location;
    ASSERT_EQ(location, "US");  // pushed by the first account read
    // Drops what the launch sent, so the payload lists below begin with the calls that follow.
    server.ClearRequests();

    Await(manager->GetLeaderboardData("leaderboard_all_time", 100, std::nullopt, 0, true));
    Await(manager->GetLeaderboardBattleOnlineData("leaderboard_ranking_Amateur", 100, std::string("c1"), 0));
    // The two submissions share one server function but differ in payload: the leaderboard one
    // adds country_code and is_local_leaderboard, the battle one stops after username.
    Await(manager->SubmitLeaderboardScore(340, "leaderboard_all_time", false));
    Await(manager->SubmitBattleOnlineScore(10, "leaderboard_ranking_SuperStar"));
    // A value of -1 means no change and its key is left out. This update therefore carries
    // frame_id alone beside the user id, and the first VIP call carries just the user id.
    Await(manager->UpdateAvatarAndFrame(-1, 7));
    Await(manager->UpdateVIPStatus(-1));
    Await(manager->UpdateVIPStatus(1));
    Await(manager->UpdateMetaDataField("theme", "3"));
    Await(manager->GetLeaderboardMetadata("leaderboard_all_time"));
    Await(manager->ClaimTournamentPrize(TournamentType::Racing));
    // The hash covers the other values joined by dashes in the order previous amount, currency,
    // new amount, source, here 10-coin-15-ads. That is not the order of the payload keys, and
    // changing it changes the digest.
    Await(manager->ValidateVirtualCurrencyTransaction("coin", 10, 15, "ads"));
    // These two run side by side and are waited for by completion without reading their results,
    // since the requests are what counts here. Their relative order does not matter because
    // payloads are compared per function.
    auto join = manager->JoinTournament(TournamentType::KingsCup);
    auto ranking = manager->GetTournamentRanking(TournamentType::Weekly);
    ASSERT_TRUE(RunUntil([&] { return join.IsCompleted() && ranking.IsCompleted(); }));
    Settle();

    const std::string u = R"("user_id":")" + id + R"(")";
    // Payloads are listed per function in sending order, so the two submissions and the two VIP
    // updates must keep the order of the calls above. Tournament categories go out as numbers in
    // text: KingsCup is 1, Racing 2 and Weekly 3.
    const std::vector<std::pair<std::string, std::vector<std::string>>> golden = {
        {RANKING, {R"({"leaderboard_id":"leaderboard_all_time",)" + u +
                   R"(,"limit":"100","default_score":"0","cursor":"","is_local_leaderboard":"True"})"}},
        {BATTLE,
         {R"({"leaderboard_id":"leaderboard_ranking_Amateur",)" + u + R"(,"limit":"100","default_score":"0","cursor":"c1"})"}},
        {SUBMIT,
         {R"({"score":"340","leaderboard_id":"leaderboard_all_time",)" + u + R"(,"username":")" + name +
              R"(","country_code":"US","is_local_leaderboard":"False"})",
          R"({"score":"10","leaderboard_id":"leaderboard_ranking_SuperStar",)" + u + R"(,"username":")" + name +
              R"("})"}},
        {"user_utils.update_avatar_frame", {"{" + u + R"(,"frame_id":"7"})"}},
        {"user_utils.update_vip_status", {"{" + u + "}", "{" + u + R"(,"is_vip":"1"})"}},
        {"user_utils.update_user_metadata_field", {"{" + u + R"(,"field_update":"theme","new_value":"3"})"}},
        {"leaderboard_utils.get_leaderboard_metadata", {R"({"leaderboard_id":"leaderboard_all_time"})"}},
        {"clientrpc.claim_tournament_prize", {"{" + u + R"(,"tournament_category":"2"})"}},
        {"clientrpc.validate_local_currency_transaction",
         {"{" + u + R"(,"currencyName":"coin","prevAmount":"10","amount":"15","source":"ads","hash":")" +
          Quofen::NakamaClient::Helpers::GetHashString("10-coin-15-ads") + R"("})"}},
        {"clientrpc.join_tournament", {"{" + u + R"(,"tournament_category":"1"})"}},
        {"clientrpc.get_tournament_info", {"{" + u + R"(,"tournament_category":"3"})"}},
    };
    for (const auto& [function, bodies] : golden) {
        SCOPED_TRACE(function);
        // Whole lists are compared, so an extra or repeated request fails just like a changed key.
        EXPECT_EQ(Payloads(function), bodies);
    }
}

TEST_F(BackendTest, SubmissionsReturnScoreAndRankOrMinusOnes) {
    auto* manager = Launch();
    auto ok = Await(manager->SubmitLeaderboardScore(340, "leaderboard_all_time", false));
    EXPECT_EQ(ok.score, 340);
    EXPECT_EQ(ok.rank, 1);

    // An error key in the reply counts as a refusal: its text is logged and both numbers come back
    // as -1.
    Answer(SUBMIT, R"({"error":"board closed"})");
    auto refused = Await(manager->SubmitBattleOnlineScore(10, "leaderboard_ranking_Amateur"));
    EXPECT_EQ(refused.score, -1);
    EXPECT_EQ(refused.rank, -1);
    EXPECT_TRUE(Logged("[Nakama] clientrpc.leaderboard_submit_score_rpc RPC Error: board closed"));

    Answer(SUBMIT, R"({"score":"10"})");  // no rank
    EXPECT_EQ(Await(manager->SubmitLeaderboardScore(10, "leaderboard_all_time", false)).rank, -1);
    // An HTTP failure ends the same way as a refusal, with -1 as the result.
    server.FailWith("/v2/rpc/" + std::string(SUBMIT), 500, R"({"code":13,"message":"down"})");
    EXPECT_EQ(Await(manager->SubmitLeaderboardScore(10, "leaderboard_all_time", false)).score, -1);
}

TEST_F(BackendTest, NotReadyMeansNoTrafficAndFailureValues) {
    auto* go = engine::GameObject::Create("Backend");
    go->SetActive(false);
    auto* manager = go->AddComponent<NakamaManager>();
    // The flag is set while the object is inactive, so it is already in place when activation
    // starts the component.
    manager->IsManualSetup = true;
    go->SetActive(true);
    // The submission sets the client up first, then finds it not ready yet.
    const auto result = Await(manager->SubmitLeaderboardScore(5, "leaderboard_all_time", false));
    EXPECT_EQ(result.score, -1);
    EXPECT_EQ(result.rank, -1);
    EXPECT_FALSE(Await(manager->GetLeaderboardData("leaderboard_all_time", 100, std::nullopt, 0, false)));
    EXPECT_TRUE(Logged("[Nakama] NakamaManager is not available!"));
    EXPECT_EQ(Count("/v2/rpc/" + std::string(SUBMIT)), 0);
    EXPECT_EQ(Count("/v2/rpc/" + std::string(RANKING)), 0);
}

TEST_F(BackendTest, MalformedPageIsLoggedAndGivesNoPage) {
    auto* manager = Launch();
    // The record has no score key, the same fault that makes Page::Read throw in the table above.
    // Here it ends as a log line naming the function and the key, and the caller gets an empty
    // optional.
    Answer(RANKING, R"({"records":[{"owner_id":"a","username":"u","rank":"1"}],"accounts":[],)"
                    R"("owner_record":{"owner_id":"me","score":"1","rank":"1"},)"
                    R"("owner_account":{"username":"m","display_name":"","location":"","metadata":{}}})");
    EXPECT_FALSE(Await(manager->GetLeaderboardData("leaderboard_all_time", 100, std::nullopt, 0, false)));
    EXPECT_TRUE(Logged("[Nakama] RPC leaderboard_utils.get_leaderboard_ranking Error: the reply has no \"score\""));
}

// Three players on the stand-in's board: the page ranks them, with the
// caller's own row beside it.
TEST_F(BackendTest, ThreePlayersRankedWithTheCallersOwnRow) {
    auto* manager = Launch();
    auto& db = server.Database();
    const std::int64_t now = engine::DateTime::UnixNow();
    // Scores of 50 and 20 leave room for the caller's 30 between them, which is why the caller's
    // submission further down returns rank 2.
    for (auto [device, name, country, score] : {std::tuple{"other-device-0001", "Ann", "FR", 50},
                                                std::tuple{"other-device-0002", "Bob", "VN", 20}}) {
        auto account = db.Create(name, device, "", now);
        ASSERT_TRUE(account);
        // Country and display name belong to the account itself, while avatar, frame and VIP mark
        // sit in its metadata as text; the rows checked below need both.
        testsrv::gameserver::AccountChange change;
        change.Location = country;
        change.DisplayName = std::string(name) + "!";
        db.Update(account->Id, change, now);
        db.SetMetadata(account->Id, R"({"avatar_id":"2","frame_id":"3","is_vip":"1"})", now);
        // Another player's submission, sent the way the game sends its own.
        Quofen::NakamaClient::RpcRequest request;
        // The user_id in the payload decides whose score this is, although the caller's manager
        // sends the request.
        request.Add("score", std::int32_t(score))
            .Add("leaderboard_id", "leaderboard_all_time")
            .Add("user_id", account->Id)
            .Add("username", name)
            .Add("country_code", country)
            .Add("is_local_leaderboard", false);
        Await(manager->CallRpc(SUBMIT, request));
    }
    EXPECT_EQ(Await(manager->SubmitLeaderboardScore(30, "leaderboard_all_time", false)).rank, 2);

    const auto page = Await(manager->GetLeaderboardData("leaderboard_all_time", 100, std::nullopt, 0, false));
    ASSERT_TRUE(page && page->players);
    ASSERT_EQ(page->players->size(), 3u);
    std::vector<std::pair<std::string, int>> ranked;
    for (const auto& row : *page->players) ranked.emplace_back(row.username, row.rank);
    // The pairs are compared in page order, so this checks the sorting of the rows as well as the
    // rank in each.
    EXPECT_EQ(ranked, (std::vector<std::pair<std::string, int>>{
                          {"Ann", 1}, {manager->User()->Username, 2}, {"Bob", 3}}));
    EXPECT_EQ(page->players->front().displayName, "Ann!");
    EXPECT_EQ(page->players->front().countryCode, "FR");
    EXPECT_EQ(page->players->front().avatarID, 2);
    EXPECT_TRUE(page->players->front().isVIP);
    EXPECT_EQ(page->currentUser->userID, manager->User()->Id);
    EXPECT_EQ(page->currentUser->score, 30);
    EXPECT_EQ(page->currentUser->rank, 2);
    EXPECT_EQ(page->currentUser->countryCode, "US");

    // A page of two leaves a cursor to the third.
    const auto first = Await(manager->GetLeaderboardData("leaderboard_all_time", 2, std::nullopt, 0, false));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->players->size(), 2u);
    EXPECT_EQ(first->nextCursor, "2");
}

// The profile's calls through the port reach the manager; the completion
// carries the pair.
TEST_F(BackendTest, PortAdapterCarriesScoreRankAndVipAsInt) {
    Quofen::NakamaClient::NakamaBackendClient port;
    EXPECT_FALSE(port.IsInitialized());
    EXPECT_FALSE(NakamaManager::TryGetInstance());  // asking makes no manager
    // A submission sets the backend up; until it is ready it gets (-1, -1) at once.
    std::pair<int, int> none{0, 0};
    // No RunUntil follows, so the completion has to run inside this call; the next check depends
    // on that.
    port.SubmitLeaderboardScore(5, "leaderboard_all_time", false, [&](int32_t s, int32_t r) { none = {s, r}; });
    EXPECT_EQ(none, (std::pair<int, int>{-1, -1}));
    // Submitting creates the manager, which asking IsInitialized did not.
    ASSERT_TRUE(NakamaManager::TryGetInstance());

    auto* manager = Launch();
    // The optional tells a completion still pending from one that brought numbers.
    std::optional<std::pair<int, int>> got;
    port.SubmitBattleOnlineScore(13, "leaderboard_ranking_Amateur", [&](int32_t s, int32_t r) { got = {s, r}; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, (std::pair<int, int>{13, 1}));

    port.UpdateVIPStatus(1);
    // The update is called without a completion, so the case polls the cached metadata until the
    // new value shows up.
    ASSERT_TRUE(RunUntil([&] { return port.GetUserMetadata().count("is_vip"); }));
    EXPECT_EQ(port.GetUserMetadata().at("is_vip"), "1");
    // The -1 leaves the frame alone: once avatar_id has arrived, the absence of frame_id shows
    // that its key was not written.
    port.UpdateAvatarAndFrame(4, -1);
    ASSERT_TRUE(RunUntil([&] { return port.GetUserMetadata().count("avatar_id"); }));
    EXPECT_FALSE(manager->GetUserMetadata().count("frame_id"));
}
