/*
 * Reports failed saves and checks when the player is told: once per run, and not while a song is
 * being played. A report can come before a screen is able to show it, so the tests open scenes,
 * let time pass and then look at the popups of the current layer. What has been reported and shown
 * is static state that outlives scenes, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/SaveFailureNotice.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpNotification.h"

using namespace Quofen;

namespace {

// Scenes as the game numbers them, each with a popup layer.
void UseScenesWithPopupLayers() {
    // The order gives the scenes their numbers, from 0 for SplashScreen to 4 for GameResult, and
    // they are opened by number.
    std::vector<engine::SceneDefinition> scenes;
    for (const char* name : {"SplashScreen", "LoadingScene", "MenuHome", "MainGame", "GameResult"})
        scenes.push_back({name, [](engine::Scene&) { PopUpTemplates::BuildPopupLayer(); }});
    engine::SceneManager::SetBuildList(scenes);
}

// The notifications open in the current scene, newest first.
std::vector<UIPopUpNotification*> Notifications() {
    std::vector<UIPopUpNotification*> out;
    // A scene without a popup manager gives an empty list. Closed popups stay in the manager's
    // list, so hidden ones are left out.
    if (UIPopUpManager* manager = UIPopUpManager::Instance())
        for (engine::GameObject* popup : manager->ListPopUp())
            if (auto* notice = popup->GetComponent<UIPopUpNotification>(); notice && popup->activeSelf())
                out.push_back(notice);
    return out;
}

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    SaveFailureNoticeTest() : harness(fwui::Screen()) { SaveFailureNotice::Reset(); }
    ~SaveFailureNoticeTest() override { SaveFailureNotice::Reset(); }
    void Open(int scene) {
        engine::SceneManager::LoadScene(scene);
        // Gives the scene time to load and build its popup layer before the test goes on.
        harness.RunFor(0.1);
    }
    fwui::SeamReset seams;
    engine::testing::Harness harness;
};

TEST_F(SaveFailureNoticeTest, TheFirstFailedSaveOfARunIsShownOnceAndOnlyOnce) {
    UseScenesWithPopupLayers();
    Open(SceneID::MenuHome);
    EXPECT_FALSE(SaveFailureNotice::HasFailed());
    SaveFailureNotice::Report("the player record");
    // A second failure before the notice is up must not add another one.
    SaveFailureNotice::Report("the preferences");
    harness.RunFor(0.5);
    const auto shown = Notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->m_txtTitle->text, SaveFailureNotice::TITLE);
    EXPECT_EQ(shown[0]->m_txtDescription->text, SaveFailureNotice::MESSAGE);

    // Later failures and later screens do not bring it back.
    Open(SceneID::GameResult);
    SaveFailureNotice::Report("the player record");
    harness.RunFor(0.5);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_TRUE(SaveFailureNotice::HasFailed());
}

TEST_F(SaveFailureNoticeTest, ASongBeingPlayedIsNotInterruptedTheNextScreenShowsIt) {
    UseScenesWithPopupLayers();
    Open(SceneID::MainGame);
    SaveFailureNotice::Report("the player record");
    harness.RunFor(0.5);
    EXPECT_TRUE(Notifications().empty());
    // The failure is held back rather than dropped: it counts as not yet shown, and the next
    // screen brings it up.
    EXPECT_FALSE(SaveFailureNotice::WasShown());
    Open(SceneID::GameResult);
    harness.RunFor(0.5);
    EXPECT_EQ(Notifications().size(), 1u);
    EXPECT_TRUE(SaveFailureNotice::WasShown());
}

}  // namespace
