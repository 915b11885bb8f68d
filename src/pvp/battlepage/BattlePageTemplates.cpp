/*
 * Builds the battle page, the rules popup and the mode choice in code and registers each builder
 * under the path its popup is opened by. A builder gets an empty root, adds the component that
 * runs the popup, lays out the children and stores the ones the component needs in its fields.
 * Texts and locks are left with placeholder states, which the components replace from the player's
 * profile later. Small helpers for labels, buttons and dialog frames keep sizes and press handling
 * alike across the three.
 */
#include "pvp/battlepage/BattlePageTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"
#include "pvp/battlepage/UIBattleModeItem.h"
#include "pvp/battlepage/UI_PopUp_BattleOnline.h"
#include "pvp/battlepage/UI_PopUp_SelectBattleMode.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/MatchingTemplates.h"

namespace Quofen {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::ButtonStyle;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float PANEL_WIDTH = UiStyle::POPUP_WIDTH;
// Two halves and the gap between them fill exactly one panel width: with a width of 900 and a gap
// of 20, for example, each half is 440.
constexpr float HALF_WIDTH = (PANEL_WIDTH - UiStyle::GAP_GROUP) / 2;

// The point values are typed into the text, not taken from constants, so a change in the scoring
// does not reach the player unless this is edited too.
constexpr const char* RULES =
    "Two players play the same song at the same time and see each other's score.\n\n"
    "The song plays round and round, a little faster each time, until a tile is missed or a wrong tile "
    "is pressed.\n\n"
    "The higher score wins 10 battle points; the other player gets 3, and a draw gives 3 to each.\n\n"
    "Battle points open the harder modes. When no opponent is found in time, a bot plays you.";

// The root needs a RectTransform, since the builders fetch it with transformAs and stretch it
// without a null check.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size, Color color,
            Vector2 anchor, Vector2 at, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter,
            FontStyle style = FontStyle::Bold) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, style, align, box);
    t->rectTransform()->Place(anchor, at, box);
    // Text does not catch presses, so a label lying on a pressable face, such as a mode's name,
    // leaves the press to the button below.
    t->raycastTarget = false;
    return t;
}

engine::ui::Button* Pill(RectTransform* parent, const std::string& name, const std::string& caption, ButtonStyle style,
                         Vector2 anchor, Vector2 at, Vector2 size) {
    engine::ui::Button* button = UiFactory::CreateButton(name, parent, caption, style, size);
    button->rectTransform()->Place(anchor, at, size);
    return button;
}

// Amateur breaks out to the shared return, so a value outside the listed modes also gets the star.
IconGlyph ModeGlyph(BattleMode mode) {
    switch (mode) {
    case BattleMode::Professional:
        return IconGlyph::Trophy;
    case BattleMode::SuperStar:
        return IconGlyph::Crown;
    case BattleMode::Amateur:
        break;
    }
    return IconGlyph::Star;
}

// A number over its caption on a panel.
Text* Total(RectTransform* parent, const std::string& name, const std::string& caption, float x) {
    // The height of the row is fixed here and only x varies, which keeps the two totals side by
    // side.
    RectTransform* box = UiFactory::CreatePanel(name, parent, {HALF_WIDTH, 220}, Color::Hex(0xFFFFFF, 0.10f));
    box->Place({0.5f, 1}, {x, -610}, {HALF_WIDTH, 220});
    // The number starts as 0 and is returned so that the page can keep it and write the real total
    // in Start.
    Text* number = Label(box, "Value", "0", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -28},
                         {HALF_WIDTH - 2 * UiStyle::TEXT_INSET, 100});
    Label(box, "Caption", caption, UiStyle::CAPTION, UiStyle::TEXT_ON_DARK_SECONDARY, {0.5f, 0}, {0, 28},
          {HALF_WIDTH - 2 * UiStyle::TEXT_INSET, 60}, TextAnchor::MiddleCenter, FontStyle::Normal);
    return number;
}

