// The room service end to end: real clients, a real server, loopback.
#include <gtest/gtest.h>

#include "RoomTestSupport.h"
#include "server/testing/UnresponsiveListener.h"

namespace {

using namespace roomtest;

// Gives each test a server of its own, since gtest builds a new fixture object per test. Counters
// in Stats() and the actor numbers therefore start afresh, and the tests can compare them with
// exact values. Clients are locals of the test body, so they are gone before the server member is
// destroyed.
class RoomServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start(0)); }

    // A connected client that is in `room` (created or joined).
    void Enter(TestClient& c, const std::string& room = "Amateur", PropertyTable roomProps = {}) {
        // A failed ASSERT returns from Enter only. The calling test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(Connect(c));
        ASSERT_TRUE(c->JoinOrCreateRoom(room, TwoPlayerRoom(std::move(roomProps))));
        // Only `c` is pumped here. Clients already in the room handle the news of this entry
        // later, which is why tests wait for "entered:2" after a second Enter.
        ASSERT_TRUE(PumpUntil({&c}, [&] { return c->InRoom(); }));
    }

    testsrv::RoomServer server;
};

TEST_F(RoomServiceTest, JoinOrCreateMakesTheCreatorMasterAndTheSecondJoinsWithEverythingReadable) {
    TestClient a(server.Url()), b(server.Url());
    a->SetNickName("Ann");
    // No actor number exists before a room is joined, so 0 is passed. The points are kept by the
    // client and sent along with the join.
    a->SetCustomProperties(0, {{"CustomPlayer_TotalPoint", 40}});
    Enter(a, "Amateur", {{"CustomRoom_BattleSongID", 7}});
    // Comparing the whole list fixes the order of the callbacks and also fails on an extra one.
    EXPECT_EQ(a.rec.lines, (std::vector<std::string>{"connected", "created", "joined"}));
    EXPECT_TRUE(a->IsMasterClient());

    b->SetNickName("Bob");
    Enter(b);
    EXPECT_FALSE(b.rec.Saw("created"));
    EXPECT_FALSE(b->IsMasterClient());
    // At room-joined time the room's and every present player's properties are readable.
    auto room = b->CurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->Name, "Amateur");
    EXPECT_EQ(room->PlayerCount, 2);
    // Bob's join passed no room properties, and the value 7 given by the creator is still there.
    EXPECT_EQ(room->CustomProperties.at("CustomRoom_BattleSongID"), PropertyValue(7));
    auto others = b->PlayerListOthers();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].NickName, "Ann");
    EXPECT_TRUE(others[0].IsMasterClient);
    EXPECT_EQ(others[0].CustomProperties.at("CustomPlayer_TotalPoint"), PropertyValue(40));

    // Ann was not pumped while Bob entered, so her side catches up here. The 2 is Bob's actor
    // number.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("entered:2"); }));
    EXPECT_EQ(a->PlayerListOthers().at(0).NickName, "Bob");
}

