/*
 * Builds the HUD and the tutorial and continue popups out of UI factory calls, and hands the
 * pieces that change during play to their controllers by setting fields. BuildHud works at once on
 * a given canvas, while the popups are registered as templates whose builders fill a root made by
 * MakeUiRoot. Pieces that wait for an event, such as the praise words and the fireworks, are built
 * complete and then set inactive. Offsets are measured from the anchor with y pointing up, so a
 * negative y under a top anchor goes down the screen.
 */
#include "gameplay/ui/MainGameViews.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/core/ScoreToImage.h"
#include "framework/ui/ScoreDigitUIImage.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/UIButtonThemesInGame.h"
#include "gameplay/ui/GameplayUi.h"
#include "gameplay/ui/CandyArt.h"
#include "gameplay/play/UICandyCollection.h"
#include "gameplay/ui/ScoreDigitSprites.h"
#include "gameplay/ui/UIPopUpContinue.h"
#include "gameplay/ui/UIPopupMaingameTutorial.h"
#include "gameplay/ui/UIQualityPop.h"

#include <string>
#include <vector>

namespace Quofen::Brevani {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Gives a popup template a root that already carries a RectTransform; BuildTutorial and
// BuildContinue cast the root's transform to that type and use it straight away.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// Fixes bold, centred text for the labels here, so that a caller can pass the outline flag right
// after the box.
Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
            Vector2 anchor, Vector2 at, Vector2 box, bool outline = false) {
    return GameplayUi::Label(name, parent, text, size, color, anchor, at, box, FontStyle::Bold, TextAnchor::MiddleCenter,
                             outline);
}

// Fills the tutorial popup with a hand, made of halo, ring and finger, and two tip panels at the
// same spot. Nothing here hides either panel, so which tip shows is left to the popup component
// that receives them.
void BuildTutorial(GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    auto* popup = root->AddComponent<UIPopupMaingameTutorial>();
    // The hand: a pointing glyph on a soft halo, its tip on the target.
    RectTransform* hand = UiFactory::CreateRect("Hand", rt);
    hand->Place({0.5f, 0.5f}, {0, 0}, {160, 160});
    Image* halo = UiFactory::CreateImage("Halo", hand, engine::ui::UiArt::SOFT_CIRCLE, Color::Hex(0xFFC83D, 0.7f), {220, 220});
    halo->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {220, 220});
    halo->raycastTarget = false;
    Image* ring = UiFactory::CreateImage("Ring", hand, engine::ui::UiArt::RING, Color::Hex(0xFFFFFF), {120, 120});
    ring->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    Image* finger = UiFactory::CreateIcon("Finger", hand, IconGlyph::Play, 110, UiStyle::PRIMARY);
    finger->rectTransform()->Place({0.5f, 0.5f}, {0, -110}, {110, 110});
    // The play triangle points right, so a quarter turn makes it point up from its place below the
    // centre towards the target.
    finger->rectTransform()->localRotation = 90;
    finger->raycastTarget = false;
    popup->handObj = hand->gameObject();
    const char* tips[2] = {"Tap the pink tile to start", "Tap the next tile to keep going"};
    for (int i = 0; i < 2; ++i) {
        RectTransform* panel = UiFactory::CreatePanel(i == 0 ? "Tip0" : "Tip1", rt, {820, 160});
        panel->Place({0.5f, 0.5f}, {0, 260}, {820, 160});
        Text* text = Label("Text", panel, tips[i], UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0.5f, 0.5f}, {0, 0},
                           {820 - 2 * UiStyle::TEXT_INSET, 120});
        (void)text;
        popup->txtTip[static_cast<std::size_t>(i)] = panel->gameObject();
    }
    // Has to run last, once the panels exist, so that it reaches their background images as well
    // as the hand's. The tips ask for a tap on a tile, and an image left as a raycast target could
    // take that tap.
    std::vector<Image*> images;
    root->GetComponentsInChildren<Image>(images, true);
    for (Image* image : images) image->raycastTarget = false;
}