// Children are made from back to front: the background first, then the controls, and the lock
// cover last. The page and launcher components are added before the buttons because the listeners
// capture pointers to them; they sit on the same root the buttons hang under.
void BuildPage(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    engine::ui::Image* back = UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white());
    back->rectTransform()->Stretch();
    auto* page = root->AddComponent<UI_PopUp_BattleOnline>();
    // The battle button is the launcher's: it starts the matching.
    auto* launcher = root->AddComponent<LauncherManager>();

    Label(rt, "Title", "Battle", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -110}, {900, 110});

    // The chosen mode, with the way to change it.
    RectTransform* mode = UiFactory::CreatePanel("Mode", rt, {PANEL_WIDTH, 240});
    mode->Place({0.5f, 1}, {0, -340}, {PANEL_WIDTH, 240});
    engine::ui::Image* badge = UiFactory::CreateImage("Badge", mode, UiArt::CIRCLE, UiStyle::PRIMARY, {150, 150});
    badge->rectTransform()->Place({0, 0.5f}, {UiStyle::MARGIN, 0}, {150, 150});
    badge->raycastTarget = false;
    UiFactory::CreateIcon("Icon", badge->rectTransform(), IconGlyph::Swords, UiStyle::ICON_LARGE, Color::white())
        ->raycastTarget = false;
    // Text begins after the left margin, the 150 wide badge and a gap. The 150 repeats the badge
    // size above, so the two have to change together.
    const float textX = UiStyle::MARGIN + 150 + UiStyle::GAP_GROUP;
    Label(mode, "Caption", "Mode", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY, {0, 0.5f}, {textX, 40},
          {400, 50}, TextAnchor::MiddleLeft, FontStyle::Normal);
    // Amateur is a placeholder; Start replaces it with the mode stored in the profile, and
    // ChangeMode rewrites it after a new choice.
    page->txtBattleMode = Label(mode, "BattleMode", "Amateur", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                {0, 0.5f}, {textX, -24}, {400, 80}, TextAnchor::MiddleLeft);
    engine::ui::Button* change = Pill(mode, "ButtonSelectMode", "Change", ButtonStyle::Secondary, {1, 0.5f},
                                      {-UiStyle::MARGIN, 0}, {220, UiStyle::BUTTON_SMALL});
    change->onClick.AddListener(page, [page] { page->OnButtonSelectMode(); });

    // Each panel's centre lies half a panel and half a gap from the middle. With halves of 440 and
    // a gap of 20 the centres are at -230 and 230, so the panels span -450 to -10 and 10 to 450.
    // The two buttons below use the same offsets and so line up with the totals.
    page->txtTotalMatch = Total(rt, "TotalMatch", "Battles played", -(HALF_WIDTH + UiStyle::GAP_GROUP) / 2);
    page->txtTotalPoint = Total(rt, "TotalPoint", "Battle points", (HALF_WIDTH + UiStyle::GAP_GROUP) / 2);

    const float row = -870;
    engine::ui::Button* rules = Pill(rt, "ButtonBattleRule", "Rules", ButtonStyle::Light, {0.5f, 1},
                                     {-(HALF_WIDTH + UiStyle::GAP_GROUP) / 2, row}, {HALF_WIDTH, UiStyle::BUTTON_SMALL});
    rules->onClick.AddListener(page, [page] { page->OnButtonBattleRule(); });
    engine::ui::Button* ranking = Pill(rt, "ButtonRanking", "Ranking", ButtonStyle::Gold, {0.5f, 1},
                                       {(HALF_WIDTH + UiStyle::GAP_GROUP) / 2, row}, {HALF_WIDTH, UiStyle::BUTTON_SMALL});
    ranking->onClick.AddListener(page, [page] { page->OnButtonRanking(); });

    engine::ui::Button* battle = Pill(rt, "ButtonBattle", "BATTLE", ButtonStyle::Primary, {0.5f, 0}, {0, 240},
                                      {640, 150});
    // The press goes straight to the launcher; the page component takes no part in matching.
    battle->onClick.AddListener(launcher, [launcher] { launcher->Connect(); });

    // Over the whole page until enough stars are collected; it takes the presses.
    RectTransform* locked = UiFactory::CreateFill("Locked", rt);
    UiFactory::CreateVeil(locked, Color::Hex(0x15172E, 0.92f));
    engine::ui::Image* lock = UiFactory::CreateIcon("Lock", locked, IconGlyph::Lock, 160, UiStyle::LOCKED);
    lock->color = UiStyle::TEXT_ON_DARK_SECONDARY;
    lock->rectTransform()->Place({0.5f, 0.5f}, {0, 220}, {160, 160});
    RectTransform* need = UiFactory::CreateRect("Required", locked);
    need->Place({0.5f, 0.5f}, {0, 40}, {600, 110});
    // The text box is 400 wide around x = -50, so its right edge is at 150. Right alignment keeps
    // the number's end there, next to the star centred at 210, and a longer number grows to the
    // left.
    page->txtBattleRequired = Label(need, "Text", "", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f},
                                    {-50, 0}, {400, 110}, TextAnchor::MiddleRight);
    UiFactory::CreateIcon("Star", need, IconGlyph::Star, UiStyle::ICON_LARGE, UiStyle::GOLD)
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {210, 0}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    Label(locked, "Note", "to open battles against other players", UiStyle::BODY, UiStyle::TEXT_ON_DARK_SECONDARY,
          {0.5f, 0.5f}, {0, -80}, {860, 120}, TextAnchor::MiddleCenter, FontStyle::Normal);
    // Built hidden; the page's Start compares the collected stars with the requirement and shows
    // the cover if they fall short, so objLocked has to be set below.
    locked->gameObject()->SetActive(false);
    page->objLocked = locked->gameObject();
}

