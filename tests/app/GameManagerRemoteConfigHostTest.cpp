#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "app/GameManagerRemoteConfigHost.h"
#include "gamedata/game/GameManager.h"

using namespace Quofen;

TEST(GameManagerRemoteConfigHost, HandsTheRecordToTheGameDataAndReadsItBack) {
    engine::testing::Harness harness;
    GameManagerRemoteConfigHost host;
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
