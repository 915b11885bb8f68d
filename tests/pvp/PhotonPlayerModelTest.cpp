// A battle player's card from room properties a peer may have filled with
// anything, and the stored "BattleStats" list.
#include <gtest/gtest.h>

#include "pvp/PvPConstant.h"
#include "pvp/battle/PhotonPlayerModel.h"

namespace {

using Quofen::PhotonPlayerModel;
using Quofen::PvPConstant;

// A property whose stored type differs from its field's is passed over and the field keeps its
// default. The avatar id sent as the text "3" and the score sent as true both end as 0, while the
// frame id 4 is taken.
TEST(PhotonPlayerModel, TakesEachPropertyOnlyWithItsOwnType) {
    const PhotonPlayerModel model({{PvPConstant::CustomPlayer_Name, std::string("Ann")},
                                   {PvPConstant::CustomPlayer_AvatarID, std::string("3")},
                                   {PvPConstant::CustomPlayer_FrameID, 4},
                                   {PvPConstant::CustomPlayer_Score, true},
                                   {PvPConstant::CustomPlayer_IsFinished, true}});
    EXPECT_EQ(model.Name, "Ann");
    EXPECT_EQ(model.AvatarID, 0);
    EXPECT_EQ(model.FrameID, 4);
    EXPECT_EQ(model.Score, 0);
    EXPECT_TRUE(model.IsFinished);
    // A missing name stays without a value instead of turning into an empty string.
    EXPECT_FALSE(PhotonPlayerModel(services::realtime::PropertyTable{}).Name.has_value());
}

TEST(PhotonPlayerModel, BattleStatsKeepTheirKeyOrderAndANullName) {
    PhotonPlayerModel local({{PvPConstant::CustomPlayer_Name, std::string("Ann")}, {PvPConstant::CustomPlayer_Score, 1200}});
    PhotonPlayerModel other;
    other.TotalPoint = 7;
    const std::string text = PhotonPlayerModel::ListToJson({local, other});
    // The whole text is compared, so the order of the keys is part of the stored format, and
    // defaults are written out too.
    EXPECT_EQ(text, R"([{"Name":"Ann","AvatarID":0,"FrameID":0,"TotalPoint":0,"Score":1200,"IsFinished":false},)"
                    R"({"Name":null,"AvatarID":0,"FrameID":0,"TotalPoint":7,"Score":0,"IsFinished":false}])");
    const auto back = PhotonPlayerModel::ListFromJson(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Score, 1200);
    EXPECT_FALSE(back[1].Name.has_value());
    // Text that does not parse and JSON that is not an array of objects both give an empty list,
    // with nothing thrown.
    for (const char* bad : {"", "{}", "[1,2]", "not json"}) EXPECT_TRUE(PhotonPlayerModel::ListFromJson(bad).empty()) << bad;
}

}  // namespace