// A popup's panel over the veil, with its title and close button.
RectTransform* Dialog(engine::GameObject* root, UIPopUp* popup, const std::string& title, float height) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {PANEL_WIDTH, height});
    panel->Place({0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, height});
    Label(panel, "Title", title, UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -UiStyle::MARGIN - 45},
          {PANEL_WIDTH - 2 * 120, 90});
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Close, 96,
                                                            Color::Hex(0x000000, 0.12f), UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-70, -70}, {96, 96});
    // No listener is added here; the button is handed to the popup through this field.
    popup->m_btnClosePopUp = close;
    return panel;
}

void BuildRule(engine::GameObject* root) {
    // The plain base class is enough here, because the rules are fixed text and closing is the
    // only action.
    auto* popup = root->AddComponent<UIPopUp>();
    RectTransform* panel = Dialog(root, popup, "Battle rules", 1180);
    Text* body = Label(panel, "Rules", RULES, UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -190},
                       {PANEL_WIDTH - 2 * UiStyle::MARGIN, 760}, TextAnchor::UpperLeft, FontStyle::Normal);
    body->lineSpacing = 1.1f;
    engine::ui::Button* ok = Pill(panel, "ButtonOK", "OK", ButtonStyle::Primary, {0.5f, 0},
                                  {0, UiStyle::MARGIN + UiStyle::BUTTON_LARGE / 2}, {480, UiStyle::BUTTON_LARGE});
    ok->onClick.AddListener(popup, [popup] { popup->OnButtonClosePopUp(); });
}

// Builds one row of the mode choice. The whole face is the button, and the item on the same object
// carries the requirement and receives the press. The item's battleMode is not set here; that,
// like the lock's state, is left to UIBattleModeItem::SetUp.
void BuildModeItem(RectTransform* parent, UI_PopUp_SelectBattleMode* popup, BattleMode mode, float y) {
    const float width = PANEL_WIDTH - 2 * UiStyle::MARGIN;
    engine::ui::Image* face = UiFactory::CreateSliced(std::string("Mode") + std::string(BattleModeName(mode)), parent,
                                                      UiArt::ROUNDED_SMALL, Color::Hex(0xEEF0F7), {width, 200});
    RectTransform* rt = face->rectTransform();
    rt->Place({0.5f, 1}, {0, y}, {width, 200});
    auto* button = face->gameObject()->AddComponent<engine::ui::Button>();
    auto* item = face->gameObject()->AddComponent<UIBattleModeItem>();
    // Has to be set before the requirement label below reads it back, so the label and the lock
    // test use one number.
    item->requireValue = BattlePageTemplates::RequiredPoints(mode);
    button->onClick.AddListener(item, [item] { item->OnClickButton(); });

    const float textX = UiStyle::MARGIN + 136 + UiStyle::GAP_GROUP;
    engine::ui::Image* badge = UiFactory::CreateImage("Badge", rt, UiArt::CIRCLE, UiStyle::PRIMARY, {136, 136});
    badge->rectTransform()->Place({0, 0.5f}, {UiStyle::MARGIN, 0}, {136, 136});
    // The badge lies on the row's button and must not take the press from it.
    badge->raycastTarget = false;
    UiFactory::CreateIcon("Icon", badge->rectTransform(), ModeGlyph(mode), 80, Color::white())->raycastTarget = false;
    Label(rt, "Name", std::string(BattleModeName(mode)), UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_PANEL, {0, 0.5f},
          {textX, 28}, {440, 70}, TextAnchor::MiddleLeft);
    const int32_t need = item->requireValue;
    // A requirement of 100 reads "100 battle points", while 0 gives the open text.
    Label(rt, "Require", need > 0 ? std::to_string(need) + " battle points" : "Open to everyone", UiStyle::CAPTION,
          UiStyle::TEXT_ON_PANEL_SECONDARY, {0, 0.5f}, {textX, -36}, {440, 50}, TextAnchor::MiddleLeft,
          FontStyle::Normal);
    engine::ui::Image* lock = UiFactory::CreateIcon("Lock", rt, IconGlyph::Lock, UiStyle::ICON_SMALL,
                                                    UiStyle::TEXT_ON_PANEL_SECONDARY);
    lock->rectTransform()->Place({1, 0.5f}, {-UiStyle::MARGIN, 0}, {UiStyle::ICON_SMALL, UiStyle::ICON_SMALL});
    lock->raycastTarget = false;
    // Hidden until SetUp has compared the player's points with the requirement.
    lock->gameObject()->SetActive(false);
    item->objectLock = lock->gameObject();
    // Indexed by the mode's numeric value, not by the order of building, so a new mode needs a
    // matching slot in modeItems.
    popup->modeItems[static_cast<std::size_t>(mode)] = item;
}

