/*
 * Builds the profile screen, its name editor and the two kinds of grid cell in code, and registers
 * each builder under a template path. RegisterAll is the entry point; a builder runs later on a
 * root made by MakeUiRoot, adds the popup or cell component, creates the widgets and stores them
 * in that component's fields. The profile popup gets only the template paths of the cells and the
 * editor, so the grids start out empty. What the widgets show and when the hidden ones appear is
 * left to the components.
 */
#include "home/profile/ProfileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/art/HomeArt.h"
#include "home/profile/UIPopUpProfile.h"
#include "home/profile/UIPopUpProfileEditName.h"
#include "home/profile/UIPopUpProfileItem.h"

namespace Quofen::Tessiro::UI {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::ButtonStyle;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Five columns with four gaps need 5 * 164 + 4 * 20 = 900 units, so a change to any of these three
// must still fit the width left inside the board.
constexpr float CELL = 164;
constexpr float CELL_GAP = 20;
constexpr int COLUMNS = 5;
constexpr float PREVIEW = 260;
// A frame is drawn around an avatar that fills 80 % of it.
constexpr float FRAME_OVER_AVATAR = 1.25f;
// Insets of the boards from the top and bottom of the screen, which leave room for the header and
// tabs above and the action button below.
constexpr float BOARD_TOP = 870;
constexpr float BOARD_BOTTOM = 290;
constexpr float ACTION_Y = 130;
constexpr float ACTION_WIDTH = 560;
const Color CELL_TILE = Color::Hex(0x22223B, 0.06f);

// The builders fetch a RectTransform from their root and use it unchecked, so the root has to be
// created with one.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// Alignment comes before style here but after it in GameplayUi::Label, so the two are swapped on
// the way through.
Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
            Vector2 anchor, Vector2 at, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter,
            FontStyle style = FontStyle::Bold) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, align);
}

// Starts without a sprite, which the owning component supplies. White leaves the sprite's colours
// as they are, and with raycastTarget off a tap passes through to the button behind.
Image* Picture(const char* name, RectTransform* parent, float size) {
    Image* image = UiFactory::CreateImage(name, parent, "", Color::white(), {size, size});
    image->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    image->raycastTarget = false;
    return image;
}

// ---------------------------------------------------------------- cells

void BuildCell(GameObject* root, bool frame) {
    auto* rt = root->GetComponent<RectTransform>();
    rt->sizeDelta = {CELL, CELL};
    // The tile is the cell's tap surface and the button's target graphic; the pictures and marks
    // laid over it below turn raycastTarget off so that they don't take its taps.
    Image* tile = UiFactory::CreateSliced("Tile", rt, UiArt::ROUNDED_SMALL, CELL_TILE, {CELL, CELL});
    tile->rectTransform()->Stretch();
    auto* cell = root->AddComponent<UIPopUpProfileItem>();
    auto* button = root->AddComponent<engine::ui::Button>();
    button->targetGraphic = tile;
    // The raw pointer stays good for as long as the button can fire, since both components sit on
    // the same object.
    button->onClick.AddListener(cell, [cell] { cell->OnButtonSelectItem(); });

    Image* selected = UiFactory::CreateSliced("Selected", rt, UiArt::ROUNDED_SMALL, UiStyle::PRIMARY, {CELL, CELL});
    selected->rectTransform()->Stretch();
    // Only the border is drawn, so the item inside stays visible while selected.
    selected->fillCenter = false;
    selected->raycastTarget = false;
    // A second, inner outline makes the mark thick enough to read.
    Image* inner = UiFactory::CreateSliced("Inner", selected->rectTransform(), UiArt::ROUNDED_SMALL, UiStyle::PRIMARY,
                                           {CELL - 6, CELL - 6});
    // Three units on each side match the size of CELL - 6 given above.
    inner->rectTransform()->Stretch(3, 3, 3, 3);
    inner->fillCenter = false;
    inner->raycastTarget = false;
    cell->m_objSelected = selected->gameObject();

    if (frame) {
        // The frame around a plain stand-in for the avatar.
        Image* hole = UiFactory::CreateImage("Avatar", rt, UiArt::CIRCLE, UiStyle::BACKGROUND_BOTTOM, {104, 104});
        hole->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {104, 104});
        hole->raycastTarget = false;
        // Keeps the proportion of the large preview: 104 * 1.25 = 130, so a frame cell's picture
        // comes out nearly as large as the 132 of an avatar cell.
        cell->m_imgItem = Picture("Item", rt, 104 * FRAME_OVER_AVATAR);
    } else {
        cell->m_imgItem = Picture("Item", rt, 132);
    }

    Image* badge = UiFactory::CreateImage("InUse", rt, UiArt::CIRCLE, UiStyle::SECONDARY, {48, 48});
    // Hangs from the top right corner, 6 units in on both axes.
    badge->rectTransform()->Place({1, 1}, {-6, -6}, {48, 48});
    badge->raycastTarget = false;
    Image* check = UiFactory::CreateIcon("Check", badge->rectTransform(), IconGlyph::Check, 32, Color::white());
    check->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {32, 32});
    check->raycastTarget = false;
    cell->m_objInUse = badge->gameObject();
}

