// The game and result screens as drawn: each theme's look in play, the
// head-up display mid-song, the continue popup and the result screen. Set
// TESSIRO_FLOW_SCREENSHOTS to a folder to keep the frames.

#include "FlowFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/widgets/Slider.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/scene/AutoPlayer.h"
#include "gameplay/scene/GameplayLaunch.h"
#include "gameplay/theme/ThemeEffects.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/tiles/NoteMulti.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/ui/MainGameSceneFlow.h"
#include "gameplay/ui/UIPopUpContinue.h"

#include <algorithm>
#include <cstdlib>

#include "engine/testing/Pixels.h"
#include <string>

namespace flow_test {

namespace {
using engine::testing::Rgb;
using engine::testing::Unpack;
// This scene's art is softer at the edges than the plain board.
bool Close(Rgb a, Rgb b, int tolerance = 14) { return engine::testing::Near(a, b, tolerance); }
} // namespace

class SceneRender : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        FreshHarness();
    }
    // A new engine with drawn frames and fresh preferences.
    void FreshHarness() {
        harness.reset();
        BrevaniGamePlay::NumTileConsumed = 0;
        SpeedGameController::CurrentRunSpeed = 0.0f;
        harness = std::make_unique<engine::testing::Harness>();
        engine::Prefs::SetInt(MainGameSceneManager::PREF_FIRST_TIME_PLAY_GAME, 1);
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("TESSIRO_FLOW_SCREENSHOTS")) harness->SaveFrame(std::string(dir) + "/" + name);
    }
    GameScene Play(int songId, bool autoplay) {
        std::string why;
        EXPECT_TRUE(GameplayLaunch::PrepareBundledSong(songId, *session, &why)) << why;
        GameSceneBuilder::DefaultOptions() = {};
        GameSceneBuilder::DefaultOptions().seed = 4;
        GameSceneBuilder::DefaultOptions().autoplay = autoplay;
        GameScene scene = MainGameSceneFlow::Build();
        harness->Step(2);
        return scene;
    }
    Rgb Pixel(int x, int y) { return Unpack(harness->PixelAt(x, y)); }
};

TEST_F(SceneRender, EachThemeHasItsOwnGroundTilesAndCats) {
    struct Case {
        int theme;
        Rgb ground;
        const char* file;
    } cases[] = {{0, {0xFF, 0xFF, 0xFF}, "theme_classic.png"},
                 {1, {0x0B, 0x10, 0x26}, "theme_night.png"},
                 {2, {0xFF, 0xE3, 0xF1}, "theme_candy.png"}};
    for (const Case& c : cases) {
        FreshHarness();
        engine::Prefs::SetInt(ThemesInGameController::PREF_CURRENT_THEME, c.theme);
        GameScene scene = Play(2, false);
        EXPECT_EQ(scene.themes->CurrentThemes().ID, c.theme);
        // The ground beside the first cat, and the cat itself.
        EXPECT_TRUE(Close(Pixel(118, 4), c.ground, 40)) << c.theme;
        EXPECT_FALSE(Close(Pixel(67, 25), c.ground)) << c.theme;
        // In play the picker has gone; the player shows off the look.
        engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->m_gameController = scene.play;
        harness->RunFor(4.0);
        EXPECT_FALSE(scene.themes->m_objUISelect->activeInHierarchy());
        Keep(c.file);
    }
}

namespace {
// The first active object of that name, if any.
engine::GameObject* Active(const std::string& name) {
    for (auto* t : engine::FindObjectsOfType<engine::Transform>())
        if (t->gameObject()->name == name && t->gameObject()->activeInHierarchy()) return t->gameObject();
    return nullptr;
}
} // namespace