void BuildSelectMode(engine::GameObject* root) {
    auto* popup = root->AddComponent<UI_PopUp_SelectBattleMode>();
    RectTransform* panel = Dialog(root, popup, "Choose a mode", 1200);
    float y = -200;
    for (BattleMode mode : {BattleMode::Amateur, BattleMode::Professional, BattleMode::SuperStar}) {
        BuildModeItem(panel, popup, mode, y);
        // The step is one row's height plus a gap. With a gap of 20 the rows are placed at -200,
        // -420 and -640. The 200 repeats the row height in BuildModeItem, and a taller row would
        // overlap the next one if only that were changed.
        y -= 200 + UiStyle::GAP_GROUP;
    }
    // The locked-mode message, shown for a moment over the bottom of the panel.
    engine::ui::Image* box = UiFactory::CreateSliced("MessageBox", panel, UiArt::ROUNDED_SMALL,
                                                     Color::Hex(0x22223B, 0.92f), {PANEL_WIDTH - 2 * UiStyle::MARGIN, 150});
    box->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {PANEL_WIDTH - 2 * UiStyle::MARGIN, 150});
    // The popup is given the text, not the box around it; the box starts hidden.
    popup->txtRequire = Label(box->rectTransform(), "Text", "", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f},
                              {0, 0}, {PANEL_WIDTH - 2 * UiStyle::MARGIN - 2 * UiStyle::TEXT_INSET, 130},
                              TextAnchor::MiddleCenter, FontStyle::Normal);
    box->gameObject()->SetActive(false);
}

}  // namespace

// The lock test is a strict less-than, so 99 points leave Professional locked and exactly 100 open
// it. A value outside the listed modes needs 0 points and counts as open.
int32_t BattlePageTemplates::RequiredPoints(BattleMode mode) {
    switch (mode) {
    case BattleMode::Professional:
        return 100;
    case BattleMode::SuperStar:
        return 300;
    case BattleMode::Amateur:
        break;
    }
    return 0;
}

void BattlePageTemplates::RegisterAll() {
    MatchingTemplates::RegisterAll();
    const auto add = [](const char* path, void (*build)(engine::GameObject*)) {
        // A path that is already registered keeps its builder, which lets RegisterAll run again
        // without registering anything twice.
        if (!engine::Templates::Has(path)) engine::Templates::Register(path, build, MakeUiRoot);
    };
    add(GameDataFilePath::UI_POPUP_BATTLE_ONLINE, BuildPage);
    add(GameDataFilePath::UI_POPUP_BATTLE_RULE, BuildRule);
    add(GameDataFilePath::UI_POPUP_SELECT_BATTLE_MODE, BuildSelectMode);
}

}  // namespace Quofen