TEST_F(RoomServiceTest, JoinsAreRefusedOnAClosedOrFullRoomAndJoinRandomFailsWithoutAnOpenRoom) {
    TestClient a(server.Url()), b(server.Url()), c(server.Url());
    // No room exists yet, so the random join has nothing to match. The failure must leave the
    // connection open, as `c` goes on to make four more requests.
    ASSERT_TRUE(Connect(c));
    ASSERT_TRUE(c->JoinRandomRoom());
    ASSERT_TRUE(PumpUntil({&c}, [&] { return c.rec.Saw("joinRandomFailed:no_match"); }));
    EXPECT_TRUE(c->IsConnected());

    Enter(a);
    Enter(b);
    // The room is full.
    ASSERT_TRUE(c->JoinOrCreateRoom("Amateur", TwoPlayerRoom()));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.rec.Saw("joinFailed:full"); }));

    // Closed and hidden by the master, as a battle starts; one player leaves.
    a->SetRoomIsOpen(false);
    a->SetRoomIsVisible(false);
    // With a seat free again, the next refusal must come from the closed flag and not from the
    // player count.
    b->LeaveRoom();
    // The master's own view of the flags is awaited too, so both changes are in effect before `c`
    // tries again.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
        return a.rec.Saw("playerLeft:2") && b.rec.Saw("left") && !a->CurrentRoom()->IsOpen &&
               !a->CurrentRoom()->IsVisible;
    }));
    ASSERT_TRUE(c->JoinOrCreateRoom("Amateur", TwoPlayerRoom()));
    ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return c.rec.Saw("joinFailed:closed"); }));
    ASSERT_TRUE(c->JoinRandomRoom());
    // Waits for a count of 2 because the failure from the start of the test is still recorded, and
    // Saw would pass at once.
    ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return c.rec.Count("joinRandomFailed:no_match") == 2; }));
    // CreateRoom of a name in use fails on its own callback.
    ASSERT_TRUE(c->CreateRoom("Amateur", TwoPlayerRoom()));
    ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return c.rec.Saw("createFailed:exists"); }));
    // Five requests fail in this test and the counter ends at 3, which fits the full, closed and
    // name-in-use refusals without the two random joins that found no match.
    EXPECT_EQ(server.Stats().RefusedJoins, 3);
}

TEST_F(RoomServiceTest, JoinRandomFindsAnOpenVisibleRoomOfTheSameAppVersionOnly) {
    TestClient a(server.Url()), other(server.Url(), "0.9.0"), b(server.Url());
    Enter(a);
    ASSERT_TRUE(Connect(other));
    ASSERT_TRUE(other->JoinRandomRoom());
    // The room is open with a seat free, so the differing version is what keeps it from matching.
    // `b` then gets into the same room with the default version.
    ASSERT_TRUE(PumpUntil({&other}, [&] { return other.rec.Saw("joinRandomFailed:no_match"); }));
    ASSERT_TRUE(Connect(b));
    ASSERT_TRUE(b->JoinRandomRoom());
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b->InRoom() && a.rec.Saw("entered:2"); }));
    EXPECT_EQ(b->CurrentRoom()->Name, "Amateur");
}

TEST_F(RoomServiceTest, APropertyWriteReachesEveryMemberOnceWithAllItsKeysAndTypesKept) {
    TestClient a(server.Url()), b(server.Url());
    Enter(a);
    Enter(b);
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("entered:2"); }));
    // One write with an int, a bool and a string. The text "7" would show up as a wrong type if
    // values were converted on the way.
    a->SetCustomProperties(a->LocalPlayer().ActorNumber,
                           {{"CustomPlayer_Score", 120}, {"CustomPlayer_IsReady", true}, {"CustomPlayer_Name", std::string("7")}});
    // The recorded line holds the writer's actor number and then the keys in alphabetical order,
    // not in the order written. One line with all three keys shows that the write was not split
    // up.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("props:1:CustomPlayer_IsReady,CustomPlayer_Name,CustomPlayer_Score") &&
                                                 b.rec.Saw("props:1:CustomPlayer_IsReady,CustomPlayer_Name,CustomPlayer_Score"); }));
    // Saw is satisfied by the first arrival. The extra 50 ms give a duplicate time to arrive
    // before the counts are compared with 1.
    PumpFor({&a, &b}, std::chrono::milliseconds(50));
    EXPECT_EQ(a.rec.Count("props:1:CustomPlayer_IsReady,CustomPlayer_Name,CustomPlayer_Score"), 1);
    EXPECT_EQ(b.rec.Count("props:1:CustomPlayer_IsReady,CustomPlayer_Name,CustomPlayer_Score"), 1);
    const auto seen = b->PlayerListOthers().at(0).CustomProperties;
    EXPECT_EQ(seen.at("CustomPlayer_Score"), PropertyValue(std::int32_t{120}));
    EXPECT_EQ(seen.at("CustomPlayer_IsReady"), PropertyValue(true));
    EXPECT_EQ(seen.at("CustomPlayer_Name"), PropertyValue(std::string("7")));
    EXPECT_EQ(a->LocalPlayer().CustomProperties.at("CustomPlayer_Score"), PropertyValue(120));

    // A room property write reaches both as well.
    b->SetRoomCustomProperties({{"CustomRoom_BattleSongID", 9}});
    // `b` is not the master, yet this write is accepted. Changing the open and visible flags, by
    // contrast, is refused to a player who is not the master.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("roomProps:CustomRoom_BattleSongID") &&
                                                 b.rec.Saw("roomProps:CustomRoom_BattleSongID"); }));
    EXPECT_EQ(a->CurrentRoom()->CustomProperties.at("CustomRoom_BattleSongID"), PropertyValue(9));
}

