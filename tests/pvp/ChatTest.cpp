// Quick chat on the battle result over the real room service: what a peer's
// message does to the opponent card's bubble for every shape a payload can
// take, and a message picked in the popup shown on the local card and sent.
#include "ResultRoomFixture.h"

#include "engine/core/Time.h"
#include "pvp/chat/ChatMessage.h"
#include "pvp/chat/ChatTemplates.h"
#include "pvp/chat/UIEmojiItem.h"
#include "pvp/chat/UITextBox.h"
#include "pvp/chat/UITextMessageItem.h"
#include "pvp/chat/UI_PopUp_Chat.h"

namespace {

using namespace pvp_test;
using services::realtime::EventPayload;

using ChatTest = ResultRoomTest;

TEST_F(ChatTest, APeersMessageShowsOnTheOpponentsBubbleAndAWrongShapeIsDropped) {
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    Quofen::UITextBox* bubble = result->uiOtherPlayer->TextBox();
    ASSERT_NE(bubble, nullptr);
    const auto& sentences = Quofen::ChatTemplates::Sentences();
    Recorder heard;
    Net().AddCallbackTarget(&heard);
    const std::string arrived = "event:2:" + std::to_string(PeerActor());

    enum class Shows { Sentence, Emoji, Hidden, Unchanged };
    struct Case {
        const char* name;
        EventPayload payload;
        Shows shows;
        int expected;  // the sentence index or the emoji number
    };
    const std::vector<Case> cases = {
        {"a sentence", {int32_t{0}, int32_t{2}}, Shows::Sentence, 2},
        {"the last sentence", {int32_t{0}, static_cast<int32_t>(sentences.size() - 1)}, Shows::Sentence, static_cast<int>(sentences.size() - 1)},
        {"an emoji of the first set", {int32_t{1}, int32_t{4}}, Shows::Emoji, 5},
        {"an emoji of the second set", {int32_t{1}, int32_t{19}}, Shows::Emoji, 20},
        {"an unknown type is an emoji", {int32_t{7}, int32_t{10}}, Shows::Emoji, 11},
        {"a sentence past the end hides the bubble", {int32_t{0}, static_cast<int32_t>(sentences.size())}, Shows::Hidden, 0},
        {"an emoji past 20 hides the bubble", {int32_t{1}, int32_t{20}}, Shows::Hidden, 0},
        {"a negative sentence index", {int32_t{0}, int32_t{-1}}, Shows::Unchanged, 0},
        {"a negative emoji index", {int32_t{1}, int32_t{-5}}, Shows::Unchanged, 0},
        {"one number", {int32_t{0}}, Shows::Unchanged, 0},
        {"three numbers", {int32_t{0}, int32_t{1}, int32_t{2}}, Shows::Unchanged, 0},
        {"no payload", {}, Shows::Unchanged, 0},
        {"a text index", {int32_t{0}, std::string("1")}, Shows::Unchanged, 0},
        {"a boolean type", {true, int32_t{1}}, Shows::Unchanged, 0},
        {"an empty value", {int32_t{0}, std::monostate{}}, Shows::Unchanged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known sentence first, so a dropped message is told from one that hides the bubble.
        bubble->ShowMessage(0, 0);
        const int before = heard.Count(arrived);
        ASSERT_TRUE((*p)->RaiseEvent(PvPConstant::EventCode_SendMessage, c.payload, {}, {}));
        ASSERT_TRUE(Settle([&] { return heard.Count(arrived) == before + 1; }, p.get()));
        switch (c.shows) {
            case Shows::Sentence:
                EXPECT_TRUE(bubble->IsShowing());
                EXPECT_EQ(bubble->ShownText(), sentences[static_cast<size_t>(c.expected)]);
                EXPECT_EQ(bubble->ShownEmoji(), 0);
                break;
            case Shows::Emoji:
                EXPECT_TRUE(bubble->IsShowing());
                EXPECT_EQ(bubble->ShownText(), "");
                EXPECT_EQ(bubble->ShownEmoji(), c.expected);
                break;
            case Shows::Hidden: EXPECT_FALSE(bubble->IsShowing()); break;
            case Shows::Unchanged:
                EXPECT_TRUE(bubble->IsShowing());
                EXPECT_EQ(bubble->ShownText(), sentences[0]);
                break;
        }
    }
    Net().RemoveCallbackTarget(&heard);
    // Nothing the peer sent reached the local card.
    EXPECT_FALSE(result->UILocalPlayer()->TextBox()->IsShowing());
}

TEST_F(ChatTest, APickedMessageShowsOnTheLocalCardReachesThePeerAndHidesAfterThreeSeconds) {
    BattleResultManager* result = AfterABattle(false);
    ASSERT_NE(result, nullptr);
    result->OnButtonChat();
    auto chats = engine::FindObjectsOfType<Quofen::UI_PopUp_Chat>();
    ASSERT_EQ(chats.size(), 1u);
    Quofen::UI_PopUp_Chat* chat = chats.front();
    ASSERT_TRUE(chat->gameObject()->activeInHierarchy());
    // Ten sentences and twenty emoji, the sentences' tab first.
    ASSERT_EQ(chat->MessageItems().size(), Quofen::ChatTemplates::Sentences().size());
    ASSERT_EQ(chat->EmojiItems().size(), 20u);
    EXPECT_EQ(chat->CurrentTab(), 0);
    EXPECT_TRUE(chat->tabViews[0]->activeSelf());
    EXPECT_FALSE(chat->tabViews[1]->activeSelf());
    chat->OnButtonTab(5);
    EXPECT_EQ(chat->CurrentTab(), 0);

    chat->MessageItems()[3]->OnButtonSendMsg();
    EXPECT_FALSE(chat->gameObject()->activeInHierarchy());
    Quofen::UITextBox* mine = result->UILocalPlayer()->TextBox();
    EXPECT_EQ(mine->ShownText(), Quofen::ChatTemplates::Sentences()[3]);
    const std::string sent = "event:2:" + std::to_string(GameActor());
    ASSERT_TRUE(Settle([&] { return p->rec.Saw(sent); }, p.get()));
    EXPECT_EQ(p->rec.lastPayload, (EventPayload{int32_t{0}, int32_t{3}}));

    // Opened again: the same items (filled once), now the emoji tab.
    result->OnButtonChat();
    EXPECT_EQ(chat->MessageItems().size(), Quofen::ChatTemplates::Sentences().size());
    chat->OnButtonTab(1);
    EXPECT_FALSE(chat->tabViews[0]->activeSelf());
    EXPECT_TRUE(chat->tabViews[1]->activeSelf());
    chat->EmojiItems()[12]->OnButtonSendMsg();
    EXPECT_EQ(mine->ShownEmoji(), 13);
    ASSERT_TRUE(Settle([&] { return p->rec.Count(sent) == 2; }, p.get()));
    EXPECT_EQ(p->rec.lastPayload, (EventPayload{int32_t{1}, int32_t{12}}));

    // A new message restarts the 3 s; then the bubble hides.
    harness->Step(120);
    result->SendMessage(0, 1);
    harness->Step(120);
    EXPECT_TRUE(mine->IsShowing());
    harness->Step(70);
    EXPECT_FALSE(mine->IsShowing());

    // Alone in the room, a message still shows here and goes nowhere.
    (*p)->LeaveRoom();
    ASSERT_TRUE(Settle([&] { return !Net().IsConnected(); }, p.get()));
    result->SendMessage(1, 0);
    EXPECT_EQ(mine->ShownEmoji(), 1);
}

}  // namespace