// Fills the continue popup with an ad tile and a VIP pill, the pill built inactive. The outside
// catcher is made before the offers and the close button, so that these later siblings lie above
// it and get their own presses. Only the close button gets its listener here; the other buttons
// are passed to the popup as fields.
void BuildContinue(GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    auto* popup = root->AddComponent<UIPopUpContinue>();

    // A tap anywhere around the offer takes time off it.
    Image* outside = UiFactory::CreateImage("Outside", rt, "", Color::Hex(0x000000, 0.0f));
    outside->rectTransform()->Stretch();
    auto* outsideButton = outside->gameObject()->AddComponent<Button>();
    // The catcher is transparent and covers the whole popup, so it should give no sign of being
    // pressed: a tint could make it visible, and a smaller pressed scale would shrink the area
    // that takes taps.
    outsideButton->tintTransition = false;
    outsideButton->pressedScale = 1;
    popup->m_btnOutside = outsideButton;

    Label("Title", rt, "Continue?", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -320}, {900, 100}, true);

    // The ad offer, tile-shaped, put over the tile to play next.
    RectTransform* noteStyle = UiFactory::CreateRect("NoteStyle", rt);
    noteStyle->Stretch();
    popup->m_noteStyle = noteStyle->gameObject();
    Image* tile = UiFactory::CreateSliced("ButtonNoteAd", noteStyle, engine::ui::UiArt::ROUNDED_SMALL,
                                          UiStyle::SECONDARY, {260, 460});
    tile->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {260, 460});
    auto* adButton = tile->gameObject()->AddComponent<Button>();
    adButton->targetGraphic = tile;
    popup->m_btnNoteAd = adButton;
    Image* fill = UiFactory::CreateSliced("Fill", tile->rectTransform(), engine::ui::UiArt::ROUNDED_SMALL,
                                          UiStyle::SECONDARY_PRESSED, {260, 460});
    fill->rectTransform()->Stretch();
    // A vertical fill lets the popup cover a share of the tile with the darker colour through the
    // fill amount alone, without resizing the image.
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Vertical;
    fill->raycastTarget = false;
    popup->m_fillNote = fill;
    Image* video = UiFactory::CreateIcon("IconVideo", tile->rectTransform(), IconGlyph::Video, UiStyle::ICON_LARGE,
                                         UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    video->raycastTarget = false;
    Label("Label", tile->rectTransform(), "Revive", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f}, {0, -60},
          {220, 60});

    // The subscriber's offer: a gold pill that continues at once.
    RectTransform* vip = UiFactory::CreateRect("VIPContinue", rt);
    // The holder is 40 taller than the button. The button hangs from its top edge and the 20 high
    // bar stands on its bottom edge, which leaves a gap of 20 between them.
    vip->Place({0.5f, 0.5f}, {0, 0}, {560, UiStyle::BUTTON_LARGE + 40});
    popup->m_objVIPContinue = vip->gameObject();
    Button* vipButton = UiFactory::CreateButton("ButtonVIP", vip, "Continue", engine::ui::ButtonStyle::Gold,
                                                {560, UiStyle::BUTTON_LARGE});
    vipButton->rectTransform()->Place({0.5f, 1}, {0, 0}, {560, UiStyle::BUTTON_LARGE});
    popup->m_btnVIPContinue = vipButton;
    auto bar = UiFactory::CreateProgressBar("FillVIP", vip, {520, 20}, UiStyle::GOLD, UiStyle::TRACK);
    bar.root->Place({0.5f, 0}, {0, 0}, {520, 20});
    popup->m_fillVIP = bar.fill;
    vip->gameObject()->SetActive(false);

    // Empty and inactive: the popup's circle field gets an object to point at, but nothing is
    // drawn.
    RectTransform* circle = UiFactory::CreateRect("CircleStyle", rt);
    circle->gameObject()->SetActive(false);
    popup->m_objCircleStyle = circle->gameObject();

    Button* close = UiFactory::CreateIconButton("ButtonClose", rt, IconGlyph::Close, UiStyle::BUTTON_LARGE,
                                                UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({0.5f, 0}, {0, 260}, {UiStyle::BUTTON_LARGE, UiStyle::BUTTON_LARGE});
    // The captured popup pointer does not own the popup. The button sits under the popup's own
    // root, so the two go away together.
    close->onClick.AddListener([popup] { popup->OnButtonClose(); });

    // "No video" notice, faded in and out over the offer.
    RectTransform* notice = UiFactory::CreatePanel("NoticeNoAds", rt, {760, 140});
    notice->Place({0.5f, 0.5f}, {0, -420}, {760, 140});
    Label("Text", notice, "No video available right now", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL, {0.5f, 0.5f}, {0, 0},
          {700, 100});
    // The group fades the panel and its text as one. With alpha at 0 the notice is active but
    // unseen until the popup raises it.
    auto* group = notice->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    popup->m_canvasNotifiAds = group;
}

