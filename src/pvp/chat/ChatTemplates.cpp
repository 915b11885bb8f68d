/*
 * Builds the quick-chat interface in code. RegisterAll ties template paths to builder functions,
 * each of which fills a root made by MakeUiRoot, while BuildTextBox is called directly with a card
 * and returns the finished bubble. The chat popup gets only the paths of its item templates, so
 * the same constants serve for registration and for the popup's prefab fields. Sentences supplies
 * the text list that a sent index refers to.
 */
#include "pvp/chat/ChatTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "pvp/chat/EmojiArt.h"
#include "pvp/chat/UIEmojiItem.h"
#include "pvp/chat/UITextBox.h"
#include "pvp/chat/UITextMessageItem.h"
#include "pvp/chat/UI_PopUp_Chat.h"

namespace Quofen {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::FontStyle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float PANEL_HEIGHT = 1500;
constexpr float CONTENT_WIDTH = UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN;
constexpr float ITEM_HEIGHT = UiStyle::BUTTON_SMALL;
constexpr float EMOJI_CELL = 148;
constexpr float TAB_WIDTH = 380;

// The root needs a RectTransform from the start, because the three builders fetch it with
// transformAs before doing anything else.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

void BuildMessageItem(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->sizeDelta = {CONTENT_WIDTH, ITEM_HEIGHT};
    auto* item = root->AddComponent<UITextMessageItem>();
    engine::ui::Button* button =
        UiFactory::CreateButton("Button", rt, "", engine::ui::ButtonStyle::Light, {CONTENT_WIDTH, ITEM_HEIGHT});
    button->rectTransform()->Stretch();
    // The label was made by CreateButton, so it is looked up below the button rather than created
    // here.
    item->txtMsg = button->GetComponentInChildren<engine::ui::Text>(true);
    button->onClick.AddListener(item, [item] { item->OnButtonSendMsg(); });
}

void BuildEmojiItem(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->sizeDelta = {EMOJI_CELL, EMOJI_CELL};
    auto* item = root->AddComponent<UIEmojiItem>();
    engine::ui::Image* back = UiFactory::CreateSliced("Back", rt, UiArt::ROUNDED_SMALL, Color::Hex(0x22223B, 0.06f),
                                                      {EMOJI_CELL, EMOJI_CELL});
    back->rectTransform()->Stretch();
    // The button sits on the background's own object and uses that image as its target graphic, so
    // no separate button object is needed.
    auto* button = back->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = back;
    button->onClick.AddListener(item, [item] { item->OnButtonSendMsg(); });
    // Both views share the centre of the cell at 148 - 28 = 120 units, which leaves 14 on each
    // side; nothing here hides either one.
    item->animDA = EmojiArt::BuildView(rt, "AnimDA", EMOJI_CELL - 28);
    item->animTnu = EmojiArt::BuildView(rt, "AnimTnu", EMOJI_CELL - 28);
}

void BuildChat(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    engine::ui::Image* veil = UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {UiStyle::POPUP_WIDTH, PANEL_HEIGHT}, Color::white());
    panel->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, PANEL_HEIGHT});
    auto* popup = root->AddComponent<UI_PopUp_Chat>();
    popup->msgItemPrefab = ChatTemplates::MESSAGE_ITEM_PATH;
    popup->emojiItemPrefab = ChatTemplates::EMOJI_ITEM_PATH;
    // Set before the tabs are built, since the labels below start in txtTabOffColor.
    popup->txtTabOnColor = UiStyle::TEXT_ON_DARK;
    popup->txtTabOffColor = UiStyle::TEXT_ON_PANEL_SECONDARY;

    auto* title = UiFactory::CreateText("Title", panel, "Quick Chat", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                        FontStyle::Bold, TextAnchor::MiddleCenter, {CONTENT_WIDTH - 200, 90});
    title->rectTransform()->Place({0.5f, 1}, {0, -UiStyle::MARGIN - 45}, {CONTENT_WIDTH - 200, 90});
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, engine::ui::IconGlyph::Close, 96,
                                                            Color::Hex(0x000000, 0.12f), UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-70, -70}, {96, 96});
    close->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });
    // The veil gets a button of its own with the same handler as the close icon, so a tap on it
    // closes the popup too.
    if (auto* b = veil->gameObject()->AddComponent<engine::ui::Button>())
        b->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });

    // Two tabs over a shared track: the one on shows the pink track through
    // its clear image, the one off is white.
    engine::ui::Image* track = UiFactory::CreateSliced("Tabs", panel, UiArt::PILL, UiStyle::PRIMARY,
                                                       {2 * TAB_WIDTH + 16, ITEM_HEIGHT});
    track->rectTransform()->Place({0.5f, 1}, {0, -200}, {2 * TAB_WIDTH + 16, ITEM_HEIGHT});
    // Index i ties everything together: tab i, its label, view i and OnButtonTab(i) must keep the
    // same order, sentences at 0 and emoji at 1.
    const char* names[] = {"Sentences", "Emoji"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::Image* tab = UiFactory::CreateSliced(std::string("Tab") + names[i], track->rectTransform(),
                                                         UiArt::PILL, Color::white(), {TAB_WIDTH, ITEM_HEIGHT - 16});
        // Tab centres lie at -194 and 194 (380 / 2 + 4), which leaves 8 units between the tabs and
        // 4 at each end of the 776 wide track.
        tab->rectTransform()->Place({0.5f, 0.5f}, {(i == 0 ? -1 : 1) * (TAB_WIDTH / 2 + 4), 0},
                                    {TAB_WIDTH, ITEM_HEIGHT - 16});
        auto* label = UiFactory::CreateText("Label", tab->rectTransform(), names[i], UiStyle::CAPTION + 4,
                                            popup->txtTabOffColor, FontStyle::Bold, TextAnchor::MiddleCenter,
                                            {TAB_WIDTH, ITEM_HEIGHT - 16});
        label->rectTransform()->Stretch();
        auto* button = tab->gameObject()->AddComponent<engine::ui::Button>();
        button->targetGraphic = tab;
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        button->onClick.AddListener(popup, [popup, i] { popup->OnButtonTab(i); });
        popup->imgTabs.emplace_back(tab);
        popup->txtTabs.emplace_back(label);
    }

    // The 200 repeats the tab track's offset above; moving the track means changing both.
    const float viewTop = 200 + ITEM_HEIGHT + UiStyle::GAP_GROUP;
    // The views get what the panel has left below viewTop, less a bottom margin, so they follow
    // PANEL_HEIGHT.
    const float viewHeight = PANEL_HEIGHT - viewTop - UiStyle::MARGIN;
    for (int i = 0; i < 2; ++i) {
        RectTransform* view = UiFactory::CreateRect(std::string("View") + names[i], panel);
        view->Place({0.5f, 1}, {0, -viewTop}, {CONTENT_WIDTH, viewHeight});
        if (i == 0) {
            auto* column = view->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
            column->spacing = UiStyle::GAP_RELATED;
            // The column only positions the items; they keep the size that BuildMessageItem gave
            // them.
            column->childControlWidth = false;
            column->childControlHeight = false;
            column->childAlignment = TextAnchor::UpperCenter;
            popup->msgContent = view;
        } else {
            auto* grid = view->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
            grid->cellSize = {EMOJI_CELL, EMOJI_CELL};
            grid->spacing = {20, 24};
            grid->constraint = engine::ui::GridConstraint::FixedColumnCount;
            // Five cells take 5 * 148 + 4 * 20 = 820 units across, and twenty emoji fill four
            // rows, 4 * 148 + 3 * 24 = 664 high.
            grid->constraintCount = 5;
            grid->childAlignment = TextAnchor::UpperCenter;
            popup->emojiContent = view;
        }
        popup->tabViews.emplace_back(view->gameObject());
    }
}

}  // namespace