TEST_F(RoomServiceTest, PropertiesSetOutsideARoomTravelWithTheJoin) {
    TestClient a(server.Url()), b(server.Url());
    ASSERT_TRUE(Connect(a));
    EXPECT_TRUE(a->SetCustomProperties(0, {{"CustomPlayer_AvatarID", 3}, {"CustomPlayer_IsReady", false}}));
    // Nothing was pumped since the write, so outside a room the client updates its own copy
    // directly.
    EXPECT_EQ(a->LocalPlayer().CustomProperties.size(), 2u);
    ASSERT_TRUE(a->JoinOrCreateRoom("Professional", TwoPlayerRoom()));
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a->InRoom(); }));
    // No echo for what travelled with the join.
    EXPECT_FALSE(a.rec.Saw("props:1:CustomPlayer_AvatarID,CustomPlayer_IsReady"));
    // `b` sets its property before it has even connected, while `a` did so after connecting. Both
    // must reach the other player.
    b->SetCustomProperties(0, {{"CustomPlayer_FrameID", 5}});
    Enter(b, "Professional");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("entered:2"); }));
    EXPECT_EQ(b->PlayerListOthers().at(0).CustomProperties.at("CustomPlayer_AvatarID"), PropertyValue(3));
    EXPECT_EQ(a->PlayerListOthers().at(0).CustomProperties.at("CustomPlayer_FrameID"), PropertyValue(5));
}

TEST_F(RoomServiceTest, EventsGoToTheirReceiversOnly) {
    TestClient a(server.Url()), b(server.Url());
    Enter(a);
    Enter(b);
    // With default options the event goes to the other player and not back to its sender.
    ASSERT_TRUE(a->RaiseEvent(2, {std::int32_t{1}, std::int32_t{4}}, {}, {}));
    // The recorded line reads event, code, sender: code 2 from actor 1. The reply below is code 1
    // from actor 2.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rec.Saw("event:2:1"); }));
    EXPECT_EQ(b.rec.lastPayload, (EventPayload{std::int32_t{1}, std::int32_t{4}}));
    ASSERT_TRUE(b->RaiseEvent(1, {}, {ReceiverGroup::All}, {}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Saw("event:1:2") && b.rec.Saw("event:1:2"); }));
    // Checked after a full round trip through `b`, by which time an echo of the first event would
    // have had its chance to arrive.
    EXPECT_FALSE(a.rec.Saw("event:2:1"));
    // Holds the payload of the latest event, so the empty one has replaced {1, 4}.
    EXPECT_TRUE(b.rec.lastPayload.empty());
}

