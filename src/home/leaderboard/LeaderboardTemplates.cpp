/*
 * Builds the leaderboard and battle ranking popups and their rows in code and registers them as
 * templates under their resource paths. RegisterAll is the entry; it hands over a builder and
 * MakeUiRoot for each path. The builders create the children, add the popup or row component and
 * store the children in its fields, leaving names, scores and pictures to be filled in later. Both
 * boards share the list, own-row and loading helpers and name their list row by path only.
 * Creation order matters, since later children are drawn over earlier ones.
 */
#include "home/leaderboard/LeaderboardTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/leaderboard/UIPopUpLeaderboard.h"
#include "home/leaderboard/UI_PopUp_BattleRanking.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"
#include "home/widgets/UIButtonView.h"
#include "home/widgets/UITextView.h"

namespace Quofen::Tessiro::UI {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Used for the row itself and for the size given to both popups, so the list's spacing and the
// rows built here stay equal.
constexpr float ROW_HEIGHT = 150;
// The battle rows use the same component as the star rows but need a path of their own, because
// the score icon is fixed when the row is built.
constexpr const char* BATTLE_ROW_PATH = "Prefabs/Photon/UI_PopUp_BattleRanking_User";
constexpr float LOOK = 112;

// The root must carry a RectTransform: the builders fetch it from the root and use it without a
// null check.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
            engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 box, TextAnchor align) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, FontStyle::Bold, align);
}

// A medal is a gold disk under a crown.
const Color MEDAL = Color::Hex(0xFFC83D);

// Builds the look of one row under `root` and stores the changeable parts in `row`. It serves the
// list rows and the pinned own row alike, so a change here shows in both boards. The component
// must already exist, as its fields are written directly.
void FillRow(GameObject* root, UIPopUpLeaderboardUser* row, float width, IconGlyph scoreGlyph = IconGlyph::Star) {
    auto* rt = root->GetComponent<RectTransform>();
    rt->sizeDelta = {width, ROW_HEIGHT};
    Image* bg = UiFactory::CreateSliced("Bg", rt, UiArt::ROUNDED_SMALL, Color::white(), {width, ROW_HEIGHT - 12});
    bg->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors now span the parent's width, so the size is a difference to it: the band is the
    // parent's width less a margin on both sides. The height stays fixed at 150 - 12 = 138, which
    // leaves a gap between neighbouring rows.
    bg->rectTransform()->sizeDelta = {-2 * UiStyle::MARGIN, ROW_HEIGHT - 12};
    bg->rectTransform()->SetAnchoredPosition({0, 0});
    // The row's pictures take no touches, so they do not get in the way of scrolling the list.
    bg->raycastTarget = false;
    row->m_bg = bg;
    const auto rounded = engine::Resources::LoadSprite(UiArt::ROUNDED_SMALL);
    // The backgrounds and rank icons repeat one sprite three times, so of these three lists only
    // the colours differ from entry to entry.
    row->m_bgSprites = {rounded, rounded, rounded};
    row->m_mineBgSprite = engine::Resources::LoadSprite(UiArt::PILL);
    row->m_rankColors = {Color::Hex(0xFFC83D), Color::Hex(0xB8C2D1), Color::Hex(0xD9895B)};
    row->m_rankIcons = {engine::Resources::LoadSprite(UiArt::CIRCLE), engine::Resources::LoadSprite(UiArt::CIRCLE),
                        engine::Resources::LoadSprite(UiArt::CIRCLE)};
    // The parts below hang on the band, not on the root, so their offsets count from the band's
    // edges, inside the margins.
    RectTransform* band = bg->rectTransform();

    Image* medal = UiFactory::CreateImage("RankIcon", band, UiArt::CIRCLE, MEDAL, {88, 88});
    medal->rectTransform()->Place({0, 0.5f}, {28, 0}, {88, 88});
    medal->raycastTarget = false;
    // A child of the medal, so hiding the medal hides the crown with it. BuildOwnRow relies on
    // this.
    Image* crown = UiFactory::CreateIcon("Crown", medal->rectTransform(), IconGlyph::Crown, 52, Color::white());
    crown->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {52, 52});
    crown->raycastTarget = false;
    row->m_rankIcon = medal;
    // Shares the left end of the band with the medal and is created after it, so the number would
    // lie on top when both are visible.
    row->m_textRank = Label("Rank", band, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY, {0, 0.5f}, {12, 0},
                            {120, 80}, TextAnchor::MiddleCenter);

    // Created without a picture, like the frame and the flag; the sprite depends on the player
    // shown in the row.
    Image* ava = UiFactory::CreateImage("Avatar", band, "", Color::white(), {LOOK, LOOK});
    ava->rectTransform()->Place({0, 0.5f}, {150, 0}, {LOOK - 16, LOOK - 16});
    ava->raycastTarget = false;
    row->m_ava = ava;
    // Created after the avatar and 16 units larger, so its border lies over the avatar's edge.
    Image* frame = UiFactory::CreateImage("Frame", band, "", Color::white(), {LOOK, LOOK});
    frame->rectTransform()->Place({0, 0.5f}, {142, 0}, {LOOK, LOOK});
    frame->raycastTarget = false;
    row->m_frame = frame;
    Image* flag = UiFactory::CreateImage("Flag", band, "", Color::white(), {60, 40});
    flag->rectTransform()->Place({0, 0.5f}, {280, 0}, {60, 40});
    flag->raycastTarget = false;
    row->m_flag = flag;
    row->m_textName = Label("Name", band, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0, 0.5f}, {356, 0}, {380, 80},
                            TextAnchor::MiddleLeft);
    Image* vip = UiFactory::CreateIcon("VIP", band, IconGlyph::Crown, 48, UiStyle::GOLD);
    // The crown, the score icon and the score are anchored to the right edge, so they keep their
    // distance from it when the band's width changes.
    vip->rectTransform()->Place({1, 0.5f}, {-230, 0}, {48, 48});
    vip->raycastTarget = false;
    // The game object is stored, not the image, so the mark can be switched on and off as a whole.
    row->m_objVIP = vip->gameObject();
    // Not stored in the row: the glyph is the same for the whole board and does not change after
    // building.
    Image* star = UiFactory::CreateIcon("Star", band, scoreGlyph, 48, UiStyle::GOLD);
    star->rectTransform()->Place({1, 0.5f}, {-170, 0}, {48, 48});
    star->raycastTarget = false;
    row->m_textScore = Label("Score", band, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {1, 0.5f}, {-24, 0},
                             {140, 80}, TextAnchor::MiddleRight);
}