// ---------------------------------------------------------------- popup

engine::ui::Button* TabButton(const char* name, RectTransform* parent, const std::string& caption, float x,
                              float width, engine::Ref<GameObject>& mark) {
    // x is the tab's centre measured from the middle of the row, as both anchors are at one half.
    auto* button = UiFactory::CreateButton(name, parent, caption, ButtonStyle::Dark, {width, UiStyle::BUTTON_SMALL});
    button->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, {width, UiStyle::BUTTON_SMALL});
    RectTransform* marker = UiFactory::CreateRect("Selected", button->rectTransform());
    marker->Place({0.5f, 0}, {0, 14}, {width - 160, 8});
    Image* bar = marker->gameObject()->AddComponent<Image>();
    bar->color = UiStyle::GOLD;
    bar->raycastTarget = false;
    // The caller gets the gold bar's object, not the button, so m_btnChangeTab in the popup holds
    // the marks that show which tab is chosen. Toggling an entry leaves the tab itself visible and
    // clickable.
    mark = marker->gameObject();
    return button;
}

// A board: a panel holding a scrolling grid of cells.
RectTransform* Board(const char* name, RectTransform* parent, engine::Ref<GameObject>& board,
                     engine::Ref<engine::Transform>& list) {
    RectTransform* panel = UiFactory::CreatePanel(name, parent, {0, 0});
    // The panel is created with no size; the anchors tie it to the whole parent, and the insets
    // below then give it its real extent.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->pivot = {0.5f, 0.5f};
    panel->Stretch(UiStyle::MARGIN, UiStyle::MARGIN, BOARD_TOP, BOARD_BOTTOM);
    board = panel->gameObject();
    auto* scroll = UiFactory::CreateScrollView("View", panel);
    scroll->gameObject()->transformAs<RectTransform>()->Stretch(0, 0, 20, 20);
    RectTransform* content = scroll->content.Get();
    auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {CELL, CELL};
    grid->spacing = {CELL_GAP, CELL_GAP};
    grid->constraint = engine::ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = COLUMNS;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The content grows with its rows, which gives the scroll view something to scroll. Twelve
    // cells make three rows, 3 * 164 + 2 * 20 = 532 units before any padding.
    auto* fitter = content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->verticalFit = engine::ui::FitMode::PreferredSize;
    scroll->content = content;
    // Cells have to be parented to this transform, not to the board, for the grid to place them.
    list = content->transform();
    return panel;
}

