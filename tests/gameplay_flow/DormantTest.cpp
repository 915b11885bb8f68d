#include "FlowFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/dormant/DormantGameplay.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/rules/SpeedRules.h"
#include "gameplay/ui/MainGameSceneFlow.h"

namespace flow_test {

TEST(DormantGameplay, SongPercentOverSixStars) {
    const auto records = SpeedRules::MakeStarRecords(9); // 3, 6, 9, 12, 18, 27, ...
    struct Case {
        int stars, consumed;
        float percent;
    } cases[] = {
        {0, 0, 0.0f},
        {0, 3, 1.0f / 6}, // star 1 reached at 3 tiles
        {1, 3, 1.0f / 6},
        {2, 7, 2.0f / 6 + (1.0f / 3) / 6}, // a third of the way from 6 to 9
        {2, 9, 0.5f},
        {5, 27, 1.0f},
        {6, 0, 1.0f},
        {9, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DormantGameplay::GetCurrentPercentSong(c.stars, c.consumed, records), c.percent, 1e-5f)
            << c.stars << " " << c.consumed;

    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(1, 1, records), 2);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(3, 4, records), 5);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(0, 0, records), -1);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(7, 0, records), -1);
}

TEST(DormantGameplay, SmallComputations) {
    EXPECT_FLOAT_EQ(DormantGameplay::ConvertTilePerSec2Speed(4.8f, 2.5f), 12.0f);
    EXPECT_FLOAT_EQ(DormantGameplay::SmoothSpeedStep(10, 14, 2, 0.1f), 0.2f);
    EXPECT_EQ(DormantGameplay::CountdownTexts(3), (std::vector<std::string>{"3", "2", "1", "0", "Start"}));
    EXPECT_EQ(DormantGameplay::CountdownTexts(0), (std::vector<std::string>{"0", "Start"}));

    SpeedGameController::CurrentRunSpeed = 9.0f;
    BigNoteSpeed big;
    big.ChangeSpeedBigNote(true);
    big.ChangeSpeedBigNote(true); // held twice: the first speed is kept
    EXPECT_EQ(SpeedGameController::CurrentRunSpeed, 0.0f);
    big.ChangeSpeedBigNote(false);
    EXPECT_EQ(SpeedGameController::CurrentRunSpeed, 9.0f);
    SpeedGameController::CurrentRunSpeed = 0.0f;
}

TEST_F(FlowTest, GlobalScaleAndEndlessMode) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->localScale = {2.0f, 4.0f, 1.0f};
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    DormantGameplay::SetGlobalScale(child->transform(), {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(child->transform()->lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->lossyScale().y, 1.0f, 1e-5f);

    session->ChartText = SimpleChart(6);
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step();
    DormantGameplay::ChangeModeGame(*scene.play, *scene.speed, 0);
    EXPECT_EQ(scene.play->CurrentNumStar, 0);
    DormantGameplay::ChangeModeGame(*scene.play, *scene.speed, DormantGameplay::ENDLESS_MODE);
    EXPECT_EQ(scene.play->CurrentNumStar, 3);
    EXPECT_EQ(session->Star, 3);
    EXPECT_EQ(BrevaniGamePlay::NumTileConsumed, 6);
    EXPECT_EQ(session->Score, 18);
    EXPECT_FLOAT_EQ(music->Pitch(), 1.2f);
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, scene.speed->SpeedNotesStar()[3]);
}

TEST_F(FlowTest, CountdownShowsEachSecondThenStarts) {
    session->ChartText = SimpleChart(6);
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step();
    scene.hud->StartRoutine(DormantGameplay::WaitToStartGame(scene.play, scene.hud, 2));
    EXPECT_EQ(scene.hud->m_txtStart->text, "2!");
    harness->RunFor(1.05);
    EXPECT_EQ(scene.hud->m_txtStart->text, "1!");
    harness->RunFor(2.0);
    EXPECT_EQ(scene.hud->m_txtStart->text, "Start!");
    EXPECT_NE(scene.play->CurrentGameStage, GameStage::Playing);
    harness->RunFor(1.0);
    EXPECT_FALSE(scene.hud->m_txtStart->gameObject()->activeSelf());
    EXPECT_EQ(scene.play->CurrentGameStage, GameStage::Playing);
}

} // namespace flow_test
