/*
 * Checks that the host's typed record and the game data's configuration stay in step in both
 * directions: edits handed to the host are read back from GameManager, and a configuration given
 * to GameManager appears in the host's record. Each test builds its harness before the host.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "app/GameManagerRemoteConfigHost.h"
#include "gamedata/game/GameManager.h"

using namespace Quofen;

TEST(GameManagerRemoteConfigHost, HandsTheRecordToTheGameDataAndReadsItBack) {
    engine::testing::Harness harness;
    GameManagerRemoteConfigHost host;
    // A copy, so the edits below reach the host only through UpdateNewRemoteconfig.
    RemoteConfigDataModel model = host.RemoteConfigData();
    model.RateMinStar = 5;
    model.EventXMasEnable = true;
    model.QUpdateMinVersion = "2.1";
    host.UpdateNewRemoteconfig(model, false);

    const auto& view = GameManager::Instance()->RemoteConfigData();
    EXPECT_EQ(view.GetInt("RateMinStar", 0), 5);
    EXPECT_TRUE(view.GetBool("EventXMasEnable", false));
    EXPECT_EQ(view.GetString("QUpdateMinVersion"), "2.1");
    EXPECT_EQ(host.RemoteConfigData(), model);
}

TEST(GameManagerRemoteConfigHost, HandsOutOneLiveRecordThatFollowsTheGameData) {
    engine::testing::Harness harness;
    GameManagerRemoteConfigHost host;
    RemoteConfigDataModel& live = host.RemoteConfigData();
    EXPECT_EQ(&host.RemoteConfigData(), &live);
    // An edit in the record, handed on, is what the game reads.
    live.RateMaxCountShow = 7;
    host.UpdateNewRemoteconfig(live, false);
    EXPECT_EQ(GameManager::Instance()->RemoteConfigData().GetInt("RateMaxCountShow", 0), 7);
    // A configuration installed elsewhere shows in the same record.
    auto values = GameManager::Instance()->RemoteConfigData().Values();
    values["RateMaxCountShow"] = 9;
    GameManager::Instance()->UpdateNewRemoteconfig(RemoteConfigView(values), false);
    // The address must not change, since a caller may hold the reference. The host is asked before
    // the field is read, so a record refreshed on access passes too.
    EXPECT_EQ(&host.RemoteConfigData(), &live);
    EXPECT_EQ(live.RateMaxCountShow, 9);
}
