/*
 * Checks the in-game themes: the catalogue, the theme a game starts with, what a preview or an ad
 * unlock stores, and how a theme reaches the tiles and the background cats. Controller tests share
 * one path: Initialize settles on a theme from the stored id or the remote default,
 * OnButtonChangeThemes shows another, and the id is stored only when that theme is owned. Closing
 * the theme UI returns from a locked preview to the stored theme. Ownership is often replaced by a
 * session callback, set before the controller asks for it.
 */
#include "FlowFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/scene/AutoPlayer.h"
#include "gameplay/theme/ThemeBackgrounds.h"
#include "gameplay/theme/ThemeCatControl.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/tiles/NoteMulti.h"
#include "gameplay/tiles/NoteStart.h"
#include "gameplay/ui/MainGameSceneFlow.h"

namespace flow_test {

using Quofen::Tessiro::ThemesInGameDatabase;
// The controller's own key, so tests can plant a stored id and read back what was saved.
constexpr const char* PREF = ThemesInGameController::PREF_CURRENT_THEME;

class ThemeTest : public FlowTest {
protected:
    // Builds a controller with just the two scene references these tests need. Initialize is left
    // to the caller, so that preferences, remote values and ownership can be set first.
    ThemesInGameController* MakeController() {
        engine::GameObject* bg = engine::GameObject::Create("BG");
        auto* controller = engine::GameObject::Create("Themes")->AddComponent<ThemesInGameController>();
        controller->m_transBG = bg->transform();
        controller->m_objThemeUI = engine::GameObject::Create("ThemeUI");
        return controller;
    }
};

TEST_F(ThemeTest, ShippedCatalogueListsThreeThemesByIndex) {
    const auto& database = ThemesInGameDatabase::Instance();
    ASSERT_EQ(database.Count(), 3);
    EXPECT_TRUE(ThemesInGameDatabase::HasIndexIds(database.ListThemes));
    EXPECT_TRUE(database.GetThemes(0).IsFree());
    EXPECT_EQ(database.GetThemes(9).ID, 0); // unknown: the first entry
    EXPECT_EQ(database.GetThemesDataPath(2), "ThemesInGameCat/Style_Zindle_2");
    // Ids outside the catalogue, above or below, fall back to entry 0's data path. The preview
    // path below is static and does not consult the list, so id 7 stays 7 there.
    EXPECT_EQ(database.GetThemesDataPath(7), "ThemesInGameCat/Style_Zindle_0");
    EXPECT_EQ(database.GetThemesDataPath(-1), "ThemesInGameCat/Style_Zindle_0");
    EXPECT_EQ(ThemesInGameDatabase::GetThemesPreviewPath(7), "Textures/ThemesIngamePreview/preview_themes_7");
    for (int id = 0; id < 3; ++id) {
        auto theme = ThemesInGameDataModel::Load(database.GetThemesDataPath(id));
        ASSERT_TRUE(theme) << id;
        EXPECT_EQ(theme->ID, id);
        EXPECT_TRUE(theme->NoteNormal && theme->NoteNormalTapped && theme->TailLong && theme->NoteStart);
    }
    // Ids that cannot index the theme cache are caught.
    const auto gap = ThemesInGameDatabase::Parse(R"({"ListThemes":[{"ID":0},{"ID":2}]})");
    ASSERT_TRUE(gap);
    EXPECT_FALSE(ThemesInGameDatabase::HasIndexIds(gap->ListThemes));
    // Each id has to equal its position in the list. {0, 2} breaks this at position 1, and {1, 1}
    // already at position 0.
    EXPECT_FALSE(ThemesInGameDatabase::HasIndexIds({{1}, {1}}));
}

TEST_F(ThemeTest, StoredIdTable) {
    // The catalogue holds ids 0 to 2, so 3 is the first one past the end. Any stored id outside
    // that range is used as 0.
    struct Case {
        int stored;
        int used;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}, {99, 0}, {-1, 0}, {-7, 0}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt(PREF, c.stored);
        ThemesInGameController* controller = MakeController();
        controller->Initialize();
        EXPECT_EQ(controller->CurrentThemesUsing(), c.used) << c.stored;
        EXPECT_EQ(controller->CurrentThemes().ID, c.used) << c.stored;
        // A stored value, even an unusable one, means this is not the first game.
        EXPECT_FALSE(controller->IsFirstTime());
        EXPECT_TRUE(controller->Background()) << c.stored;
        engine::Object::Destroy(controller->gameObject());
        // Lets the destroyed controller go before the next case makes its own.
        harness->Step();
    }
}

