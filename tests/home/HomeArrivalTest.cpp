// The home screen asks for a rating from its second showing in a run on,
// once the player has the stars for it, and only as often as allowed.
#include <gtest/gtest.h>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/scene/UIMenuHomeController.h"
#include "gamedata/popups/PopUpAutoShowManager.h"

using namespace Quofen;

namespace {

bool RateUsShown() {
    auto* popups = UIPopUpManager::Instance();
    if (!popups) return false;
    for (auto* go : popups->ListPopUp())
        if (go->activeSelf() && go->GetComponent<UIPopUpRateUs>()) return true;
    return false;
}

bool OpenHome(engine::testing::Harness& harness) {
    engine::SceneManager::LoadScene(engine::SceneManager::GetBuildIndexByName("MenuHome"));
    harness.RunFor(0.5);
    return RateUsShown();
}

}  // namespace

TEST(HomeArrival, RateUsFromTheSecondHomeScreenWithEnoughStarsOncePerAllowance) {
    engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
    engine::SaveStore::UseMemory();
    tessiro::app::WireSubsystems({.offline = true});
    Tessiro::UI::UIMenuHomeController::m_CountOpenHomeScene = 0;
    engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
    auto* profile = ProfileManager::Instance();
    profile->Initialize();

    EXPECT_FALSE(OpenHome(harness));  // first home of the run
    EXPECT_FALSE(OpenHome(harness));  // no stars yet
    profile->Music_TakeStar(1, 3);
    EXPECT_TRUE(OpenHome(harness));
    EXPECT_EQ(profile->UserData().CountShowRate, 1);
    EXPECT_FALSE(OpenHome(harness));  // shown today, and once is the allowance
    Tessiro::UI::UIMenuHomeController::m_CountOpenHomeScene = 0;
}