void BuildRow(GameObject* root) {
    auto* row = root->AddComponent<UIPopUpLeaderboardUser>();
    FillRow(root, row, UiStyle::POPUP_WIDTH);
}

// The battle ranking's rows count battle points, not stars.
void BuildBattleRow(GameObject* root) {
    auto* row = root->AddComponent<UIPopUpLeaderboardUser>();
    FillRow(root, row, UiStyle::POPUP_WIDTH, IconGlyph::Swords);
}

// Builds a region tab and returns the view that ties its parts together: the button, its caption
// and the gold bar that marks the active tab. `x` is the tab's offset from the middle of the
// parent.
UIButtonView* TabButton(const char* name, RectTransform* parent, const std::string& caption, float x, float width) {
    engine::ui::Button* button =
        UiFactory::CreateButton(name, parent, caption, engine::ui::ButtonStyle::Secondary, {width, UiStyle::BUTTON_SMALL});
    button->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, {width, UiStyle::BUTTON_SMALL});
    auto* view = button->gameObject()->AddComponent<UIButtonView>();
    view->m_btn = button;
    auto* text = button->gameObject()->AddComponent<UITextView>();
    // The caption text was made inside CreateButton, so it has to be looked up among the children;
    // `true` includes inactive ones.
    text->m_txt = button->gameObject()->GetComponentInChildren<Text>(true);
    view->m_txtView = text;
    RectTransform* marker = UiFactory::CreateRect("Active", button->rectTransform());
    // The bar is 80 units narrower than the tab, 40 on either side, and sits close to its lower
    // edge.
    marker->Place({0.5f, 0}, {0, 6}, {width - 80, 8});
    Image* bar = marker->gameObject()->AddComponent<Image>();
    bar->color = UiStyle::GOLD;
    bar->raycastTarget = false;
    // The bar starts visible on both tabs; this reference is what allows it to be hidden on the
    // one not chosen.
    view->m_objStatusActive = marker->gameObject();
    return view;
}