TEST_F(ThemeTest, FirstGameUsesTheRemoteDefaultStoresAndGrantsIt) {
    SetRemote(R"({"DefaultThemeInGame": 2})");
    ASSERT_FALSE(Profile().IsThemeOwned(2));
    // A missing key is what makes this the first game. Together with the ownership check above it
    // shows that the stored id and the grant both come from Initialize.
    ASSERT_FALSE(engine::Prefs::HasKey(PREF));
    ThemesInGameController* controller = MakeController();
    controller->Initialize();
    EXPECT_TRUE(controller->IsFirstTime());
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 2);
    EXPECT_EQ(controller->CurrentThemes().ID, 2);
    EXPECT_TRUE(Profile().IsThemeOwned(2));
    EXPECT_FALSE(controller->m_objThemeUI->activeSelf());
}

TEST_F(ThemeTest, LockedPreviewIsNeverStored) {
    // Theme 1 is the only locked one in the catalogue here.
    session->ThemeOwned = [](int id) { return id == 0 || id == 2; };
    engine::Prefs::SetInt(PREF, 0);
    ThemesInGameController* controller = MakeController();
    controller->Initialize();
    controller->OnButtonEnableTheme();
    controller->OnButtonChangeThemes(1); // Night: not owned, a preview
    EXPECT_EQ(controller->CurrentThemes().ID, 1);
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 0);
    // Closing drops the preview: the stored id is still 0, so theme 0 comes back.
    controller->OnButtonCloseThemeUI();
    EXPECT_EQ(controller->CurrentThemes().ID, 0);
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 0);

    controller->OnButtonEnableTheme();
    controller->OnButtonChangeThemes(2); // owned: stored at once
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 2);
    controller->OnButtonCloseThemeUI();
    EXPECT_EQ(controller->CurrentThemesUsing(), 2);
    // The theme UI was opened twice above, yet the event is logged once.
    EXPECT_EQ(std::count(session->Logged.begin(), session->Logged.end(), "maingame_click_theme_ui"), 1);
}

TEST_F(ThemeTest, LockedStartTileUnlocksWithARewardedAd) {
    // The callback reads this flag by reference, so changing it later changes what the controller
    // is told about ownership.
    bool unlocked = false;
    session->ThemeOwned = [&unlocked](int id) { return id == 0 || unlocked; };
    engine::Prefs::SetInt(PREF, 0);
    ThemesInGameController* controller = MakeController();
    controller->Initialize();
    controller->OnButtonChangeThemes(1);
    StartAds();
    RewardAds(false);
    controller->OnButtonUnlockTheme();
    WatchAd();
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 0);
    RewardAds(true);
    // The callback does not learn of a grant by itself, so the test flips the flag before the
    // rewarded ad runs.
    unlocked = true;
    controller->OnButtonUnlockTheme();
    WatchAd();
    // The unrewarded attempt is in the list as well, which makes the rewarded one entry 1.
    ASSERT_EQ(ads->rewardRequests.size(), 2u);
    EXPECT_EQ(ads->rewardRequests[1].placement, "unlock_theme");
    EXPECT_TRUE(ads->rewardRequests[1].showPopupUnavailable);
    EXPECT_EQ(engine::Prefs::GetInt(PREF), 1);
    EXPECT_EQ(controller->CurrentThemesUsing(), 1);
}

