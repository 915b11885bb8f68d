/*
 * Builds the battle header, the matched intro and the already-won notice in code and registers
 * each builder under its prefab path. RegisterAll pairs the builders with MakeUiRoot, whose
 * RectTransform root each builder stretches and fills with children. A builder puts a behaviour on
 * that root and stores references to the children in its public fields, so a child that is renamed
 * or rebuilt must still be assigned there. Button taps are routed back to the behaviour on the
 * same root.
 */
#include "pvp/battle/BattleTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/battle/GrayscaleController.h"
#include "pvp/battle/UIPlayerScore.h"
#include "pvp/battle/UI_PopUp_AlreadyWon.h"
#include "pvp/battle/UI_PopUp_MatchingFake.h"
#include "pvp/matching/MatchingTemplates.h"
#include "pvp/matching/UIPlayerMatching.h"

namespace Quofen {
namespace {

using engine::Color;
using engine::ui::FontStyle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// The card's inner layout follows from these: the ring is AVATAR + 24 = 144 across and the text
// column is 440 - 120 - 104 = 216 wide. The avatar and ring offsets in BuildCard are fixed numbers
// and do not follow a change here.
constexpr float CARD_WIDTH = 440;
constexpr float CARD_HEIGHT = 190;
constexpr float AVATAR = 120;

// The root has to be created with a RectTransform, because the builders fetch it with
// transformAs<RectTransform>() and lay out their children under it.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

// The box goes to both CreateText and Place, so the text area and the placed rectangle keep the
// same size. Labels made here are bold.
engine::ui::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size, Color color,
                        TextAnchor anchor, engine::Vector2 anchorPivot, engine::Vector2 at, engine::Vector2 box) {
    auto* t = UiFactory::CreateText(name, parent, text, size, color, FontStyle::Bold, anchor, box);
    t->rectTransform()->Place(anchorPivot, at, box);
    return t;
}

// One card of the header: a dark pill with the avatar in its frame, the
// name and the live score; the reaction bubble hangs below it, the
// knock-out mark sits over the avatar. `right` mirrors the layout.
UIPlayerScore* BuildCard(RectTransform* parent, const std::string& name, bool right, Color accent) {
    RectTransform* card = UiFactory::CreateRect(name, parent);
    card->Place({right ? 1.0f : 0.0f, 1}, {right ? -24.0f : 24.0f, -24}, {CARD_WIDTH, CARD_HEIGHT});
    // The component is added before its children exist, and its references are filled in one by
    // one below. It cannot count on them while it is being added.
    auto* score = card->gameObject()->AddComponent<UIPlayerScore>();
    auto* back = UiFactory::CreateSliced("Back", card, UiArt::ROUNDED_SMALL, Color::Hex(0x15172E, 0.85f), {CARD_WIDTH, CARD_HEIGHT});
    back->rectTransform()->Stretch();
    const float side = right ? 1.0f : 0.0f;
    // Placed by their near edge (the pivot sits on the card's side).
    const float avatarX = right ? -40.0f : 40.0f;
    // The ring is 24 wider than the avatar, so its near edge starts 12 closer to the card's side
    // to share the avatar's centre: 28 + 144 / 2 = 100 and 40 + 120 / 2 = 100.
    const float frameX = right ? -28.0f : 28.0f;
    engine::ui::Image* avatar = UiFactory::CreateImage("Avatar", card, UiArt::CIRCLE, UiStyle::SILVER, {AVATAR, AVATAR});
    avatar->rectTransform()->Place({side, 0.5f}, {avatarX, 0}, {AVATAR, AVATAR});
    engine::ui::Image* frame = UiFactory::CreateImage("Frame", card, UiArt::RING, accent, {AVATAR + 24, AVATAR + 24});
    frame->rectTransform()->Place({side, 0.5f}, {frameX, 0}, {AVATAR + 24, AVATAR + 24});
    score->imgAvatar = avatar;
    score->imgFrame = frame;
    // Text starts 200 from the card's side, clear of the ring, which ends at 28 + 144 = 172. With
    // a width of 216 it ends at 416, leaving 24 free at the far edge of the 440 card.
    const float textX = right ? -(AVATAR + 80) : AVATAR + 80;
    const TextAnchor align = right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    const float textWidth = CARD_WIDTH - AVATAR - 104;
    auto* nameText = Label(card, "Name", "", UiStyle::SMALL, UiStyle::TEXT_ON_DARK_SECONDARY, align, {side, 1},
                           {textX, -22}, {textWidth, 44});
    // Names vary in length while the column is fixed, so the font may shrink from SMALL down to 20
    // to fit.
    nameText->resizeTextForBestFit = true;
    nameText->resizeTextMinSize = 20;
    nameText->resizeTextMaxSize = UiStyle::SMALL;
    score->txtName = nameText;
    score->txtScore = Label(card, "Score", "0", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, align, {side, 0},
                            {textX, 18}, {textWidth, 96});

    // The mark takes the avatar's exact place and size and is created after the avatar and ring.
    // No active state is set on it here.
    engine::ui::Image* ko = UiFactory::CreateIcon("KO", card, engine::ui::IconGlyph::Close, AVATAR, UiStyle::ERROR);
    ko->rectTransform()->Place({side, 0.5f}, {avatarX, 0}, {AVATAR, AVATAR});
    score->animKO = ko->gameObject();

    // The reaction bubble under the card: one view per emoji set.
    RectTransform* bubble = UiFactory::CreateRect("Emoji", card);
    bubble->Place({side, 0}, {avatarX, -70}, {150, 110});
    auto* bubbleBack = UiFactory::CreateSliced("Bubble", bubble, UiArt::ROUNDED_SMALL, UiStyle::PANEL, {150, 110});
    bubbleBack->rectTransform()->Stretch();
    // Set 0 fills the DA fields and set 1 the Tnu fields. The view and its face text must go to
    // the same set, since the score component holds them as separate references.
    for (int set = 0; set < 2; ++set) {
        RectTransform* view = UiFactory::CreateRect(set == 0 ? "EmojiDA" : "EmojiTnu", bubble);
        view->Stretch();
        auto* face = UiFactory::CreateText("Face", view, "", UiStyle::BUTTON_TEXT, set == 0 ? UiStyle::SECONDARY : UiStyle::PRIMARY,
                                           FontStyle::Bold, TextAnchor::MiddleCenter, {150, 110});
        face->rectTransform()->Stretch();
        (set == 0 ? score->animDA : score->animTnu) = view->gameObject();
        (set == 0 ? score->txtEmojiDA : score->txtEmojiTnu) = face;
    }
    score->transEmoji = bubble->gameObject();
    // EMOJI_NUMBERS has six entries, so INGAME_EMOJI_KINDS must not be larger. The index is the
    // reaction kind: kind 0 gets 12 and kind 5 gets 6.
    for (int i = 0; i < INGAME_EMOJI_KINDS; ++i) score->ingameEmojiIndexs[static_cast<size_t>(i)] = BattleTemplates::EMOJI_NUMBERS[i];

    auto* grey = card->gameObject()->AddComponent<GrayscaleController>();
    // These five graphics are the ones that turn grey; the knock-out mark and the reaction bubble
    // are left out and keep their colours. A new graphic on the card needs adding here to fade
    // with the rest.
    grey->targets = {back, avatar, frame, nameText, score->txtScore.Get()};
    score->grayscale = grey;
    return score;
}

void BuildBattleStage(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    auto* battle = root->AddComponent<BattleManager>();
    // The local player is on the left with the SECONDARY accent, the opponent mirrored on the
    // right with PRIMARY.
    battle->localPlayerScore = BuildCard(rt, "PlayerLocal", false, UiStyle::SECONDARY);
    battle->otherPlayerScore = BuildCard(rt, "PlayerOther", true, UiStyle::PRIMARY);
    // The offset 119 equals the cards' inset of 24 plus half their height, 190 / 2 = 95, so it
    // needs changing along with either value.
    Label(rt, "Versus", "VS", UiStyle::POPUP_TITLE, UiStyle::GOLD, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -119},
          {140, 100});