// Builds a full-size message with an icon above its text. It starts hidden, and the returned
// object is what the popup switches on.
GameObject* Notice(const char* name, RectTransform* parent, IconGlyph glyph, const std::string& text) {
    RectTransform* box = UiFactory::CreateRect(name, parent);
    box->Stretch();
    Image* icon = UiFactory::CreateIcon("Icon", box, glyph, UiStyle::ICON_LARGE, UiStyle::GOLD);
    icon->rectTransform()->Place({0.5f, 0.5f}, {0, 120}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    Label("Text", box, text, UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f}, {0, -40}, {860, 200},
          TextAnchor::MiddleCenter);
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

// The scrolling list of rows over `content`.
engine::ui::RecyclingListView* BuildList(RectTransform* content) {
    // The list component sits on the scroll view's own object, so the reference returned here
    // leads to both.
    return UiFactory::CreateScrollView("Scroller", content)->gameObject()->AddComponent<engine::ui::RecyclingListView>();
}

// The player's own row, pinned above the bottom of the board.
UIPopUpLeaderboardUser* BuildOwnRow(RectTransform* parent, IconGlyph scoreGlyph) {
    RectTransform* mineHolder = UiFactory::CreateRect("SlotMine", parent);
    mineHolder->SetAnchors({0, 0}, {1, 0});
    // With the pivot on the lower edge, the vertical position set below is the distance from the
    // parent's bottom to the row's bottom.
    mineHolder->pivot = {0.5f, 0};
    auto* mine = mineHolder->gameObject()->AddComponent<UIPopUpLeaderboardUser>();
    FillRow(mineHolder->gameObject(), mine, UiStyle::POPUP_WIDTH, scoreGlyph);
    // Must follow FillRow, which sets a fixed width. Under anchors that span the parent that width
    // would be added to the parent's own, so it goes back to 0.
    mineHolder->sizeDelta = {0, ROW_HEIGHT};
    // The row covers 260 to 410 above the bottom, just inside the 420 that both boards keep free
    // under their list.
    mineHolder->SetAnchoredPosition({0, 260});
    // A light blue tint sets the player's own row apart from the white rows of the list.
    if (Image* bg = mine->m_bg.Get()) bg->color = Color::Hex(0xDCE8FF);
    // The pinned row starts with its medal hidden, so an empty rank text does not sit on a medal.
    if (Image* icon = mine->m_rankIcon.Get()) icon->gameObject()->SetActive(false);
    // The player's own row appears with the board's rows; a board that is
    // locked or coming soon has none to show.
    mineHolder->gameObject()->SetActive(false);
    return mine;
}

// Starts hidden, like the notices; the popup gets the object and switches it on while it waits.
GameObject* BuildLoading(RectTransform* parent) {
    RectTransform* loading = UiFactory::CreateRect("Loading", parent);
    loading->Place({0.5f, 0.5f}, {0, 0}, {600, 100});
    Label("Text", loading, "Loading...", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f}, {0, 0}, {600, 100},
          TextAnchor::MiddleCenter);
    loading->gameObject()->SetActive(false);
    return loading->gameObject();
}