// The action buttons all take the same place at the bottom and start inactive, so the popup should
// have just one of them active at a time. The glyph is optional and is read before the function
// returns, so a pointer to a caller's local is enough. The icon output is written only when there
// is a glyph.
engine::ui::Button* ActionButton(const char* name, RectTransform* parent, const std::string& caption,
                                 ButtonStyle style, IconGlyph* glyph, Image** icon = nullptr) {
    auto* button = UiFactory::CreateButton(name, parent, caption, style, {ACTION_WIDTH, UiStyle::BUTTON_LARGE});
    button->rectTransform()->Place({0.5f, 0}, {0, ACTION_Y}, {ACTION_WIDTH, UiStyle::BUTTON_LARGE});
    if (glyph) {
        Image* image = UiFactory::CreateIcon("Icon", button->rectTransform(), *glyph, UiStyle::ICON_SMALL,
                                             UiFactory::StyleLabelColor(style));
        image->rectTransform()->Place({0, 0.5f}, {56, 0}, {UiStyle::ICON_SMALL, UiStyle::ICON_SMALL});
        image->raycastTarget = false;
        if (icon) *icon = image;
        // The caption moves right to make room for the icon at the left edge.
        if (Text* label = button->GetComponentInChildren<Text>(true))
            label->rectTransform()->SetAnchoredPosition({32, 0});
    }
    button->gameObject()->SetActive(false);
    return button;
}

