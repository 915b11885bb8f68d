// The game scene's Christmas candy board: each candy flown in a game raises
// its counter by one over the candies held; a new game counts from those.
#include "FlowFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/play/UICandyCollection.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/ui/MainGameViews.h"

namespace flow_test {
namespace {

TEST_F(FlowTest, EachCandyFlownRaisesTheBoardOverTheCandiesHeld)
{
    Profile().UserData().CandyCollected = 5;
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<UIMainGameController>();
    MainGameViews::BuildHud(canvas->rectTransform(), hud, nullptr);
    UICandyCollection* candies = hud->candyCollection.Get();
    ASSERT_TRUE(candies);
    EXPECT_FALSE(candies->gameObject()->activeSelf()) << "shown only while the Christmas event is played";
    candies->gameObject()->SetActive(true);
    harness->Step();
    EXPECT_EQ(candies->m_txtCandy->text, "5");
    EXPECT_FALSE(candies->m_board->gameObject()->activeSelf());

    const engine::Vector2 shown = candies->m_board->anchoredPosition();
    candies->CollectCandy({270, 700, 0});
    candies->CollectCandy({300, 700, 0});
    EXPECT_TRUE(candies->m_board->gameObject()->activeSelf());
    harness->RunFor(1.2);
    EXPECT_EQ(candies->m_txtCandy->text, "7");
    EXPECT_FLOAT_EQ(candies->m_board->anchoredPosition().x, shown.x);
    EXPECT_FALSE(candies->m_candy->gameObject()->activeSelf());
    // The board slides back out after its delay; the record is untouched
    // (the result screen adds the candies).
    harness->RunFor(2.5);
    EXPECT_GT(candies->m_board->anchoredPosition().x, shown.x);
    EXPECT_EQ(Profile().CandyCollected(), 5);

    // The next game starts from the candies held.
    candies->gameObject()->SetActive(false);
    Profile().UserData().CandyCollected = 7;
    candies->gameObject()->SetActive(true);
    EXPECT_EQ(candies->CountCandy(), 0);
    EXPECT_EQ(candies->m_txtCandy->text, "7");
}

} // namespace
} // namespace flow_test