// Builds the region leaderboard: background, title, the two region tabs, the list, the pinned own
// row and the messages, in drawing order from back to front.
void BuildBoard(GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    // The page covers the home page under it.
    Image* back = UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white());
    back->rectTransform()->Stretch();
    auto* popup = root->AddComponent<UIPopUpLeaderboard>();
    popup->size = ROW_HEIGHT;
    popup->m_refreshRate = 3600;
    // Only the path is stored, so the row template must be registered under the same path before
    // the list asks for a row.
    popup->m_cellViewPrefab = UIPopUpLeaderboardUser::TEMPLATE_PATH;
    popup->m_colorTextActive = UiStyle::TEXT_ON_PANEL;
    popup->m_colorTextOff = UiStyle::TEXT_ON_PANEL_SECONDARY;

    Label("Title", rt, "Leaderboard", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -260}, {900, 100},
          TextAnchor::MiddleCenter);

    RectTransform* tabs = UiFactory::CreateRect("RegionTab", rt);
    tabs->Place({0.5f, 1}, {0, -380}, {UiStyle::POPUP_WIDTH, UiStyle::BUTTON_SMALL});
    // Two tabs and the gap between them fill the width inside the margins. The offsets are half of
    // tab plus gap: for a tab of 400 and a gap of 20 they are -210 and 210, so the inner edges lie
    // at -10 and 10.
    const float half = (UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN - UiStyle::GAP_RELATED) / 2;
    popup->btnTabGlobal = TabButton("TabGlobal", tabs, "Global", -(half + UiStyle::GAP_RELATED) / 2, half);
    popup->btnTabLocal = TabButton("TabLocal", tabs, "Local", (half + UiStyle::GAP_RELATED) / 2, half);
    popup->m_objRegionTab = tabs->gameObject();

    RectTransform* content = UiFactory::CreateRect("Content", rt);
    // Leaves room for the title and tabs above the list and for the pinned own row below it.
    content->Stretch(0, 0, 460, 420);
    popup->m_content = content->gameObject();
    popup->m_scrollView = BuildList(content);
    popup->m_slotMine = BuildOwnRow(rt, IconGlyph::Star);
    popup->m_loading = BuildLoading(rt);

    // The notices are created last and fill the whole page, so once shown they lie over the list
    // and the own row.
    popup->m_objLocked = Notice("Locked", rt, IconGlyph::Lock, "Collect 5 stars to join the leaderboard!");
    popup->m_objCommingSoon = Notice("ComingSoon", rt, IconGlyph::Trophy, "Leaderboards are coming soon!");
}


// One tab of the battle ranking: a white pill over a pink mark; the chosen
// tab's pill turns clear, so the mark shows through.
void BattleTab(UI_PopUp_BattleRanking* popup, RectTransform* parent, BattleMode mode, float x) {
    const Vector2 box{346, 104};
    // The mode's numeric value is the slot in the three tab arrays, so those arrays need a place
    // for each mode passed in.
    const auto index = static_cast<std::size_t>(mode);
    Image* mark = UiFactory::CreateSliced("TabMark", parent, UiArt::PILL, UiStyle::PRIMARY, box);
    mark->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, box);
    mark->raycastTarget = false;
    Image* face = UiFactory::CreateSliced(std::string("Tab") + std::string(BattleModeName(mode)), parent, UiArt::PILL,
                                          Color::white(), box);
    // Same place and size as the mark, and created after it, so an opaque pill covers the mark
    // completely.
    face->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, box);
    auto* button = face->gameObject()->AddComponent<engine::ui::Button>();
    // The pill's colour shows which tab is chosen, so the button must not tint it on its own when
    // pressed.
    button->tintTransition = false;
    Text* label = Label("Label", face->rectTransform(), std::string(BattleModeName(mode)), UiStyle::CAPTION,
                        UiStyle::TEXT_ON_PANEL_SECONDARY, {0.5f, 0.5f}, {0, 0}, {box.x - 32, box.y},
                        TextAnchor::MiddleCenter);
    // The text lies over the pill; without this it would catch the tap in place of the button's
    // own image.
    label->raycastTarget = false;
    // Button, mark and label of one tab share an index, so the popup can restyle a tab knowing
    // just its mode.
    popup->m_tabs[index] = button;
    popup->m_tabMarks[index] = mark->rectTransform();
    popup->m_txtTabs[index] = label;
}