    engine::ui::Button* quit = UiFactory::CreateIconButton("ButtonQuit", rt, engine::ui::IconGlyph::Close, 72,
                                                           Color::Hex(0x15172E, 0.85f), UiStyle::TEXT_ON_DARK);
    quit->rectTransform()->Place({0.5f, 1}, {0, -236}, {72, 72});
    // The lambda keeps a plain pointer, so the manager must be alive whenever the button fires.
    // Both belong to the tree under this root.
    quit->onClick.AddListener(battle, [battle] { battle->OnButtonQuit(); });

    // The countdown before play: a veil with a call to get ready.
    RectTransform* cooldown = UiFactory::CreateFill("Cooldown", rt);
    auto* veil = UiFactory::CreateImage("Veil", cooldown, UiArt::WHITE, Color::Hex(0x000000, 0.35f));
    veil->rectTransform()->Stretch();
    // The veil covers the whole stage and is created after the quit button; as a raycast target it
    // would take the taps meant for that button during the countdown.
    veil->raycastTarget = false;
    Label(cooldown, "Ready", "Get ready!", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, TextAnchor::MiddleCenter,
          {0.5f, 0.5f}, {0, 0}, {900, 140});
    // The parent object is handed over, so switching it on or off affects the veil and the text
    // together.
    battle->cooldownAnim = cooldown->gameObject();
}