// Every tile on the board, resting in the pool or coming back from it shows
// the theme picked (or unlocked) before play.
TEST_F(ThemeTest, AThemePickedBeforePlayReskinsTheBoardAndThePool) {
    bool unlocked = false;
    session->ThemeOwned = [&unlocked](int id) { return id != 1 || unlocked; };
    engine::Prefs::SetInt(PREF, 0);
    session->ChartText = SimpleChart(60);
    StartAds();
    GameScene scene = MainGameSceneFlow::Build();
    harness->Step(2);
    ASSERT_EQ(scene.play->LiveTiles().size(), 10u);
    // Counts tiles with the wrong sprite, so 0 means all match. Passing true also finds inactive
    // tiles, which is how those resting in the pool are covered. The start tile has a sprite of
    // its own and is checked separately; tiles without a game controller are skipped.
    const auto skinnedWith = [&](const ThemesInGameDataModel& theme) {
        int wrong = 0;
        for (NoteSimple* tile : engine::FindObjectsOfType<NoteSimple>(true)) {
            if (tile == scene.start.Get() || !tile->m_gameController) continue;
            const bool isLong = dynamic_cast<NoteMulti*>(tile) != nullptr;
            wrong += tile->noteNormal->sprite != (isLong ? theme.NoteLong : theme.NoteNormal);
        }
        return wrong;
    };

    scene.themes->OnButtonEnableTheme();
    scene.themes->OnButtonChangeThemes(2);
    scene.themes->OnButtonCloseThemeUI();
    ASSERT_EQ(scene.themes->CurrentThemes().ID, 2);
    EXPECT_EQ(skinnedWith(scene.themes->CurrentThemes()), 0);
    EXPECT_EQ(scene.start->noteNormal->sprite, scene.themes->CurrentThemes().NoteStart);

    // A locked theme previewed and unlocked by an ad.
    scene.themes->OnButtonEnableTheme();
    scene.themes->OnButtonChangeThemes(1);
    EXPECT_TRUE(scene.start->IsLocked());
    unlocked = true;
    scene.themes->OnButtonUnlockTheme();
    WatchAd();
    ASSERT_EQ(scene.themes->CurrentThemesUsing(), 1);
    const ThemesInGameDataModel& night = scene.themes->CurrentThemes();
    EXPECT_EQ(skinnedWith(night), 0);
    EXPECT_FALSE(scene.start->IsLocked());

    // In play the played tiles go back to the pool and come out again.
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->m_gameController = scene.play;
    // Thirty generated tiles against the ten on the board at the start leave room for played ones
    // to return and be handed out again.
    ASSERT_TRUE(harness->RunUntil([&] { return scene.play->NumTileGenerated() >= 30; }, 30));
    EXPECT_EQ(skinnedWith(night), 0);
}

TEST_F(ThemeTest, CatsJumpOnPressesAndHolds) {
    ThemeBackgrounds::RegisterTemplates();
    engine::GameObject* bg = engine::Templates::Instantiate(ThemesInGameDataModel::BackgroundPath(1));
    ASSERT_TRUE(bg);
    std::vector<ThemeCatControl*> bands;
    bg->GetComponentsInChildren<ThemeCatControl>(bands);
    ASSERT_EQ(bands.size(), 1u);
    ThemeCatControl& cats = *bands[0];
    ASSERT_EQ(cats.m_listAnimationCat.size(), 4u);
    harness->Step();
    EXPECT_EQ(cats.CurrentAnimation(1), "idle");

    // The event's number is the column, which picks the cat with the same index; the others stay
    // idle.
    events->PostEvent(BrevaniGamePlay::EVENT_PRESS_NOTE, 1);
    EXPECT_EQ(cats.CurrentAnimation(1), "action");
    EXPECT_TRUE(cats.m_objVFX[1]->activeSelf());
    EXPECT_EQ(cats.CurrentAnimation(0), "idle");
    // The presses come at 0 and 0.2 seconds and the check at 0.4. The first press's timer has run
    // out by then.
    harness->RunFor(0.2);
    events->PostEvent(BrevaniGamePlay::EVENT_PRESS_NOTE, 1); // restarts the jump...
    harness->RunFor(0.2);
    EXPECT_EQ(cats.CurrentAnimation(1), "idle"); // ...but the first press's timer still ends it
    EXPECT_FALSE(cats.m_objVFX[1]->activeSelf());

    events->PostEvent(BrevaniGamePlay::EVENT_HOLD_NOTE, 3);
    // Far longer than a press's jump lasts: a hold has no timer and ends only with the exit event.
    harness->RunFor(1.0);
    EXPECT_EQ(cats.CurrentAnimation(3), "action");
    events->PostEvent(BrevaniGamePlay::EVENT_EXIT_NOTE_HOLD, 3);
    EXPECT_EQ(cats.CurrentAnimation(3), "idle");
    // Only four cats exist, so column 7 must be ignored. There is nothing to compare; the test
    // passes if the call returns normally.
    events->PostEvent(BrevaniGamePlay::EVENT_PRESS_NOTE, 7); // no such column
}

} // namespace flow_test