// Builds the battle ranking in the same way as BuildBoard, but with a close button, a badge for
// the current mode and three mode tabs in place of the region tabs.
void BuildBattleRanking(GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    Image* back = UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white());
    back->rectTransform()->Stretch();
    auto* popup = root->AddComponent<UI_PopUp_BattleRanking>();
    popup->size = ROW_HEIGHT;
    popup->m_refreshRate = 3600;
    // Must be the path that RegisterAll pairs with BuildBattleRow; the star row's path would bring
    // back the star icon.
    popup->m_cellViewPrefab = BATTLE_ROW_PATH;
    popup->m_colorOn = Color::white();
    popup->m_colorOff = UiStyle::TEXT_ON_PANEL_SECONDARY;
    // The candidates for the badge icon, loaded up front so that a change of mode needs no
    // loading.
    popup->m_sprBattleModes = {engine::Resources::LoadSprite(UiArt::IconPath(IconGlyph::Star)),
                               engine::Resources::LoadSprite(UiArt::IconPath(IconGlyph::Trophy)),
                               engine::Resources::LoadSprite(UiArt::IconPath(IconGlyph::Crown))};

    Label("Title", rt, "Battle Ranking", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -190},
          {760, 100}, TextAnchor::MiddleCenter);
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", rt, IconGlyph::Close, 96,
                                                            Color::Hex(0xFFFFFF, 0.12f), UiStyle::TEXT_ON_DARK);
    close->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN - 48, -190}, {96, 96});
    popup->m_btnClosePopUp = close;
    Image* badge = UiFactory::CreateImage("ModeBadge", rt, UiArt::CIRCLE, UiStyle::PRIMARY, {150, 150});
    badge->rectTransform()->Place({0.5f, 1}, {0, -330}, {150, 150});
    badge->raycastTarget = false;
    // Starts without a sprite, because the mode is not known while the template is built.
    Image* icon = UiFactory::CreateImage("IconBattleMode", badge->rectTransform(), "", Color::white());
    icon->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {96, 96});
    icon->raycastTarget = false;
    popup->m_iconBattleMode = icon;

    RectTransform* tabs = UiFactory::CreateRect("Tabs", rt);
    tabs->Place({0.5f, 1}, {0, -480}, {1080, 104});
    // The distance between tab centres, which leaves half of GAP_RELATED between neighbours. The
    // three tabs together take 3 * 346 + GAP_RELATED, so the gap must stay within 42 to fit the
    // 1080 of the parent.
    const float step = 346 + UiStyle::GAP_RELATED / 2;
    BattleTab(popup, tabs, BattleMode::Amateur, -step);
    BattleTab(popup, tabs, BattleMode::Professional, 0);
    BattleTab(popup, tabs, BattleMode::SuperStar, step);

    RectTransform* content = UiFactory::CreateRect("Content", rt);
    // More space on top than in BuildBoard, 616 against 460, because the mode badge stands between
    // the title and the tabs.
    content->Stretch(0, 0, 616, 420);
    popup->m_content = content->gameObject();
    popup->m_scrollView = BuildList(content);
    popup->m_slotMine = BuildOwnRow(rt, IconGlyph::Swords);
    popup->m_loading = BuildLoading(rt);
}

}  // namespace

// Each path is checked first, so a repeated call changes nothing and a template already registered
// under one of these paths is kept. A new row or board needs its own pair of lines here, with the
// path its users look up.
void LeaderboardTemplates::RegisterAll() {
    if (!engine::Templates::Has(UIPopUpLeaderboardUser::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpLeaderboardUser::TEMPLATE_PATH, BuildRow, MakeUiRoot);
    if (!engine::Templates::Has(UIPopUpLeaderboard::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpLeaderboard::TEMPLATE_PATH, BuildBoard, MakeUiRoot);
    if (!engine::Templates::Has(BATTLE_ROW_PATH)) engine::Templates::Register(BATTLE_ROW_PATH, BuildBattleRow, MakeUiRoot);
    if (!engine::Templates::Has(UI_PopUp_BattleRanking::TEMPLATE_PATH))
        engine::Templates::Register(UI_PopUp_BattleRanking::TEMPLATE_PATH, BuildBattleRanking, MakeUiRoot);
}

}  // namespace Quofen::Tessiro::UI