TEST_F(RoomServiceTest, TheLowestRemainingActorTakesOverAndAnEmptiedRoomIsGone) {
    TestClient a(server.Url()), b(server.Url()), c(server.Url());
    ASSERT_TRUE(Connect(a));
    RoomOptions three = TwoPlayerRoom({{"CustomRoom_BattleSongID", 11}});
    // A third seat leaves two players once the master goes, so there is a real choice between
    // actors 2 and 3.
    three.MaxPlayers = 3;
    ASSERT_TRUE(a->CreateRoom("SuperStar", three));
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a->InRoom(); }));
    Enter(b, "SuperStar");
    Enter(c, "SuperStar");
    a->LeaveRoom();
    // Both remaining players must name actor 2 as the new master, the lower of 2 and 3.
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return b.rec.Saw("master:2") && c.rec.Saw("master:2") && a.rec.Saw("left"); }));
    EXPECT_TRUE(b->IsMasterClient());
    EXPECT_FALSE(c->IsMasterClient());
    // After a leave the client stays connected and hears no new connected-to-master.
    EXPECT_TRUE(a->IsConnected());
    EXPECT_FALSE(a->InRoom());
    EXPECT_EQ(a.rec.Count("connected"), 1);
    // Master non-master rights follow the switch.
    c->SetRoomIsOpen(false);
    // `c` is still not the master after the switch, so the server turns its flag change down.
    ASSERT_TRUE(PumpUntil({&c}, [&] { return c.rec.Saw("refused:setRoomFlags:not_master"); }));

    b->LeaveRoom();
    c->LeaveRoom();
    ASSERT_TRUE(PumpUntil({&b, &c}, [&] { return b.rec.Saw("left") && c.rec.Saw("left"); }));
    // The server answers a leave before it tidies the room away, so a busy
    // machine may read the count in between.
    EXPECT_TRUE(PumpUntil({&b, &c}, [&] { return server.Stats().Rooms == 0; }));
    // The name is free again: a new room with its own properties.
    ASSERT_TRUE(a->CreateRoom("SuperStar", TwoPlayerRoom()));
    // The count is 2 because `a` also created the first room of this name.
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.rec.Count("created") == 2; }));
    // The first room held song 11. An empty table here, and actor number 1 below, show that
    // nothing was carried over from it.
    EXPECT_TRUE(a->CurrentRoom()->CustomProperties.empty());
    EXPECT_EQ(a->LocalPlayer().ActorNumber, 1);
}

TEST_F(RoomServiceTest, DisconnectCausesTellTheClientsOwnWishFromServerLossAndTimeOuts) {
    TestClient own(server.Url()), lost(server.Url());
    ASSERT_TRUE(Connect(own));
    own->Disconnect();
    ASSERT_TRUE(PumpUntil({&own}, [&] { return own.rec.Saw("disconnected:DisconnectByClientLogic"); }));
    EXPECT_FALSE(own->IsConnected());
    // A fresh connection after a disconnect works.
    ASSERT_TRUE(own->ConnectUsingSettings());
    // The first connection is already recorded, so only a second "connected" proves the new one.
    ASSERT_TRUE(PumpUntil({&own}, [&] { return own.rec.Count("connected") == 2; }));

    Enter(lost);
    // Stops the server with one client in a room and one merely connected. Both must report the
    // loss as the server's doing.
    server.Stop();
    ASSERT_TRUE(PumpUntil({&lost, &own}, [&] {
        return lost.rec.Saw("disconnected:DisconnectByServerLogic") &&
               own.rec.Saw("disconnected:DisconnectByServerLogic");
    }));
    EXPECT_FALSE(lost->InRoom());

    // Three ways for a connection to fail: a port where nobody listens, a URL with the wrong
    // scheme, and a listener that accepts no conversation. The first two end as a connect error,
    // the last one through the 300 ms limit passed to the client.
    TestClient refused("ws://127.0.0.1:" + std::to_string(testsrv::FindClosedPort()));
    TestClient badUrl("http://127.0.0.1:1");
    testsrv::UnresponsiveListener silent;
    ASSERT_TRUE(silent.IsValid());
    TestClient hanging("ws://127.0.0.1:" + std::to_string(silent.Port()), "1.0.0", std::chrono::milliseconds(300));
    // The return values are not checked, since the outcome of each attempt is read from its
    // disconnect callback.
    refused->ConnectUsingSettings();
    badUrl->ConnectUsingSettings();
    hanging->ConnectUsingSettings();
    ASSERT_TRUE(PumpUntil({&refused, &badUrl, &hanging}, [&] {
        return refused.rec.Saw("disconnected:ExceptionOnConnect") && badUrl.rec.Saw("disconnected:ExceptionOnConnect") &&
               hanging.rec.Saw("disconnected:ClientTimeout");
    }));
    // The time-out is the one thing recorded: no "connected" came before it and no second report
    // followed.
    EXPECT_EQ(hanging.rec.lines.size(), 1u);
}