// The running score in digit images, centred where a label would sit; the
// label itself only when no font is there to make the digits from.
void BuildScore(engine::Transform* canvasRoot, UIMainGameController* hud) {
    constexpr int SIZE = 140, OUTLINE = 3;
    const Color outline = Color::Hex(0xFFFFFF, 0.9f);
    auto sprites = ScoreDigitSprites::Make(SIZE, UiStyle::PRIMARY, OUTLINE, outline);
    // The two paths set different HUD fields: the fallback fills m_txtScore and the digit row
    // fills m_uiScoreChallenge. Code that shows the score has to allow for either one being unset.
    if (sprites.empty()) {
        hud->m_txtScore = Label("Score", canvasRoot, "0", SIZE, UiStyle::PRIMARY, {0.5f, 1}, {0, -470}, {700, 170}, true);
        // Label rings its text in a dark colour, so the light outline used for the digit sprites
        // is set over it.
        hud->m_txtScore->outlineColor = outline;
        return;
    }
    RectTransform* row = UiFactory::CreateRect("Score", canvasRoot);
    row->Place({0.5f, 1}, {0, -470}, {700, 170});
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The layout only positions the digits. With size control on, it would overrule the native
    // size given to each digit below.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    // Bold digits carry side bearings; pull them together as the font would.
    layout->spacing = -2.0f * OUTLINE;
    auto* display = row->gameObject()->AddComponent<ScoreToImage>();
    display->spriteNumber = sprites;
    for (int i = 0; i < MainGameViews::SCORE_DIGITS; ++i) {
        Image* digit = UiFactory::CreateImage("Digit", row, "", Color{1, 1, 1, 1});
        // The first sprite gives SetNativeSize something to measure. It exists, because an empty
        // set has already returned above.
        digit->sprite = sprites[0];
        digit->SetNativeSize();
        digit->raycastTarget = false;
        display->imgNumber.push_back(ScoreDigitUIImage::On(digit));
    }
    // Comes after the loop so that the opening zero is shown with all the digit slots in place.
    display->DisplayScore(0);
    hud->m_uiScoreChallenge = display;
}

// The Christmas candy board below the status bar, off the right edge until a
// candy comes, and the candy that flies to it.
void BuildCandyBoard(engine::Transform* canvasRoot, UIMainGameController* hud) {
    // The sprite must be registered before the two images below ask for it by name.
    CandyArt::EnsureRegistered();
    RectTransform* root = UiFactory::CreateFill("CandyCollection", canvasRoot);
    auto* candies = root->gameObject()->AddComponent<UICandyCollection>();
    RectTransform* board = UiFactory::CreateSliced("CandyBoard", root, engine::ui::UiArt::PILL, UiStyle::XMAS_ACCENT,
                                                   {250, 104})->rectTransform();
    board->Place({1, 1}, {-24, -370}, {250, 104});
    Image* icon = UiFactory::CreateImage("CandyIcon", board, CandyArt::CANDY, Color::white(), {120, 72});
    icon->rectTransform()->Place({0, 0.5f}, {16, 0}, {120, 72});
    icon->raycastTarget = false;
    candies->m_txtCandy = Label("CandyCount", board, "0", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0, 0.5f}, {140, 0},
                                {100, 60});
    board->gameObject()->SetActive(false);
    candies->m_board = board;
    candies->m_target = icon->rectTransform();
    // A shift of 320 is enough to hide the board whole: it is 250 wide and sits 24 in from the
    // right edge, so 274 would just clear it.
    candies->m_boardStartAnchorPosOffset = {-320, 0};
    // This candy is a sibling of the board, not its child, so it can be shown and moved on its
    // own. It has the size of the icon it flies to, and 120 by 72 keeps the 5 to 3 shape of the
    // 160 by 96 painting.
    Image* candy = UiFactory::CreateImage("Candy", root, CandyArt::CANDY, Color::white(), {120, 72});
    candy->raycastTarget = false;
    candy->gameObject()->SetActive(false);
    candies->m_candy = candy->rectTransform();
    hud->candyCollection = candies;
    // The root is hidden as well as the board and the candy, so activating one of those has no
    // visible effect until the root is active too.
    root->gameObject()->SetActive(false);
}

} // namespace

