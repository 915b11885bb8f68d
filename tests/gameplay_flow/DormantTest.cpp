/*
 * Exercises gameplay helpers first as plain computations, then on a built game scene, and last as
 * timed routines. The scene tests put the chart into the session before Build and take a step
 * before reading the scene. The routine tests advance the harness clock in stages and check what
 * is shown between them. Run speed and consumed tiles are static state shared between tests, which
 * the fixture clears on tear-down.
 */
#include "FlowFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/level/LevelDataModel.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "engine/ui/Image.h"
#include "gameplay/dormant/DormantGameplay.h"
#include "gameplay/dormant/UIMainGameSongPercent.h"
#include "gameplay/tiles/NoteSimple.h"
#include "gameplay/tiles/NoteStart.h"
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
    // Each star is worth a sixth, and the tiles since its threshold fill the next sixth: 2 stars
    // and 7 tiles give 2/6 + (7 - 6) / (9 - 6) / 6, about 0.389. Exactly on a threshold, the old
    // and the new star count give the same share, so 0 and 1 stars at 3 tiles agree. Six stars or
    // more stay at 1.
    for (const Case& c : cases)
        EXPECT_NEAR(DormantGameplay::GetCurrentPercentSong(c.stars, c.consumed, records), c.percent, 1e-5f)
            << c.stars << " " << c.consumed;

    // The star number counts from 1: star 3 needs 9 tiles, so 5 remain after 4. Star 0 and star 7
    // lie outside the six and give -1.
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(1, 1, records), 2);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(3, 4, records), 5);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(0, 0, records), -1);
    EXPECT_EQ(DormantGameplay::GetNumTileTillNextStar(7, 0, records), -1);
}

TEST(DormantGameplay, SmallComputations) {
    EXPECT_FLOAT_EQ(DormantGameplay::ConvertTilePerSec2Speed(4.8f, 2.5f), 12.0f);
    // A difference of 4 over 2 seconds is 2 per second, so a 0.1 step adds 0.2.
    EXPECT_FLOAT_EQ(DormantGameplay::SmoothSpeedStep(10, 14, 2, 0.1f), 0.2f);
    EXPECT_EQ(DormantGameplay::CountdownTexts(3), (std::vector<std::string>{"3", "2", "1", "0", "Start"}));
    EXPECT_EQ(DormantGameplay::CountdownTexts(0), (std::vector<std::string>{"0", "Start"}));

    SpeedGameController::CurrentRunSpeed = 9.0f;
    BigNoteSpeed big;
    big.ChangeSpeedBigNote(true);
    // Here the current speed is already 0. Saving it again would overwrite the 9, and the release
    // would leave the game standing still.
    big.ChangeSpeedBigNote(true); // held twice: the first speed is kept
    EXPECT_EQ(SpeedGameController::CurrentRunSpeed, 0.0f);
    big.ChangeSpeedBigNote(false);
    EXPECT_EQ(SpeedGameController::CurrentRunSpeed, 9.0f);
    // This test has no fixture to clear the static speed, so it must do so itself or later tests
    // would start from 9.
    SpeedGameController::CurrentRunSpeed = 0.0f;
}

TEST_F(FlowTest, GlobalScaleAndEndlessMode) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->localScale = {2.0f, 4.0f, 1.0f};
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    // Under a parent scaled 2 by 4, the child needs a local scale of 0.5 by 0.25 to come out at 1.
    DormantGameplay::SetGlobalScale(child->transform(), {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(child->transform()->lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->lossyScale().y, 1.0f, 1e-5f);

    session->ChartText = SimpleChart(6);
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step();
    // Mode 0 comes first to show that it leaves the stars alone; after the endless switch they
    // would already be 3.
    DormantGameplay::ChangeModeGame(*scene.play, *scene.speed, 0);
    EXPECT_EQ(scene.play->CurrentNumStar, 0);
    DormantGameplay::ChangeModeGame(*scene.play, *scene.speed, DormantGameplay::ENDLESS_MODE);
    EXPECT_EQ(scene.play->CurrentNumStar, 3);
    EXPECT_EQ(session->Star, 3);
    EXPECT_EQ(BrevaniGamePlay::NumTileConsumed, 6);
    // Six tiles at 3 points each.
    EXPECT_EQ(session->Score, 18);
    EXPECT_FLOAT_EQ(music->Pitch(), 1.2f);
    // The controller's own pitch follows, so a later ramp starts from 1.2.
    EXPECT_FLOAT_EQ(scene.speed->CurrentPitch(), 1.2f);
    // The run speed comes from the table entry whose index is the new star count.
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, scene.speed->SpeedNotesStar()[3]);
    EXPECT_EQ(scene.start->noteNormal->sprite, scene.play->CurrentThemes().NoteEndless);
}

TEST_F(FlowTest, SmallOperationsOnTheirClasses) {
    session->ChartText = SimpleChart(6);
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step();
    ASSERT_NE(scene.play->CurrentLevelData(), nullptr);
    EXPECT_EQ(scene.play->CurrentLevelData()->songInfor.ID, session->Song.ID);
    EXPECT_FALSE(scene.play->IsInitialized());
    scene.play->Initialize();
    EXPECT_TRUE(scene.play->IsInitialized());
    scene.play->AutoPlayNote();
    scene.play->CreateEffectIngame(2);

    // A value far from the base speed, so the check fails if the reset leaves it alone.
    SpeedGameController::CurrentRunSpeed = 99.0f;
    scene.speed->PrepareNewGame(); // a reset
    EXPECT_FLOAT_EQ(SpeedGameController::CurrentRunSpeed, scene.speed->baseRunSpeed);

    NoteSimple* tile = scene.play->LiveTiles().front().Get();
    EXPECT_EQ(tile->GetTypeNote(), TileType::Normal);
    tile->SetTypeNote(TileType::Big);
    EXPECT_EQ(tile->GetTypeNote(), TileType::Big);
    EXPECT_FALSE(tile->IsPlaySound());
    tile->PlaySound();
    EXPECT_TRUE(tile->IsPlaySound());
    // Setting up the same tile again stands for its reuse, where a mark left over from the last
    // note would be wrong.
    tile->SetUp(scene.play.Get(), scene.play->ListTilesData[0], {}, 0, 0.5f); // set-up clears the mark
    EXPECT_FALSE(tile->IsPlaySound());
}