// Night presses in the circle style: a long tile held under a mask that
// eats its idle look from the bottom, a glow on the finger, rings on presses.
TEST_F(SceneRender, NightPressesInCircles) {
    engine::Prefs::SetInt(ThemesInGameController::PREF_CURRENT_THEME, ThemesInGameDataModel::NIGHT);
    GameScene scene = Play(4, true); // opens with long tiles
    ASSERT_EQ(scene.themes->CurrentThemes().EffectNoteNormal, EffectHit::CircleHit);
    NoteMulti* held = nullptr;
    ASSERT_TRUE(harness->RunUntil([&] {
        for (const auto& tile : scene.play->LiveTiles())
            if (auto* multi = dynamic_cast<NoteMulti*>(tile.Get());
                multi && !multi->IsMoveComplete() && multi->HeldHeight() > 3.0f)
                held = multi;
        return held != nullptr;
    }, 30));
    ASSERT_TRUE(held->spriteMask->activeSelf());
    const float h = held->spriteMask->transform()->localScale.y;
    EXPECT_GT(h, 2.0f);
    EXPECT_NEAR(held->noteNormal->transform()->localPosition.y, h, 1e-4f); // shown only above the mask
    EXPECT_NEAR(held->noteNormal->size.y, held->HeightInUnit() - h, 1e-4f);
    EXPECT_TRUE(held->noteNormal->enabled);
    bool glowOnHead = false;
    engine::Transform* head = held->headObj->transform();
    for (int i = 0; i < head->childCount(); ++i) {
        engine::GameObject* child = head->GetChild(i)->gameObject();
        glowOnHead = glowOnHead || (child->name == ThemeEffects::CIRCLE_KEEP && child->activeSelf());
    }
    EXPECT_TRUE(glowOnHead);
    Keep("press_circle_hit.png");
    ASSERT_TRUE(harness->RunUntil([&] { return Active(ThemeEffects::CIRCLE_TOUCH) != nullptr; }, 30));
    ASSERT_TRUE(harness->RunUntil([&] { return Active(ThemeEffects::CIRCLE_COMPLETED) != nullptr; }, 30));
}

// Candy presses in the music-note style: the pressed look drifts off and
// notes rise from the tile.
TEST_F(SceneRender, CandyPressesWithRisingNotes) {
    engine::Prefs::SetInt(ThemesInGameController::PREF_CURRENT_THEME, ThemesInGameDataModel::CANDY);
    GameScene scene = Play(2, true);
    ASSERT_EQ(scene.themes->CurrentThemes().EffectNoteNormal, EffectHit::MusicNote);
    engine::GameObject* notes = nullptr;
    ASSERT_TRUE(harness->RunUntil([&] { return (notes = Active(NoteSimple::EFFECT_MUSICNOTES)) != nullptr; }, 30));
    auto* effect = notes->GetComponent<MusicNotesEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->tiltX, NoteSimple::MUSIC_NOTES_TILT_X);
    harness->Step(15);
    for (const auto& note : effect->notes) EXPECT_GT(note->transform()->localPosition.y, 0.5f); // rising
    Keep("press_music_note.png");
    // Turned the other way round the notes would fly into the screen.
    MusicNotesEffect flat;
    EXPECT_NEAR(flat.NoteOffset(1, 0.5f).y, 0.0f, 1e-5f);
}

TEST_F(SceneRender, HudMidSongAndTheContinuePopup) {
    GameScene scene = Play(2, true);
    ASSERT_TRUE(harness->RunUntil([&] { return session->Star >= 2; }, 90));
    harness->RunFor(0.4);
    EXPECT_GT(session->Score, 0);
    EXPECT_TRUE(scene.hud->m_objStarChallenge[1]->activeSelf());
    EXPECT_GT(scene.hud->m_sliChallengeScore->value(), 0.0f);
    Keep("hud_mid_song.png");

    // Take the player away and miss: the offer comes up.
    engine::Object::Destroy(scene.autoPlayer->gameObject());
    ASSERT_TRUE(harness->RunUntil([&] { return scene.manager->ContinuePopup() &&
                                               scene.manager->ContinuePopup()->gameObject()->activeInHierarchy(); },
                                  20));
    harness->RunFor(0.8);
    Keep("continue_popup.png");
    EXPECT_EQ(session->ResultSceneLoads, 0);
}

TEST_F(SceneRender, ResultScreenWithStarsAndNextSongs) {
    Game().LoadListSongServers();
    Profile();
    Game().CurrentSong = *Game().GetSongData(2);
    Game().Song_CurrentStar = 2;
    Game().Song_CurrentScore = 137;
    auto* result = Quofen::Tessiro::UI::ResultSceneView::Build();
    harness->RunFor(1.6);
    EXPECT_EQ(result->StarsAnimated(), 2);
    EXPECT_FALSE(result->NextSongs().empty());
    Keep("result_screen.png");
}

} // namespace flow_test