TEST_F(RoomServiceTest, HeldRelaysArriveOnlyWhenReleasedAndCanBeReordered) {
    TestClient a(server.Url()), b(server.Url());
    Enter(a);
    Enter(b);
    const int me = a->LocalPlayer().ActorNumber;
    server.HoldRelays(true);
    a->SetCustomProperties(me, {{"CustomPlayer_Score", 1}});
    a->SetCustomProperties(me, {{"CustomPlayer_Score", 2}});
    // Two writes to two members make four held relays, as the writer gets its own changes back
    // through the server too.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return server.HeldCount() == 4; }));
    EXPECT_FALSE(b.rec.Saw("props:1:CustomPlayer_Score"));
    server.ReleaseHeld(/*reversed=*/true);
    // Both relays must have arrived before the value is read. Reversed, score 2 comes first and
    // score 1 overwrites it, so reading after one relay would give 2.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rec.Count("props:1:CustomPlayer_Score") == 2; }));
    // Newest first: the older score is what stays.
    EXPECT_EQ(b->PlayerListOthers().at(0).CustomProperties.at("CustomPlayer_Score"), PropertyValue(1));
    server.HoldRelays(false);
}

// ---------------------------------------------------------------- hostile clients

TEST_F(RoomServiceTest, AWriteToAnotherPlayersPropertiesIsRefused) {
    TestClient a(server.Url()), b(server.Url());
    Enter(a);
    Enter(b);
    // `b` names the actor number of `a` as the target, and the server compares it with the sender.
    b->SetCustomProperties(a->LocalPlayer().ActorNumber, {{"CustomPlayer_IsFinished", true}});
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rec.Saw("refused:setProps:not_yours"); }));
    // Leaves time for a wrongly relayed write to reach `a`, so that the absence checked next means
    // something.
    PumpFor({&a, &b}, std::chrono::milliseconds(50));
    EXPECT_FALSE(a.rec.Saw("props:1:CustomPlayer_IsFinished"));
    EXPECT_EQ(a->LocalPlayer().CustomProperties.count("CustomPlayer_IsFinished"), 0u);
    EXPECT_EQ(server.Stats().RefusedForeignWrites, 1);
    b->SetRoomIsVisible(false);
    ASSERT_TRUE(PumpUntil({&b}, [&] { return b.rec.Saw("refused:setRoomFlags:not_master"); }));
    // The client of `b` has not changed its own view of the room ahead of the server's answer.
    EXPECT_TRUE(b->CurrentRoom()->IsVisible);
    EXPECT_EQ(server.Stats().RefusedFlagChanges, 1);
}

