// What follows the home theme beyond the home page's own pieces: the song
// rows' play buttons (set at once, cross-faded 0.25 s after a switch to
// Christmas and at once after a switch back), and the user bar that the
// result screen shows along its top.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/resources/Resources.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "home/HomeTestApp.h"
#include "home/songs/UIHomeSongList.h"
#include "home/user/UIUserInformation.h"

using namespace Quofen;
using namespace Quofen::Tessiro::UI;
using hometest::Find;

namespace {

std::string Face(const engine::Ref<UIImageBlender>& blender) {
    return blender && blender->image && blender->image->sprite ? blender->image->sprite->name : "none";
}

std::vector<ZD_UISongListItem*> Rows() {
    std::vector<ZD_UISongListItem*> rows;
    Find<UIHomeSongList>()->gameObject()->GetComponentsInChildren(rows, false);
    return rows;
}

}  // namespace

TEST(ThemedPieces, TheRowsPlayButtonsFollowTheHomeTheme) {
    hometest::HomeTestApp app(false);
    UIHomeSongList::ResetRunState();
    app.Remote(R"({"MenuHome_TabEnable": true, "EventXMasEnable": true})");
    ProfileManager::Instance()->Initialize();
    GameManager::Instance()->LoadListSongServers();
    app.Load("MenuHome");
    app.harness.Step(3);
    auto* home = Find<UIMenuHomeController>();
    ASSERT_TRUE(home && Find<UIHomeSongList>());
    ASSERT_FALSE(Rows().empty());
    for (auto* row : Rows()) {
        EXPECT_EQ(Face(row->btnPlayBlender), "btn_play_default");
        EXPECT_EQ(Face(row->btnAdsPlayBlender), "btn_ads_play_default");
    }

    home->OnButtonThemeXMas();
    app.harness.RunFor(0.2);
    ZD_UISongListItem* row = Rows().front();
    EXPECT_EQ(row->btnPlayBlender->image->blendSprite, row->btnPlayBlender->image->sprite)
        << "the rows wait 0.25 s for the backgrounds' fade to start";
    app.harness.RunFor(0.2);
    ASSERT_TRUE(row->btnPlayBlender->image->blendSprite);
    EXPECT_EQ(row->btnPlayBlender->image->blendSprite->name, "btn_play_xmas") << "cross-fading";
    app.harness.RunFor(0.5);
    for (auto* r : Rows()) {
        EXPECT_EQ(Face(r->btnPlayBlender), "btn_play_xmas");
        EXPECT_EQ(Face(r->btnAdsPlayBlender), "btn_ads_play_xmas");
    }

    // Back to the default look: the change is posted at once. The switch
    // stays locked through the backgrounds' fade.
    app.harness.RunFor(0.5);
    home->OnButtonThemeXMas();
    app.harness.RunFor(UIImageBlender::BLEND_DURATION + 0.05);
    EXPECT_EQ(Face(row->btnPlayBlender), "btn_play_default");
}

TEST(ThemedPieces, TheResultScreenShowsTheUserBarBesideItsHomeButton) {
    hometest::HomeTestApp app;
    auto* profile = ProfileManager::Instance();
    profile->Initialize();
    GameManager* game = GameManager::Instance();
    game->LoadListSongServers();
    game->CurrentSong = *game->GetSongData(1);
    game->Song_CurrentStar = 2;
    engine::SceneManager::LoadScene(SceneID::GameResult);
    app.harness.RunFor(0.5);
    ASSERT_EQ(hometest::ActiveScene(), "GameResult");
    auto* bar = Find<UIUserInformation>();
    ASSERT_NE(bar, nullptr) << "the result screen carries the user bar";
    EXPECT_EQ(bar->m_txtStar->text, std::to_string(profile->GetStarCollected()));
    EXPECT_EQ(bar->m_txtCoin->text, std::to_string(profile->Coin()));
    EXPECT_TRUE(bar->m_imgAvatar->sprite) << "the avatar in its frame";
    // The Home button keeps its corner: the bar's pieces start right of it.
    auto* result = Find<ZD_ResultController>();
    ASSERT_TRUE(result && result->m_btnHome);
    const engine::Rect homeButton = result->m_btnHome->rectTransform()->GetScreenRect();
    const engine::Rect avatar =
        bar->m_imgAvatar->transform()->parent()->gameObject()->GetComponent<engine::ui::RectTransform>()->GetScreenRect();
    EXPECT_GT(avatar.x, homeButton.x + homeButton.width);
    EXPECT_NEAR(avatar.center().y, homeButton.center().y, 10);
}

// No road opens the Christmas tutorial by itself: the player enters the
// event by choosing the Christmas look, once they have the stars for it
// and have not done the tutorial.
TEST(ThemedPieces, ChoosingTheChristmasLookInvitesThePlayerIntoTheEvent) {
    hometest::HomeTestApp app(false);
    const bool registered = engine::Templates::Has(UIMenuHomeController::XMAS_TUT_POPUP);
    if (!registered)
        engine::Templates::Register(UIMenuHomeController::XMAS_TUT_POPUP, [](engine::GameObject*) {},
                                    [](const std::string& name, engine::Transform* parent) {
                                        return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
                                    });
    app.Remote(R"({"MenuHome_TabEnable": true, "EventXMasEnable": true, "RequiredStarsForXMas": 3})");
    auto* profile = ProfileManager::Instance();
    profile->Initialize();
    app.Load("MenuHome");
    app.harness.Step(3);
    auto* home = Find<UIMenuHomeController>();
    auto tutorialShown = [] {
        for (auto* popup : UIPopUpManager::Instance()->ListPopUp())
            if (popup->activeSelf() && popup->name == "UI_PopUp_XMasTut") return true;
        return false;
    };
    // Without the stars (and on the first day) switching changes the look only.
    home->OnButtonThemeXMas();
    app.harness.RunFor(1);
    EXPECT_FALSE(tutorialShown());
    home->OnButtonThemeXMas();
    app.harness.RunFor(1);
    profile->Music_TakeStar(1, 3);
    home->OnButtonThemeXMas();
    app.harness.RunFor(1);
    EXPECT_TRUE(tutorialShown()) << "the Christmas tutorial opens with the Christmas look";
    if (!registered) engine::Templates::Unregister(UIMenuHomeController::XMAS_TUT_POPUP);
}

TEST(ThemedPieces, TheChristmasButtonLoopsFromMinUpToButNotIncludingMaxOrMinAloneWhenEqual) {
    hometest::HomeTestApp app(false);
    app.Load("MenuHome");
    app.harness.Step(2);
    auto* home = Find<UIMenuHomeController>();
    home->m_minIdleLoopCount = home->m_maxIdleLoopCount = 3;
    home->SetLoopBtnXMasAnim();
    EXPECT_EQ(home->LoopCountBtnXMas(), 3);
    home->m_minIdleLoopCount = 1;
    home->m_maxIdleLoopCount = 4;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        home->SetLoopBtnXMasAnim();
        seen.insert(home->LoopCountBtnXMas());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}