const std::vector<std::string>& ChatTemplates::Sentences() {
    // The position of a sentence is its meaning on the wire: reordering the list makes peers with
    // a different list show another sentence for the same index.
    static const std::vector<std::string> sentences = {
        "Hello!", "Good game!", "Well played!", "Wow, nice moves!", "That was close!",
        "Oops!", "Thanks!", "One more?", "You are fast!", "See you!",
    };
    return sentences;
}

void ChatTemplates::RegisterAll() {
    EmojiArt::EnsureRegistered();
    // The Has checks let this run repeatedly and leave alone a template that is already registered
    // under its path.
    if (!engine::Templates::Has(UI_PopUp_Chat::PATH)) engine::Templates::Register(UI_PopUp_Chat::PATH, BuildChat, MakeUiRoot);
    if (!engine::Templates::Has(MESSAGE_ITEM_PATH)) engine::Templates::Register(MESSAGE_ITEM_PATH, BuildMessageItem, MakeUiRoot);
    if (!engine::Templates::Has(EMOJI_ITEM_PATH)) engine::Templates::Register(EMOJI_ITEM_PATH, BuildEmojiItem, MakeUiRoot);
}

UITextBox* ChatTemplates::BuildTextBox(RectTransform* card) {
    constexpr Vector2 size{400, 140};
    const Color ink = UiStyle::NAV_BAR;
    RectTransform* holder = UiFactory::CreateRect("TextBox", card);
    holder->Place({0.5f, 1}, {0, 10}, size);
    auto* box = holder->gameObject()->AddComponent<UITextBox>();
    box->sentences = Sentences();
    engine::ui::Image* bubble = UiFactory::CreateSliced("Bubble", holder, UiArt::PANEL, ink, size);
    bubble->rectTransform()->Stretch();
    // Keeps the bubble image from catching taps aimed at the card beneath it.
    bubble->raycastTarget = false;
    // The tail under the bubble, towards the player.
    engine::ui::Image* tail = UiFactory::CreateImage("Tail", bubble->rectTransform(), UiArt::CIRCLE, ink, {40, 40});
    tail->rectTransform()->Place({0.5f, 0}, {0, -14}, {40, 40});
    auto* text = UiFactory::CreateText("Message", bubble->rectTransform(), "", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK,
                                       FontStyle::Bold, TextAnchor::MiddleCenter, size);
    text->rectTransform()->Stretch(UiStyle::TEXT_INSET, UiStyle::TEXT_INSET, 8, 8);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = UiStyle::SMALL;
    text->resizeTextMaxSize = UiStyle::CAPTION;
    box->txtMsg = text;
    for (int set = 0; set < 2; ++set) {
        RectTransform* group = UiFactory::CreateRect(set == 0 ? "EmojiDA" : "EmojiTnu", bubble->rectTransform());
        group->Stretch();
        // The emoji is 140 - 24 = 116 units, so it stays within the bubble's height with 12 to
        // spare above and below.
        auto* view = EmojiArt::BuildView(group, "Emoji", size.y - 24);
        (set == 0 ? box->animDAs : box->animTNus).emplace_back(view);
        group->gameObject()->SetActive(false);
    }
    box->bubble = bubble->gameObject();
    // Only the bubble is switched off; the holder with the UITextBox component stays active, so
    // the component can turn the bubble on again.
    bubble->gameObject()->SetActive(false);
    return box;
}

}  // namespace Quofen