TEST_F(RoomServiceTest, MalformedFramesAreRefusedAndTheServerCarriesOn) {
    TestClient bad(server.Url()), good(server.Url());
    Enter(bad);
    // The frames go wrong at successive depths: not JSON, not an object, a missing, mistyped or
    // unknown op, then bad fields under a known op. 4294967296 is 2^32 and would become 0 if cut
    // to 32 bits, and 18446744073709551615 is 2^64 - 1 and would become -1 if read as signed. The
    // bare 7 lacks the type tag that property values carry.
    const std::vector<std::string> frames = {
        "not json",
        "[1,2]",
        R"({"no":"op"})",
        R"({"op":42})",
        R"({"op":"teleport"})",
        R"({"op":"setProps","actor":1,"props":{"k":{"i":4294967296}}})",
        R"({"op":"setProps","actor":1,"props":{"k":{"i":18446744073709551615}}})",
        R"({"op":"setProps","actor":1,"props":{"k":{"i":1.5}}})",
        R"({"op":"setProps","actor":1,"props":{"k":7}})",
        R"({"op":"setProps","actor":"1","props":{}})",
        R"({"op":"setProps","actor":1,"props":{"":{"b":true}}})",
        R"({"op":"raise","code":-1})",
        R"({"op":"raise","code":1,"payload":{"i":1}})",
        R"({"op":"raise","code":1,"receivers":"everyone"})",
        R"({"op":"setRoomFlags"})",
        R"({"op":"setRoomProps","props":[]})",
        R"({"op":"hello","app":5})",
    };
    // Raw sending skips the client's own encoding, which would not produce such frames.
    for (const auto& f : frames) ASSERT_TRUE(bad->SendRawForTesting(f));
    // The expected count follows the list, so a new frame added there is covered as well. On
    // failure the number actually refused is printed.
    ASSERT_TRUE(PumpUntil({&bad}, [&] { return server.Stats().RefusedBadFrames == static_cast<int>(frames.size()); }))
        << server.Stats().RefusedBadFrames;
    // A refused frame costs the sender neither its connection nor its place in the room, and none
    // of the setProps frames left a value behind.
    EXPECT_TRUE(bad->InRoom());
    EXPECT_TRUE(bad->LocalPlayer().CustomProperties.empty());
    Enter(good);
    // The sender of the bad frames still receives relays, here the entry of the second player.
    ASSERT_TRUE(PumpUntil({&bad, &good}, [&] { return bad.rec.Saw("entered:2"); }));
}

TEST_F(RoomServiceTest, AnOversizedFrameEndsOnlyThatClientsConnection) {
    TestClient big(server.Url()), other(server.Url());
    Enter(big);
    Enter(other);
    // The filler alone is MAX_FRAME_BYTES long, so the JSON around it takes the frame over the
    // limit. The frame is otherwise a well-formed room property write, which leaves its size as
    // the reason for the refusal.
    const std::string huge = R"({"op":"setRoomProps","props":{"k":{"s":")" + std::string(MAX_FRAME_BYTES, 'x') + "\"}}}";
    ASSERT_TRUE(big->SendRawForTesting(huge));
    // Unlike a malformed frame, this one ends the connection. The other player sees actor 1 leave
    // and takes over as master.
    ASSERT_TRUE(PumpUntil({&big, &other}, [&] {
        return big.rec.Saw("disconnected:DisconnectByServerLogic") && other.rec.Saw("playerLeft:1") &&
               other.rec.Saw("master:2");
    }));
    EXPECT_EQ(server.Stats().ClosedOversized, 1);
    EXPECT_TRUE(other->InRoom());
    EXPECT_TRUE(other->IsMasterClient());
}

TEST_F(RoomServiceTest, AFloodIsCutToTheRateWhileOthersAreStillServed) {
    TestClient flood(server.Url()), peer(server.Url());
    Enter(flood);
    Enter(peer);
    const int me = flood->LocalPlayer().ActorNumber;
    // All 2000 writes are issued without pumping in between, so they reach the server as a burst.
    for (int i = 0; i < 2000; ++i) flood->SetCustomProperties(me, {{"CustomPlayer_Score", i}});
    // The middle field, which names the operation in other refusals, is empty for a rate refusal.
    ASSERT_TRUE(PumpUntil({&flood, &peer}, [&] { return flood.rec.Saw("refused::rate"); }));
    // Lets the rest of the burst be handled before the totals are read.
    PumpFor({&flood, &peer}, std::chrono::milliseconds(200));
    const int relayed = peer.rec.Count("props:1:CustomPlayer_Score");
    // The limits are loose because the number let through depends on timing: more than 1000 of the
    // 2000 must be refused, and fewer than 200 may reach the peer.
    EXPECT_GT(server.Stats().RefusedRate, 1000);
    EXPECT_LT(relayed, 200);
    // The peer is still served at once.
    peer->RaiseEvent(2, {std::int32_t{0}, std::int32_t{1}}, {}, {});
    // Shows two things at once: the peer is not held to the flooding client's rate, and the
    // flooding client is still connected and receives event 2 from actor 2.
    ASSERT_TRUE(PumpUntil({&flood, &peer}, [&] { return flood.rec.Saw("event:2:2"); }));
}

}  // namespace