void BuildMatchingFake(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    // No listener is attached to this veil, unlike the one in BuildAlreadyWon, so this builder
    // gives the player no way to dismiss the intro.
    UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* holder = UiFactory::CreateRect("Dialog", rt);
    holder->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 860});
    RectTransform* panel = UiFactory::CreatePanel("Panel", holder, {0, 0});
    panel->Stretch();
    auto* popup = root->AddComponent<UI_PopUp_MatchingFake>();
    Label(panel, "Title", "Matched!", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, TextAnchor::MiddleCenter, {0.5f, 1},
          {0, -UiStyle::MARGIN - 45}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});
    // Index 0 is the local player and index 1 the opponent, in the same left and right order as
    // the header's cards.
    popup->players[0] = MatchingTemplates::BuildSlot(panel, "PlayerLocal", -220);
    popup->players[1] = MatchingTemplates::BuildSlot(panel, "PlayerOther", 220);
    Label(panel, "Versus", "VS", UiStyle::SCREEN_TITLE, UiStyle::PRIMARY, TextAnchor::MiddleCenter, {0.5f, 1},
          {0, -256}, {160, 120});
    // The line starts empty; the popup gets the reference so the text can be set later.
    popup->txtCooldown = Label(panel, "Cooldown", "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY,
                               TextAnchor::MiddleCenter, {0.5f, 0}, {0, UiStyle::MARGIN + 40}, {600, 70});
}

void BuildAlreadyWon(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    engine::ui::Image* veil = UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* holder = UiFactory::CreateRect("Dialog", rt);
    holder->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 660});
    RectTransform* panel = UiFactory::CreatePanel("Panel", holder, {0, 0});
    panel->Stretch();
    auto* popup = root->AddComponent<UI_PopUp_AlreadyWon>();
    UiFactory::CreateIcon("Crown", panel, engine::ui::IconGlyph::Crown, 120, UiStyle::GOLD)
        ->rectTransform()
        ->Place({0.5f, 1}, {0, -UiStyle::MARGIN - 60}, {120, 120});
    Label(panel, "Title", "You win!", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, TextAnchor::MiddleCenter, {0.5f, 1},
          {0, -230}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});
    Label(panel, "Message", "Your opponent's game is over and you have passed their score.", UiStyle::CAPTION,
          UiStyle::TEXT_ON_PANEL_SECONDARY, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -330},
          {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 100});
    engine::ui::Button* close = UiFactory::CreateButton("ButtonClose", panel, "OK", engine::ui::ButtonStyle::Primary,
                                                        {480, UiStyle::BUTTON_LARGE});
    close->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN + UiStyle::BUTTON_LARGE / 2}, {480, UiStyle::BUTTON_LARGE});
    // The OK button and the veil below share one handler, so both ways of closing the notice
    // behave the same.
    close->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });
    // The listener is attached only if the veil accepts a Button component; otherwise the OK
    // button remains the way to close.
    if (auto* b = veil->gameObject()->AddComponent<engine::ui::Button>()) b->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });
}

}  // namespace

// Each path is checked on its own, so a template registered earlier under one path is kept while
// the missing ones are still added.
void BattleTemplates::RegisterAll() {
    if (!engine::Templates::Has(BATTLE_STAGE_PATH)) engine::Templates::Register(BATTLE_STAGE_PATH, BuildBattleStage, MakeUiRoot);
    if (!engine::Templates::Has(BattleManager::MATCHING_FAKE_PATH))
        engine::Templates::Register(BattleManager::MATCHING_FAKE_PATH, BuildMatchingFake, MakeUiRoot);
    if (!engine::Templates::Has(BattleManager::ALREADY_WON_PATH))
        engine::Templates::Register(BattleManager::ALREADY_WON_PATH, BuildAlreadyWon, MakeUiRoot);
}

}  // namespace Quofen