void MainGameViews::RegisterPopupTemplates() {
    // When a later scene build finds the path taken, the earlier registration stays in place.
    if (!engine::Templates::Has(UIPopupMaingameTutorial::TEMPLATE_PATH))
        engine::Templates::Register(UIPopupMaingameTutorial::TEMPLATE_PATH, BuildTutorial, MakeUiRoot);
    if (!engine::Templates::Has(UIPopUpContinue::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpContinue::TEMPLATE_PATH, BuildContinue, MakeUiRoot);
    UIButtonThemesInGame::RegisterTemplate();
}

// Expects a live hud, which is used without a check. A null themes is allowed and leaves out the
// picker while the rest of the display is still built.
void MainGameViews::BuildHud(engine::Transform* canvasRoot, UIMainGameController* hud, ThemesInGameController* themes) {
    // Top bar: song, best score, progress and the three stars.
    RectTransform* bar = UiFactory::CreateRect("StatusBar", canvasRoot);
    bar->Place({0.5f, 1}, {0, 0}, {1080, 340});
    Image* shade = UiFactory::CreateImage("Shade", bar, "", Color::Hex(0x15172E, 0.82f));
    shade->rectTransform()->Stretch();
    shade->raycastTarget = false;
    hud->m_statusBar = bar->gameObject();
    hud->m_txtSongName = Label("SongName", bar, "", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -120}, {900, 60});
    hud->m_txtBestScore = Label("BestScore", bar, "", UiStyle::SMALL, UiStyle::TEXT_ON_DARK_SECONDARY, {0.5f, 1},
                                {0, -180}, {900, 44});

    RectTransform* slider = UiFactory::CreateSliced("Progress", bar, engine::ui::UiArt::PILL, Color::Hex(0xFFFFFF, 0.18f),
                                                    {620, 24})->rectTransform();
    slider->Place({0, 1}, {UiStyle::MARGIN, -262}, {620, 24});
    RectTransform* fillArea = UiFactory::CreateRect("FillArea", slider);
    fillArea->Stretch();
    // Starts at size zero and is then stretched over FillArea, since its extent is meant to come
    // from the slider that takes it as fillRect.
    Image* fill = UiFactory::CreateSliced("Fill", fillArea, engine::ui::UiArt::PILL, UiStyle::GOLD, {0, 0});
    fill->rectTransform()->Stretch();
    fill->raycastTarget = false;
    auto* sli = slider->gameObject()->AddComponent<engine::ui::Slider>();
    sli->fillRect = fill->rectTransform();
    // The bar only reports progress, so the player must not be able to drag it. The starting value
    // is set without notifying, as no change has happened yet.
    sli->interactable = false;
    sli->SetValueWithoutNotify(0);
    hud->m_sliChallengeScore = sli;
    for (int i = 0; i < 3; ++i) {
        // The stars step by 110, so x is 700, 810 and 920. The last one is 88 wide and ends at
        // 1008, inside the 1080 wide bar.
        const float x = 700 + static_cast<float>(i) * 110;
        Image* empty = UiFactory::CreateIcon("StarNormal", bar, IconGlyph::Star, 88, Color::Hex(0xFFFFFF, 0.25f));
        empty->rectTransform()->Place({0, 1}, {x, -230}, {88, 88});
        empty->raycastTarget = false;
        Image* earned = UiFactory::CreateIcon("StarChallenge", bar, IconGlyph::Star, 96, UiStyle::GOLD);
        // The gold star is 96 wide against 88, so it moves by half the difference, 4, to the left
        // and up. Both then share a centre: 700 + 44 and 696 + 48 are both 744.
        earned->rectTransform()->Place({0, 1}, {x - 4, -226}, {96, 96});
        earned->raycastTarget = false;
        earned->gameObject()->SetActive(false);
        hud->m_imgStarNormal[static_cast<std::size_t>(i)] = empty;
        hud->m_objStarChallenge[static_cast<std::size_t>(i)] = earned->gameObject();
    }

    BuildScore(canvasRoot, hud);
    BuildCandyBoard(canvasRoot, hud);
    // The position in this list is also the slot in m_animTxtQualityCat and the index into
    // praiseColor, so reordering the words means reordering the colours and checking the code that
    // picks a slot.
    const char* praise[3] = {"Perfect", "Great", "Good"};
    const Color praiseColor[3] = {UiStyle::GOLD, UiStyle::SECONDARY, UiStyle::TEXT_ON_DARK};
    for (int i = 0; i < 3; ++i) {
        Text* t = Label("Quality", canvasRoot, praise[i], UiStyle::SCREEN_TITLE, praiseColor[i], {0.5f, 1}, {0, -600},
                        {600, 100}, true);
        // The group goes on first, so it is already there when the pop component is added.
        t->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        auto* pop = t->gameObject()->AddComponent<UIQualityPop>();
        hud->m_animTxtQualityCat[static_cast<std::size_t>(i)] = pop;
        t->gameObject()->SetActive(false);
    }
    hud->m_txtStart = Label("Start", canvasRoot, "", 120, UiStyle::PRIMARY, {0.5f, 0.5f}, {0, 200}, {800, 160}, true);
    hud->m_txtStart->gameObject()->SetActive(false);

    // Fireworks: bursts of gold and pink stars across the board.
    RectTransform* fireworks = UiFactory::CreateRect("Fireworks", canvasRoot);
    fireworks->Stretch();
    const Vector2 bursts[] = {{-300, 300}, {260, 420}, {0, 120}, {-220, -160}, {320, -60}, {100, 560}, {-380, 640}};
    int n = 0;
    for (Vector2 at : bursts) {
        // Varies the sizes without random numbers, so each build looks the same. For n from 0 to 6
        // the remainder is 0, 37, 14, 51, 28, 5 and 42, which gives stars between 70 and 121 wide.
        const float size = 70.0f + static_cast<float>((n * 37) % 60);
        Image* star = UiFactory::CreateIcon("Spark", fireworks, IconGlyph::Star, size, n % 2 ? UiStyle::PRIMARY : UiStyle::GOLD);
        star->rectTransform()->Place({0.5f, 0.5f}, at, {size, size});
        star->raycastTarget = false;
        ++n;
    }
    fireworks->gameObject()->SetActive(false);
    hud->m_vfxCompletedSong = fireworks->gameObject();

    // The picker has to stay the last part, because anything added below this line is skipped when
    // there is no theme controller.
    if (!themes) return;
    // The theme picker: its open button and, when open, a strip of themes.
    RectTransform* select = UiFactory::CreateRect("ThemeSelect", canvasRoot);
    select->Stretch();
    // This holds both the open button and the panel, while m_objThemeUI, set at the end, is the
    // panel alone. Hiding this one therefore takes the whole picker away.
    themes->m_objUISelect = select->gameObject();
    Button* open = UiFactory::CreateButton("ButtonChangeTheme", select, "Themes", engine::ui::ButtonStyle::Secondary,
                                           {300, UiStyle::BUTTON_SMALL});
    open->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -372}, {300, UiStyle::BUTTON_SMALL});
    // The listener keeps a plain pointer, so the theme controller has to live as long as this
    // button can be pressed. The same goes for the close button below.
    open->onClick.AddListener([themes] { themes->OnButtonEnableTheme(); });
    themes->m_btnChangeTheme = open;
    RectTransform* panel = UiFactory::CreatePanel("ThemeUI", select, {1000, 420});
    panel->Place({0.5f, 0.5f}, {0, -80}, {1000, 420});
    Label("Title", panel, "Choose a theme", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -60}, {800, 60});
    RectTransform* viewport = UiFactory::CreateRect("Viewport", panel);
    viewport->Place({0.5f, 0.5f}, {0, -40}, {900, 240});
    RectTransform* content = UiFactory::CreateRect("Content", viewport);
    content->Place({0.5f, 0.5f}, {0, 0}, {900, 240});
    themes->m_transContent = content;
    // The controller gets the path of the entry template, not a finished button, and the content
    // rect is left empty here. RegisterPopupTemplates registers that template, so it should run
    // before entries are made.
    themes->m_preButtonThemes = UIButtonThemesInGame::TEMPLATE_PATH;
    Button* closeTheme = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Check, UiStyle::BUTTON_SMALL,
                                                     UiStyle::PRIMARY, UiStyle::TEXT_ON_DARK);
    closeTheme->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    closeTheme->onClick.AddListener([themes] { themes->OnButtonCloseThemeUI(); });
    panel->gameObject()->SetActive(false);
    themes->m_objThemeUI = panel->gameObject();
}

} // namespace Quofen::Brevani