TEST_F(FlowTest, StarAndCrownMarksTurnCompleted) {
    auto* percent = engine::GameObject::Create("SongPercent")->AddComponent<UIMainGameSongPercent>();
    const auto sprite = std::make_shared<engine::Sprite>();
    const auto crownSprite = std::make_shared<engine::Sprite>();
    percent->m_sprStarCompleted = sprite;
    percent->m_sprCrownCompleted = crownSprite;
    for (int i = 0; i < 3; ++i) {
        // The routines reach straight into these slots, so the test fills all three of each kind
        // before starting one.
        percent->m_imgStar[static_cast<std::size_t>(i)] =
            engine::GameObject::Create("Star")->AddComponent<engine::ui::Image>();
        percent->m_imgCrown[static_cast<std::size_t>(i)] =
            engine::GameObject::Create("Crown")->AddComponent<engine::ui::Image>();
    }
    // Moves the second star away from the origin, so the flight has a distance that can be
    // measured halfway.
    percent->m_imgStar[1]->transform()->SetPosition({5.0f, 2.0f, 0.0f});
    percent->m_vfxStarCompleted = engine::GameObject::Create("StarDone");
    percent->m_vfxStarCompleted->SetActive(false);
    percent->m_objStarAppear = engine::GameObject::Create("StarAppear");
    percent->m_objStarAppear->SetActive(false);
    percent->m_tranVfxStar = engine::GameObject::Create("StarFly");
    percent->m_vfxCrownCompleted = engine::GameObject::Create("CrownDone");
    percent->m_vfxCrownCompleted->SetActive(false);

    int done = 0;
    // Star numbers count from 1, so star 2 is slot 1. The routine runs up to its first wait inside
    // StartRoutine, which is why the appear effect is already on before any frame has passed.
    percent->StartRoutine(percent->IEAnimationTakeStar(2, 1, [&] { ++done; }));
    EXPECT_TRUE(percent->m_objStarAppear->activeSelf());
    harness->RunFor(1.5); // appeared, half way there
    EXPECT_GT(percent->m_tranVfxStar->transform()->position().x, 0.5f);
    // The sprite changes on arrival, not at the start of the flight.
    EXPECT_NE(percent->m_imgStar[1]->sprite, sprite);
    harness->RunFor(0.6); // arrived
    EXPECT_EQ(percent->m_imgStar[1]->sprite, sprite);
    EXPECT_NEAR(percent->m_tranVfxStar->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(percent->m_vfxStarCompleted->activeSelf());
    EXPECT_FALSE(percent->m_objStarAppear->activeSelf());
    // The callback comes after the arrival: still 0 at 2.1 seconds and 1 by 2.6, while the
    // completed effect is not checked as gone until 3.2.
    EXPECT_EQ(done, 0);
    harness->RunFor(0.5);
    EXPECT_EQ(done, 1);
    harness->RunFor(0.6);
    EXPECT_FALSE(percent->m_vfxStarCompleted->activeSelf());

    // From the fourth star on the crowns take over; the short form.
    percent->StartRoutine(percent->IEAnimationTakeStarNew(4, 0, [&] { ++done; }));
    // Star 4 is the first crown, slot 0. This form has no flight, so the sprite is swapped before
    // the first frame.
    EXPECT_EQ(percent->m_imgCrown[0]->sprite, crownSprite);
    EXPECT_TRUE(percent->m_vfxCrownCompleted->activeSelf());
    harness->RunFor(1.05);
    EXPECT_FALSE(percent->m_vfxCrownCompleted->activeSelf());
    // The counter is shared with the first routine, so 2 means that each called back once.
    EXPECT_EQ(done, 2);
}

TEST_F(FlowTest, CountdownShowsEachSecondThenStarts) {
    session->ChartText = SimpleChart(6);
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step();
    scene.hud->StartRoutine(DormantGameplay::WaitToStartGame(scene.play, scene.hud, 2));
    EXPECT_EQ(scene.hud->m_txtStart->text, "2!");
    // The extra 0.05 puts each check just past a whole second instead of on the frame where the
    // text changes.
    harness->RunFor(1.05);
    EXPECT_EQ(scene.hud->m_txtStart->text, "1!");
    // Start appears after 3 seconds rather than 2, because the count goes through 2, 1 and 0 at a
    // second each.
    harness->RunFor(2.0);
    EXPECT_EQ(scene.hud->m_txtStart->text, "Start!");
    // Showing Start does not begin play. The game waits one more second, until the label has been
    // hidden.
    EXPECT_NE(scene.play->CurrentGameStage, GameStage::Playing);
    harness->RunFor(1.0);
    EXPECT_FALSE(scene.hud->m_txtStart->gameObject()->activeSelf());
    EXPECT_EQ(scene.play->CurrentGameStage, GameStage::Playing);
}

} // namespace flow_test
