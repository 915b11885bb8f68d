#include "gamedata/config/GameConfig.h"

#include <gtest/gtest.h>

using Quofen::GameConfig;

TEST(GameConfigTest, CanvasSizeFollowsTheScreenShape)
{
    // A 4:3 tablet keeps the reference height and widens the canvas.
    EXPECT_TRUE(GameConfig::IsTablet(1536, 2048));
    EXPECT_FLOAT_EQ(GameConfig::CanvasWidth(1536, 2048), 1440.0f);
    EXPECT_FLOAT_EQ(GameConfig::CanvasHeight(1536, 2048), 1920.0f);
    // A tall phone keeps the reference width and lengthens the canvas.
    EXPECT_FALSE(GameConfig::IsTablet(1080, 2340));
    EXPECT_FLOAT_EQ(GameConfig::CanvasWidth(1080, 2340), 1080.0f);
    EXPECT_FLOAT_EQ(GameConfig::CanvasHeight(1080, 2340), 2340.0f);
    EXPECT_EQ(GameConfig::OnlineTabs, (std::array<int32_t, 5>{0, 1, 2, 4, 3}));
}