void BuildProfile(GameObject* root) {
    // Comes before the LoadSprite call below, which asks for one of HomeArt's own sprites.
    HomeArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Stretch();
    Image* back = UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white());
    back->rectTransform()->Stretch();
    auto* popup = root->AddComponent<UIPopUpProfile>();
    // The editor and the cells are named by path only, so their templates must be registered by
    // the time the popup asks for them; RegisterAll adds all four together.
    popup->m_preEditName = UIPopUpTemplate::FromPath(UIPopUpProfileEditName::TEMPLATE_PATH);
    popup->m_preAvatar = ProfileTemplates::AVATAR_CELL;
    popup->m_preFrame = ProfileTemplates::FRAME_CELL;
    popup->m_iconXMasEvent = engine::Resources::LoadSprite(HomeArt::XMAS_TREE);

    auto* close = UiFactory::CreateIconButton("ButtonClose", rt, IconGlyph::Back, UiStyle::BUTTON_SMALL,
                                              Color::Hex(0xFFFFFF, 0.16f), Color::white());
    close->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -UiStyle::SAFE_TOP - 24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    // No listener is added here, unlike the other buttons; the popup receives the button through
    // this field.
    popup->m_btnClosePopUp = close;
    Label("Title", rt, "Profile", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -UiStyle::SAFE_TOP - 24},
          {600, UiStyle::BUTTON_SMALL});

    // The look in use (or previewed), large.
    RectTransform* preview = UiFactory::CreateRect("Preview", rt);
    // The box has the size of the frame, 260 * 1.25 = 325, and both pictures are centred in it, so
    // the avatar of 260 fills the middle 80 %.
    preview->Place({0.5f, 1}, {0, -230}, {PREVIEW * FRAME_OVER_AVATAR, PREVIEW * FRAME_OVER_AVATAR});
    popup->m_imgAvatar = Picture("Avatar", preview, PREVIEW);
    popup->m_imgFrame = Picture("Frame", preview, PREVIEW * FRAME_OVER_AVATAR);
    Image* vip = UiFactory::CreateIcon("VIP", preview, IconGlyph::Crown, UiStyle::ICON_SMALL, UiStyle::GOLD);
    vip->rectTransform()->Place({1, 1}, {0, 0}, {UiStyle::ICON_SMALL, UiStyle::ICON_SMALL});
    vip->raycastTarget = false;
    popup->m_objVIP = vip->gameObject();

    // Empty until the popup writes the player's name, just as the star count below starts at 0.
    popup->m_txtDisplayName = Label("DisplayName", rt, "", UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_DARK, {0.5f, 1},
                                    {0, -572}, {620, 80});
    auto* edit = UiFactory::CreateButton("ButtonEditName", rt, "Edit", ButtonStyle::Light, {160, UiStyle::BUTTON_SMALL});
    // The name box is 620 wide and centred, so it ends at x = 310; this button spans 330 to 490,
    // which leaves a gap of 20. A wider name box would run under it.
    edit->rectTransform()->Place({0.5f, 1}, {410, -564}, {160, UiStyle::BUTTON_SMALL});
    edit->onClick.AddListener(popup, [popup] { popup->OnButtonEditName(); });
    RectTransform* stars = UiFactory::CreateRect("Stars", rt);
    stars->Place({0.5f, 1}, {0, -660}, {300, 64});
    Image* star = UiFactory::CreateIcon("Star", stars, IconGlyph::Star, 56, UiStyle::GOLD);
    star->rectTransform()->Place({0, 0.5f}, {40, 0}, {56, 56});
    star->raycastTarget = false;
    popup->m_txtStar = Label("Value", stars, "0", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0, 0.5f}, {112, 0}, {180, 64},
                             TextAnchor::MiddleLeft);

    RectTransform* tabs = UiFactory::CreateRect("Tabs", rt);
    tabs->Place({0.5f, 1}, {0, -756}, {UiStyle::POPUP_WIDTH, UiStyle::BUTTON_SMALL});
    // Two tabs and the gap between them fill the row exactly. If the row were 900 wide and the gap
    // 20, each tab would be 440 wide with its centre at -230 or 230, covering -450 to -10 and 10
    // to 450.
    const float half = (UiStyle::POPUP_WIDTH - UiStyle::GAP_RELATED) / 2;
    auto* avatarTab = TabButton("TabAvatar", tabs, "Avatars", -(half + UiStyle::GAP_RELATED) / 2, half,
                                popup->m_btnChangeTab[0]);
    // The index passed on click matches the slot of m_btnChangeTab filled above: 0 for avatars, 1
    // for frames.
    avatarTab->onClick.AddListener(popup, [popup] { popup->OnButtonChangeTab(0); });
    auto* frameTab = TabButton("TabFrame", tabs, "Frames", (half + UiStyle::GAP_RELATED) / 2, half,
                               popup->m_btnChangeTab[1]);
    frameTab->onClick.AddListener(popup, [popup] { popup->OnButtonChangeTab(1); });

    // Both boards cover the same rectangle and both are left active here, so the popup has to hide
    // one of them.
    Board("BoardAvatar", rt, popup->m_boardAvatar, popup->m_transAvatarList);
    Board("BoardFrame", rt, popup->m_boardFrame, popup->m_transFrameList);

    IconGlyph video = IconGlyph::Video, lock = IconGlyph::Gift;
    popup->m_btnUse = ActionButton("ButtonUse", rt, "USE", ButtonStyle::Primary, nullptr);
    popup->m_btnInUse = ActionButton("ButtonInUse", rt, "IN USE", ButtonStyle::Light, nullptr);
    // This button only states that the item is in use, so it takes no clicks.
    if (auto* inUse = popup->m_btnInUse.Get()) inUse->interactable = false;
    popup->m_btnUnlockAds = ActionButton("ButtonUnlockAds", rt, "UNLOCK", ButtonStyle::Secondary, &video);
    // Starts as null because ActionButton leaves it alone when no glyph is given.
    Image* eventIcon = nullptr;
    popup->m_btnUnlockEvent = ActionButton("ButtonUnlockEvent", rt, "EVENT", ButtonStyle::Gold, &lock, &eventIcon);
    // Replaces the label colour that ActionButton gave the icon; white lets a sprite set on it
    // later keep its own colours.
    if (eventIcon) eventIcon->color = Color::white();
    popup->m_iconEvent = eventIcon;

    // The hint bubble over the buttons.
    RectTransform* bubble = UiFactory::CreateRect("UnlockGuide", rt);
    // The offset adds the button's height and a gap to ACTION_Y, so the bubble clears whichever
    // action button is showing and moves with them if ACTION_Y changes.
    bubble->Place({0.5f, 0}, {0, ACTION_Y + UiStyle::BUTTON_LARGE + UiStyle::GAP_RELATED}, {760, 96});
    Image* bubbleBg = UiFactory::CreateSliced("Bg", bubble, UiArt::PILL, UiStyle::NAV_BAR, {760, 96});
    bubbleBg->rectTransform()->Stretch();
    bubbleBg->raycastTarget = false;
    // The popup is given the text alone. The bubble is the text's parent and is switched off
    // below, so showing a hint means activating that parent as well as setting the text.
    popup->m_txtUnlockGuide = Label("Text", bubble, "", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f}, {0, 0},
                                    {760 - 2 * UiStyle::TEXT_INSET, 96});
    bubble->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- edit name

void BuildEditName(GameObject* root) {
    constexpr float HEIGHT = 620;
    auto* rt = root->GetComponent<RectTransform>();
    rt->Stretch();
    auto* popup = root->AddComponent<UIPopUpProfileEditName>();
    // Over the profile, which covers the layer's own veil.
    UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {UiStyle::POPUP_WIDTH, HEIGHT});
    panel->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, HEIGHT});
    Label("Title", panel, "Your name", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -90},
          {UiStyle::POPUP_WIDTH - 240, 90});

    const float fieldWidth = UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN;
    Image* field = UiFactory::CreateSliced("InputName", panel, UiArt::PILL, CELL_TILE, {fieldWidth, 120});
    // Measured from the panel's middle, the field covers -40 to 80 and the rule under it -105 to
    // -55, so 15 units separate them. Moving one means moving the other.
    field->rectTransform()->Place({0.5f, 0.5f}, {0, 20}, {fieldWidth, 120});
    Text* typed = UiFactory::CreateText("Text", field->rectTransform(), "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL,
                                        FontStyle::Bold, TextAnchor::MiddleCenter);
    // The typed text and the hint fill the same inset area, so the hint stands just where the name
    // will appear.
    typed->rectTransform()->Stretch(UiStyle::MARGIN, UiStyle::MARGIN, 0, 0);
    Text* hint = UiFactory::CreateText("Placeholder", field->rectTransform(), "Enter your name", UiStyle::BODY,
                                       UiStyle::TEXT_ON_PANEL_SECONDARY, FontStyle::Normal, TextAnchor::MiddleCenter);
    hint->rectTransform()->Stretch(UiStyle::MARGIN, UiStyle::MARGIN, 0, 0);
    // The input sits on the background image's object, so the whole pill belongs to the field and
    // not just the text.
    auto* input = field->gameObject()->AddComponent<engine::ui::InputField>();
    input->textComponent = typed;
    input->placeholder = hint;
    popup->m_displayNameInputField = input;
    Label("Rule", panel, "Letters and digits, up to 16", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY,
          {0.5f, 0.5f}, {0, -80}, {fieldWidth, 50}, TextAnchor::MiddleCenter, FontStyle::Normal);

    auto* save = UiFactory::CreateButton("ButtonSave", panel, "SAVE", ButtonStyle::Primary, {480, UiStyle::BUTTON_LARGE});
    save->rectTransform()->Place({0.5f, 0}, {0, 64}, {480, UiStyle::BUTTON_LARGE});
    save->onClick.AddListener(popup, [popup] { popup->OnButtonSave(); });

    auto* close = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Close, UiStyle::BUTTON_SMALL,
                                              UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    // As in the profile popup, the close button is handed over without a listener.
    popup->m_btnClosePopUp = close;
}

}  // namespace

// Can be called more than once: a path that already has a template is skipped, so the first
// registration stays. MakeUiRoot goes with each builder to supply the root it relies on.
void ProfileTemplates::RegisterAll() {
    auto add = [](const char* path, engine::Templates::Builder builder) {
        if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(builder), MakeUiRoot);
    };
    // BuildCell needs a flag beyond the root, so lambdas fix it for the two kinds of cell; the
    // popup builders already have the right signature.
    add(AVATAR_CELL, [](GameObject* root) { BuildCell(root, false); });
    add(FRAME_CELL, [](GameObject* root) { BuildCell(root, true); });
    add(UIPopUpProfile::TEMPLATE_PATH, BuildProfile);
    add(UIPopUpProfileEditName::TEMPLATE_PATH, BuildEditName);
}

}  // namespace Quofen::Tessiro::UI
