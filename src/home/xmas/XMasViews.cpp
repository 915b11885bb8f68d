/*
 * Builds the object trees of the Christmas popups in code, together with the keyframe data that
 * their claw machine and egg play. RegisterTemplates files a builder under each popup's path. When
 * a builder runs, it receives a bare root, adds the popup component, creates the children and
 * stores pointers to them in the component's fields. The animations find their parts by object
 * name ("Claw", "Egg1", "HookEgg", "EggTop"), so a name changed in a builder must also change in
 * the matching animation function. Offsets and sizes are shared between the two halves in the same
 * way, through the constants or repeated by hand.
 */
#include "home/xmas/XMasViews.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "gameplay/songlist/SongArt.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/art/HomeArt.h"
#include "home/eventseason/UITimer.h"
#include "home/xmas/ClawMachine.h"
#include "home/xmas/UIXMasRewardItem.h"
#include "home/xmas/UI_PopUp_MoreCandy.h"
#include "home/xmas/UI_PopUp_XMasGacha.h"
#include "home/xmas/UI_PopUp_XMasReward.h"
#include "home/xmas/UI_PopUp_XMasTut.h"
#include "home/xmas/XMasArt.h"
#include "home/xmas/XMasBurst.h"
#include "home/xmas/XMasRewardController.h"

namespace Quofen::Tessiro {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::anim::SkeletonData;
using engine::anim::TimelineProperty;
using engine::ui::ButtonStyle;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// The shipped prizes: the catalogue's Christmas avatars and frames (priced
// for the event), the Candy look and the "Festive Nights" album.
const XMasRewards SHIPPED_REWARDS{{2}, {11, 14, 15}, {8, 13, 14}, XMasViews::XMAS_SONG_ALBUM_ID,
                                  XMasViews::CANDY_QUANTITY};

// Passed to the template registry as the maker of roots. It has to create a RectTransform, because
// the builders fetch one from the root and use it without a null check.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent)
{
    return GameObject::CreateWith<RectTransform>(name, parent);
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
                        Vector2 anchor, Vector2 at, Vector2 box, FontStyle style = FontStyle::Bold,
                        TextAnchor align = TextAnchor::MiddleCenter)
{
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, align);
}

// Raycasts are off so that a picture laid over a button, such as the candy on GET, does not take
// the button's taps. The aspect ratio is kept; a caller that needs free stretching, as the cable
// does, switches that off on the returned image.
Image* Picture(const char* name, engine::Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 at,
               Vector2 size, Color color = Color::white())
{
    Image* image = UiFactory::CreateImage(name, parent, sprite, color, size);
    image->rectTransform()->Place(anchor, at, size);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

engine::ui::Button* Pill(const char* name, RectTransform* parent, const char* caption, ButtonStyle style, Vector2 anchor,
                         Vector2 at, Vector2 size = {480, UiStyle::BUTTON_LARGE})
{
    auto* b = UiFactory::CreateButton(name, parent, caption, style, size);
    b->rectTransform()->Place(anchor, at, size);
    return b;
}

// Sits 24 units in from the parent's top right corner. It has no handler yet: the caller stores
// the button in its popup's field.
engine::ui::Button* CloseButton(RectTransform* parent)
{
    auto* close = UiFactory::CreateIconButton("ButtonClose", parent, IconGlyph::Close, UiStyle::BUTTON_SMALL,
                                              UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    return close;
}

// Creates the sparkles at the centre, alternately 56 and 36 units in size (a count of 8 gives four
// of each), and passes radius and loop to the component. The object is left inactive, so nothing
// shows until its owner activates it.
XMasBurst* Burst(const char* name, RectTransform* parent, int count, float radius, Color tint, bool loop)
{
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    rt->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* burst = rt->gameObject()->AddComponent<XMasBurst>();
    burst->radius = radius;
    burst->loop = loop;
    for (int i = 0; i < count; ++i) {
        const float size = i % 2 ? 36.0f : 56.0f;
        Image* sparkle = Picture("Sparkle", rt, XMasArt::SPARKLE, {0.5f, 0.5f}, {0, 0}, {size, size}, tint);
        burst->sparkles.emplace_back(sparkle);
    }
    rt->gameObject()->SetActive(false);
    return burst;
}

// ---------------------------------------------------------------- the event popup

constexpr float GACHA_HEIGHT = 1580;
// Sizes the glass, the rail (640 - 40 = 600 wide) and the strip that holds the eggs.
constexpr Vector2 GLASS{640, 520};
// Width of an egg; the height is 1.2 times this, so 120 by 144.
constexpr float EGG = 120;
// Height of the cable at rest. ClawAnimation divides by it to turn a length into a scale, so both
// uses must keep sharing this constant.
constexpr float CABLE = 20;
// How far the claw travels down. Its picture ends 220 below the top of the glass at rest (260
// tall, raised by 40), so at full drop it ends at 470, still 50 above the floor of the 520 high
// glass.
constexpr float CLAW_DROP = 250;

// The position is measured from the parent's bottom centre, which lets the two callers use x -320
// and 320 to flank the draw button. The component returned already holds its icon and name label.
UIXMasRewardItem* PreviewCell(const char* name, RectTransform* parent, Vector2 at, const char* caption)
{
    RectTransform* cell = UiFactory::CreatePanel(name, parent, {220, 250});
    cell->Place({0.5f, 0}, at, {220, 250});
    auto* item = cell->gameObject()->AddComponent<UIXMasRewardItem>();
    item->m_imgIcon = Picture("Icon", cell, "", {0.5f, 1}, {0, -20}, {160, 160});
    item->m_txtRewardName = Label("Name", cell, caption, UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL, {0.5f, 0}, {0, 20},
                                  {200, 50});
    return item;
}

// Creates three separately animated rigs and hands their players to one ClawMachine. The eggs and
// the claw live inside the glass; the lifted egg is a child of the cabinet instead, because its
// path ends at the chute, which lies outside the glass.
void BuildMachine(RectTransform* panel, UI_PopUp_XMasGacha* popup)
{
    RectTransform* cabinet = UiFactory::CreateRect("ClawMachine", panel);
    cabinet->Place({0.5f, 1}, {0, -360}, {760, 800});
    auto* body = UiFactory::CreateSliced("Cabinet", cabinet, engine::ui::UiArt::PANEL, UiStyle::XMAS_ACCENT, {0, 0});
    body->rectTransform()->Stretch();
    body->raycastTarget = false;
    // A row of lights along the top of the cabinet.
    for (int i = 0; i < 9; ++i)
        Picture("Light", cabinet, engine::ui::UiArt::CIRCLE, {0.5f, 1}, {-320.0f + i * 80.0f, -34}, {28, 28},
                i % 2 ? UiStyle::GOLD : Color::white());
    RectTransform* glass = UiFactory::CreateRect("Glass", cabinet);
    glass->Place({0.5f, 1}, {0, -70}, GLASS);
    auto* glassFace = UiFactory::CreateSliced("Face", glass, engine::ui::UiArt::ROUNDED_SMALL,
                                              Color::Hex(0xE8F6FF, 0.95f), {0, 0});
    glassFace->rectTransform()->Stretch();
    glassFace->raycastTarget = false;
    // The rail the claw hangs from, and the chute the won egg drops into.
    Picture("Rail", glass, engine::ui::UiArt::WHITE, {0.5f, 1}, {0, -16}, {GLASS.x - 40, 14}, Color::Hex(0x6B6D8A));
    auto* chute = UiFactory::CreateSliced("Chute", cabinet, engine::ui::UiArt::ROUNDED_SMALL, Color::Hex(0x2B2E52),
                                          {180, 120});
    chute->rectTransform()->Place({1, 0}, {-60, 40}, {180, 120});
    chute->raycastTarget = false;
    Label("Caption", cabinet, "MERRY XMAS", UiStyle::BODY, Color::white(), {0, 0}, {60, 60}, {380, 80},
          FontStyle::Bold, TextAnchor::MiddleLeft);

    // One component on the cabinet drives the whole machine. Its shuffleAnim, getAnim and hookAnim
    // fields are filled below as each rig is built.
    auto* claw = cabinet->gameObject()->AddComponent<ClawMachine>();
    popup->m_clawMachine = claw;

    // The eggs in the machine, shuffled by "egg_shuffle".
    RectTransform* eggs = UiFactory::CreateRect("Eggs", glass);
    eggs->Place({0.5f, 0}, {0, 20}, {GLASS.x, 200});
    // Resting places of the eggs. The shuffle keyframes are offsets from these, so the eggs can be
    // moved here without touching the animation.
    const Vector2 eggAt[5] = {{-220, 60}, {-110, 40}, {0, 70}, {110, 40}, {220, 60}};
    // Names run from Egg1 to Egg5 while the colour index runs from 0 to 4. ShuffleAnimation builds
    // the same names with the same count, so a sixth egg has to be added in both places.
    for (int i = 0; i < 5; ++i)
        Picture(("Egg" + std::to_string(i + 1)).c_str(), eggs, XMasArt::EggPath(ClawMachine::EGG_COLORS[static_cast<size_t>(i)]),
                {0.5f, 0}, eggAt[i], {EGG, EGG * 1.2f});
    auto* shuffle = eggs->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    shuffle->skeletonData = XMasViews::ShuffleAnimation();
    shuffle->loop = false;
    claw->shuffleAnim = shuffle;

    // The claw on its rail, "get".
    RectTransform* clawRig = UiFactory::CreateRect("ClawRig", glass);
    clawRig->Place({0.5f, 1}, {0, 0}, {160, 320});
    // The cable from the rail pays out as the claw goes down.
    Picture("Cable", clawRig, engine::ui::UiArt::WHITE, {0.5f, 1}, {0, -16}, {10, CABLE}, Color::Hex(0x6B6D8A))
        ->preserveAspect = false;
    // The top of the claw stands 40 above the rig's top edge, and the cable starts 16 below it.
    // ClawAnimation repeats both numbers when it works out the cable's reach, so moving either
    // picture means updating that formula.
    Picture("Claw", clawRig, XMasArt::CLAW, {0.5f, 1}, {0, 40}, {130, 260});
    auto* get = clawRig->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    get->skeletonData = XMasViews::ClawAnimation();
    get->loop = false;
    claw->getAnim = get;

    // The egg the hook lifts to the chute, dressed by the hook skin.
    RectTransform* hookRig = UiFactory::CreateRect("HookRig", cabinet);
    // The rig stays put and its child moves. From this spot the animation carries the egg 250 to
    // the right and 110 down. The chute spans 140 to 320 right of the cabinet's centre, so the 120
    // wide egg, then covering 190 to 310, ends within it.
    hookRig->Place({0.5f, 0}, {0, 150}, {EGG, EGG * 1.2f});
    Picture("HookEgg", hookRig, XMasArt::EggPath("do"), {0.5f, 0.5f}, {0, 0}, {EGG, EGG * 1.2f});
    auto* hook = hookRig->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    hook->skeletonData = XMasViews::HookAnimation();
    hook->loop = false;
    claw->hookAnim = hook;
}

// The art is registered before any sprite path is used; HomeArt is needed for the tree. The popup
// and its reward controller are added to the root next, since the steps further down store their
// widgets in the popup.
void BuildGacha(GameObject* root)
{
    XMasArt::EnsureRegistered();
    HomeArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, GACHA_HEIGHT});
    auto* popup = root->AddComponent<UI_PopUp_XMasGacha>();
    auto* rewards = root->AddComponent<XMasRewardController>();
    rewards->rewards = SHIPPED_REWARDS;
    rewards->commonRewardRates = {50, 80};
    popup->m_rewardController = rewards;
    popup->m_tweenCandyDown = {0, 0.6f, engine::Ease::OutQuad};

    // A child of the root, created ahead of the panel and not inside it. It is 40 larger than the
    // popup in both directions, so 20 shows on each side before the vertical shift.
    Picture("Shadow", rt, engine::ui::UiArt::PANEL_SHADOW, {0.5f, 0.5f}, {0, -UiStyle::SHADOW_DROP},
            {UiStyle::POPUP_WIDTH + 40, GACHA_HEIGHT + 40}, UiStyle::SHADOW)
        ->type = engine::ui::ImageType::Sliced;
    auto* face = UiFactory::CreateSliced("Panel", rt, XMasArt::BG_NORMAL, Color::white(), {0, 0});
    face->rectTransform()->Stretch();
    RectTransform* panel = face->rectTransform();
    Picture("Tree", panel, HomeArt::XMAS_TREE, {0, 1}, {40, -30}, {110, 140});

    Label("Title", panel, "Christmas Claw", UiStyle::POPUP_TITLE, Color::white(), {0.5f, 1}, {0, -60}, {600, 80});
    auto* timerText = Label("Timer", panel, "", UiStyle::CAPTION, UiStyle::GOLD, {0.5f, 1}, {0, -138}, {500, 50});
    // The timer component sits on the label's own object and is given that same label to write to.
    auto* timer = timerText->gameObject()->AddComponent<Brevani::EventSeason::UITimer>();
    timer->m_txtTime = timerText;
    timer->m_isForceFormatLower = true;
    popup->m_timer = timer;
    popup->m_btnClose = CloseButton(panel);

    // Candies held, the progress to a draw, and more candies for an ad.
    RectTransform* counter = UiFactory::CreateRect("Counter", panel);
    // The row is filled from both ends: candy, count and bar take 0 to 590 from the left, the two
    // round buttons take 240 from the right. The counter must therefore stay at least 830 wide or
    // they collide.
    counter->Place({0.5f, 1}, {0, -200}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 130});
    Picture("Candy", counter, XMasArt::CANDY, {0, 0.5f}, {0, 0}, {140, 84});
    popup->m_txtCandy = Label("Candies", counter, "0", UiStyle::POPUP_TITLE, Color::white(), {0, 0.5f}, {150, 0},
                              {130, 90}, FontStyle::Bold, TextAnchor::MiddleLeft);
    auto bar = UiFactory::CreateProgressBar("Price", counter, {300, 48}, UiStyle::GOLD, Color::Hex(0x000000, 0.35f));
    bar.root->Place({0, 0.5f}, {290, 0}, {300, 48});
    // The popup gets the fill image, while the text hangs on the bar's root. Resizing the fill
    // therefore leaves the text alone.
    popup->m_imgPrice = bar.fill;
    popup->m_txtPrice = Label("PriceText", bar.root, "0/4", UiStyle::CAPTION, Color::white(), {0.5f, 0.5f}, {0, 0},
                              {280, 48});
    auto* more = UiFactory::CreateIconButton("ButtonCandyAds", counter, IconGlyph::Video, 110, UiStyle::SECONDARY,
                                             Color::white());
    more->rectTransform()->Place({1, 0.5f}, {-130, 0}, {110, 110});
    popup->m_btnCandyAds = more;
    Picture("Plus", more->rectTransform(), engine::ui::UiArt::IconPath(IconGlyph::Plus), {1, 1}, {6, 6}, {44, 44},
            UiStyle::GOLD);
    // Made with CreateImage and not with Picture, because this disc is the target graphic of the
    // button added below and Picture would turn its raycasts off.
    auto* info = UiFactory::CreateImage("ButtonInfo", counter, engine::ui::UiArt::CIRCLE, Color::white(), {110, 110});
    info->rectTransform()->Place({1, 0.5f}, {0, 0}, {110, 110});
    Label("Mark", info->rectTransform(), "?", UiStyle::POPUP_TITLE, UiStyle::XMAS_ACCENT, {0.5f, 0.5f}, {0, 0},
          {100, 100});
    auto* infoButton = info->gameObject()->AddComponent<engine::ui::Button>();
    infoButton->targetGraphic = info;
    popup->m_btnInfo = infoButton;

    // Has to follow the creation of the popup component, whose m_clawMachine it sets.
    BuildMachine(panel, popup);

    // What can be won, either side of the draw button.
    popup->m_avatarItem = PreviewCell("AvatarItem", panel, {-320, 60}, "Avatar");
    popup->m_frameItem = PreviewCell("FrameItem", panel, {320, 60}, "Frame");
    auto* get = Pill("ButtonGet", panel, "GET", ButtonStyle::Primary, {0.5f, 0}, {0, 120}, {340, 140});
    popup->m_btnGet = get;
    // The candy and its price hang below the button: with y -58 and a height of 54 the picture
    // ends 4 units under the button's lower edge. The "x4" label is not handed to the popup, so a
    // new draw price means editing it here, and also the tutorial's sentence about 4 candies.
    Picture("Candy", get->rectTransform(), XMasArt::CANDY, {0.5f, 0}, {0, -58}, {90, 54});
    Label("Price", get->rectTransform(), "x4", UiStyle::CAPTION, Color::white(), {0.5f, 0}, {70, -58}, {90, 50});
    RectTransform* hint = UiFactory::CreateRect("TutClickGacha", panel);
    hint->Place({0.5f, 0}, {0, 280}, {90, 120});
    Picture("Pointer", hint, XMasArt::POINTER, {0.5f, 0.5f}, {0, 0}, {90, 120});
    // The pointer bobs between y 280, where it was placed, and 310, half a second each way and
    // without end. The tween starts at build time, whether or not the hint is on show.
    engine::Tween::AnchorPosY(hint, 310, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    popup->m_tutClickGacha = hint->gameObject();
}

// ---------------------------------------------------------------- the reward popup

constexpr float REWARD_HEIGHT = 1200;

// Gives each kind of prize the same box, 40 above the centre, and leaves it inactive. The views
// lie on top of one another, so one at a time is meant to be switched on.
RectTransform* RewardView(const char* name, RectTransform* content)
{
    RectTransform* view = UiFactory::CreateRect(name, content);
    view->Place({0.5f, 0.5f}, {0, 40}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 560});
    view->gameObject()->SetActive(false);
    return view;
}

// Builds two layers in one panel: the egg stage, which is visible from the start, and the main
// content with the prize views and claim buttons, which is switched off at the end.
void BuildReward(GameObject* root)
{
    XMasArt::EnsureRegistered();
    UI::SongArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, REWARD_HEIGHT});
    auto* popup = root->AddComponent<UI_PopUp_XMasReward>();
    popup->m_normalBG = XMasArt::BG_NORMAL;
    popup->m_moreCandyBG = XMasArt::BG_MORE_CANDY;
    for (int i = 0; i < 4; ++i)
        popup->m_xmasSongCovers.push_back(UI::SongArt::DiskPath(i));

    auto* bg = UiFactory::CreateSliced("Background", rt, XMasArt::BG_NORMAL, Color::white(), {0, 0});
    bg->rectTransform()->Stretch();
    popup->m_imgBg = bg;
    RectTransform* panel = bg->rectTransform();
    popup->m_txtHeader = Label("Header", panel, "", UiStyle::POPUP_TITLE, Color::white(), {0.5f, 1}, {0, -70},
                               {700, 90});
    popup->m_btnClosePopUp = CloseButton(panel);

    // The egg stage: the egg in the claw machine's colour, which opens.
    RectTransform* stage = UiFactory::CreateRect("EggStage", panel);
    stage->Place({0.5f, 0.5f}, {0, -20}, {520, 620});
    Picture("Glow", stage, engine::ui::UiArt::SOFT_CIRCLE, {0.5f, 0.5f}, {0, 0}, {600, 600}, Color::Hex(0xFFC83D, 0.5f));
    // Both halves fill the same 320 by 384 box, so together they look like one whole egg (the
    // machine's 1.2 ratio again). They are separate pictures so that EggAnimation can lift the top
    // away from the bottom.
    RectTransform* egg = UiFactory::CreateRect("Egg", stage);
    egg->Place({0.5f, 0.5f}, {0, 0}, {320, 384});
    Picture("EggBottom", egg, XMasArt::EggBottomPath("do"), {0.5f, 0.5f}, {0, 0}, {320, 384});
    Picture("EggTop", egg, XMasArt::EggTopPath("do"), {0.5f, 0.5f}, {0, 0}, {320, 384});
    auto* eggAnim = egg->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    eggAnim->skeletonData = XMasViews::EggAnimation();
    eggAnim->loop = false;
    popup->m_eggAnim = eggAnim;
    // The looping glow belongs to the stage and disappears with it. The two opening bursts are
    // children of the panel, so they can go on showing once the stage is switched off.
    popup->m_eggFx = Burst("EggFx", stage, 8, 240, UiStyle::GOLD, true);
    popup->m_eggOpenFx = Burst("EggOpenFx", panel, 12, 380, Color::white(), false);
    popup->m_eggOpenFx2 = Burst("EggOpenFx2", panel, 10, 260, UiStyle::GOLD, false);

    // The prize and its claim.
    RectTransform* content = UiFactory::CreateRect("MainContent", panel);
    content->Stretch();
    popup->m_mainContent = content->gameObject();
    Picture("Rays", content, engine::ui::UiArt::SOFT_CIRCLE, {0.5f, 0.5f}, {0, 60}, {700, 700},
            Color::Hex(0xFFFFFF, 0.35f));

    RectTransform* theme = RewardView("RewardTheme", content);
    popup->m_imgTheme = Picture("Icon", theme, "", {0.5f, 0.5f}, {0, 40}, {360, 360});
    popup->m_txtThemeName = Label("Name", theme, "", UiStyle::BODY, Color::white(), {0.5f, 0}, {0, 10}, {600, 60});
    RectTransform* avatar = RewardView("RewardAvatar", content);
    popup->m_imgAvatar = Picture("Avatar", avatar, "", {0.5f, 0.5f}, {0, 0}, {380, 380});
    RectTransform* frame = RewardView("RewardFrame", content);
    // A light disc under the frame, which is drawn to ring an avatar.
    Picture("Disc", frame, engine::ui::UiArt::CIRCLE, {0.5f, 0.5f}, {0, 0}, {330, 330}, Color::Hex(0xFFFFFF, 0.9f));
    popup->m_imgFrame = Picture("Frame", frame, "", {0.5f, 0.5f}, {0, 0}, {420, 420});
    RectTransform* song = RewardView("RewardSong", content);
    // The song view borrows the song list's row. Registering its templates first lets this popup
    // open even if the song list has not been built yet. If no row comes back, the view stays
    // empty and m_songItem is not set.
    UI::SongListViews::RegisterTemplates();
    if (GameObject* row = engine::Templates::Instantiate(UI::SongListViews::ROW, song)) {
        auto* rowRect = row->GetComponent<RectTransform>();
        // Only the width is replaced; the row keeps the height its own template gave it.
        rowRect->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, rowRect->sizeDelta.y});
        popup->m_songItem = row->GetComponent<UI::ZD_UISongListItem>();
        // A single row: its list number means nothing here.
        if (auto* index = popup->m_songItem ? popup->m_songItem->m_txtIndex.Get() : nullptr)
            index->gameObject()->SetActive(false);
    }
    RectTransform* candy = RewardView("RewardCandy", content);
    Picture("Candy", candy, XMasArt::CANDY, {0.5f, 0.5f}, {0, 80}, {400, 240});
    popup->m_txtCandyQuantity = Label("Quantity", candy, "", UiStyle::SCREEN_TITLE, Color::white(), {0.5f, 0},
                                      {0, 40}, {400, 100});
    // The view's lower edge is 360 above the panel's, so these two buttons end up 180 and 40 above
    // the panel's bottom. The shared USE button stands at 80, between them, so the candy view and
    // that button should not be shown together.
    popup->m_btnClaimCandy = Pill("ButtonClaimCandy", candy, "CLAIM", ButtonStyle::Gold, {0.5f, 0}, {0, -180});
    popup->m_btnClaimCandyAds =
        Pill("ButtonClaimX2Candy", candy, "CLAIM x2", ButtonStyle::Secondary, {0.5f, 0}, {0, -320});
    // The list carries no keys, so a view's kind follows from its position: theme, avatar, frame,
    // song, candy. Keep that order when adding a view.
    popup->m_rewards = {theme->gameObject(), avatar->gameObject(), frame->gameObject(), song->gameObject(),
                        candy->gameObject()};

    auto* claim = Pill("ButtonClaimReward", content, "USE", ButtonStyle::Primary, {0.5f, 0}, {0, 80});
    popup->m_btnClaimReward = claim;
    // The factory creates the caption inside the button, so it is looked up here to let the popup
    // change its wording.
    popup->m_txtClaimReward = claim->GetComponentInChildren<engine::ui::Text>(true);
    // Done last, once the children exist and their pointers are stored, so that the popup opens on
    // the egg stage alone.
    content->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the candy popup

void BuildMoreCandy(GameObject* root)
{
    XMasArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 980});
    auto* popup = root->AddComponent<UI_PopUp_MoreCandy>();
    // Quantities the popup works with. They are set apart from XMasViews::CANDY_QUANTITY, which
    // belongs to the prizes, so changing one does not change the other.
    popup->dailyQuantity = 4;
    popup->moreQuantity = 2;
    auto* bg = UiFactory::CreateSliced("Background", rt, XMasArt::BG_MORE_CANDY, Color::white(), {0, 0});
    bg->rectTransform()->Stretch();
    RectTransform* panel = bg->rectTransform();
    popup->txtHeader = Label("Header", panel, "", UiStyle::POPUP_TITLE, Color::white(), {0.5f, 1}, {0, -80},
                             {760, 90});
    Picture("Glow", panel, engine::ui::UiArt::SOFT_CIRCLE, {0.5f, 0.5f}, {0, 80}, {520, 520},
            Color::Hex(0xFFFFFF, 0.35f));
    Picture("Candy", panel, XMasArt::CANDY, {0.5f, 0.5f}, {0, 110}, {360, 216});
    popup->txtQuantityReward = Label("Quantity", panel, "", UiStyle::SCREEN_TITLE, Color::white(), {0.5f, 0.5f},
                                     {0, -60}, {400, 100});
    popup->btnFree = Pill("ButtonFree", panel, "FREE", ButtonStyle::Gold, {0.5f, 0}, {0, 200});
    popup->btnAdsX2 = Pill("ButtonAdsX2", panel, "x2 CANDY", ButtonStyle::Secondary, {0.5f, 0}, {0, 60});
    // Stands at 130, halfway between FREE at 200 and x2 at 60, so it fits a state in which those
    // two are hidden. Nothing here hides any of the three; that choice is left to the popup.
    popup->btnAdsGetMore = Pill("ButtonAdsGetMore", panel, "GET MORE", ButtonStyle::Secondary, {0.5f, 0}, {0, 130});
    popup->btnClose = CloseButton(panel);
}

// ---------------------------------------------------------------- the tutorial popup

void BuildTut(GameObject* root)
{
    XMasArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 1180});
    auto* popup = root->AddComponent<UI_PopUp_XMasTut>();
    auto* bg = UiFactory::CreateSliced("Background", rt, XMasArt::BG_NORMAL, Color::white(), {0, 0});
    bg->rectTransform()->Stretch();
    RectTransform* panel = bg->rectTransform();
    Label("Header", panel, "Christmas Event", UiStyle::POPUP_TITLE, Color::white(), {0.5f, 1}, {0, -80}, {760, 90});
    struct Step {
        std::string sprite;
        const char* text;
    };
    const Step steps[3] = {
        {UI::SongArt::STAR_ON, "Play songs: every star you earn gives a candy."},
        {XMasArt::CANDY, "Spend 4 candies at the claw machine for a surprise egg."},
        {XMasArt::EggPath("vang"), "Win Christmas looks, avatars, frames, songs and more candies!"},
    };
    for (int i = 0; i < 3; ++i) {
        // The rows start at -230, -450 and -670. With a height of 190 that leaves gaps of 30, and
        // the last one ends at 860, so 320 of the 1180 high popup remains for the button.
        const float y = -230.0f - i * 220.0f;
        RectTransform* row = UiFactory::CreatePanel("Step", panel, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 190});
        row->Place({0.5f, 1}, {0, y}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 190});
        Picture("Icon", row, steps[i].sprite, {0, 0.5f}, {30, 0}, {130, 130});
        Label("Text", row, steps[i].text, UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL, {0, 0.5f}, {190, 0}, {580, 170},
              FontStyle::Normal, TextAnchor::MiddleLeft);
    }
    popup->m_btnContinue = Pill("ButtonContinue", panel, "CONTINUE", ButtonStyle::Primary, {0.5f, 0}, {0, 70});
    // Takes exactly the same place as ButtonContinue. One of the two has to be hidden, or they
    // cover each other.
    popup->m_btnContinueTut = Pill("ButtonContinueTut", panel, "JOIN NOW", ButtonStyle::Gold, {0.5f, 0}, {0, 70});
}

// Does nothing when the path is already taken, so registration can be repeated and the first
// builder stays in force.
void Register(const char* path, engine::Templates::Builder builder)
{
    if (!engine::Templates::Has(path))
        engine::Templates::Register(path, std::move(builder), MakeUiRoot);
}

} // namespace

// ---------------------------------------------------------------- animations

std::shared_ptr<SkeletonData> XMasViews::ClawAnimation()
{
    auto data = std::make_shared<SkeletonData>();
    auto& get = data->AddAnimation(ClawMachine::GET_ANIMATION, 1.2f);
    // Keys are pairs of time and offset from the resting place: down by 0.45 s, held until 0.7 s,
    // back up at 1.2 s.
    get.timelines.push_back({"Claw", TimelineProperty::Y, {{0, 0}, {0.45f, -CLAW_DROP}, {0.7f, -CLAW_DROP}, {1.2f, 0}}});
    // The cable reaches from the rail to the top of the claw's rod.
    const float reach = (CLAW_DROP - 40 - 16) / CABLE;
    // The reach is (250 - 40 - 16) / 20 = 9.7 times the resting length, that is 194 units. The key
    // times equal those of the claw's Y timeline, which keeps the end of the cable on the claw;
    // change them together.
    get.timelines.push_back({"Cable", TimelineProperty::ScaleY, {{0, 1}, {0.45f, reach}, {0.7f, reach}, {1.2f, 1}}});
    // The claw is widest at 0.5 s and narrowest at 0.65 s. Both fall within the pause at the
    // bottom, so it closes while it is among the eggs.
    get.timelines.push_back({"Claw", TimelineProperty::ScaleX, {{0, 1}, {0.5f, 1.15f}, {0.65f, 0.8f}, {1.2f, 1}}});
    return data;
}

std::shared_ptr<SkeletonData> XMasViews::ShuffleAnimation()
{
    auto data = std::make_shared<SkeletonData>();
    auto& shuffle = data->AddAnimation(ClawMachine::SHUFFLE_ANIMATION, 1.2f);
    for (int i = 0; i < 5; ++i) {
        const std::string egg = "Egg" + std::to_string(i + 1);
        // Neighbours swing in opposite directions: Egg1 goes 40, -30, 20 while Egg2 goes -40, 30,
        // -20. All tracks end at 0, which returns the eggs to their resting places.
        const float dir = i % 2 ? -1.0f : 1.0f;
        shuffle.timelines.push_back(
            {egg, TimelineProperty::X, {{0, 0}, {0.3f, 40 * dir}, {0.6f, -30 * dir}, {0.9f, 20 * dir}, {1.2f, 0}}});
        shuffle.timelines.push_back(
            {egg, TimelineProperty::Y, {{0, 0}, {0.2f, 30}, {0.4f, 0}, {0.7f, 24}, {0.9f, 0}, {1.2f, 0}}});
        shuffle.timelines.push_back(
            {egg, TimelineProperty::Rotation, {{0, 0}, {0.3f, 18 * dir}, {0.6f, -14 * dir}, {1.2f, 0}}});
    }
    // Each skin puts the five colours in another order.
    const int orders[ClawMachine::SHUFFLE_SKIN_COUNT][5] = {
        {0, 1, 2, 3, 4}, {2, 4, 1, 0, 3}, {3, 0, 4, 2, 1}, {4, 3, 0, 1, 2}};
    // Skin names count from 1, so the first skin uses orders[0], the arrangement BuildMachine
    // starts with. In the second, Egg1 takes colour 2 and Egg2 colour 4. Each row must hold 0 to 4
    // once. If SHUFFLE_SKIN_COUNT grows without a new row, the language fills that row with zeros
    // and all five eggs get the first colour.
    for (int s = 0; s < ClawMachine::SHUFFLE_SKIN_COUNT; ++s) {
        auto& skin = data->skins[std::string(ClawMachine::SHUFFLE_SKIN) + std::to_string(s + 1)];
        for (int i = 0; i < 5; ++i)
            skin["Egg" + std::to_string(i + 1)] = XMasArt::EggPath(ClawMachine::EGG_COLORS[static_cast<size_t>(orders[s][i])]);
    }
    return data;
}

std::shared_ptr<SkeletonData> XMasViews::HookAnimation()
{
    auto data = std::make_shared<SkeletonData>();
    // Three paths from the heap to the chute.
    const float lift[3] = {340, 300, 380};
    // Indexed by hook state, like lift, so a further entry in HOOK_STATES needs a further value in
    // both arrays.
    const float sway[3] = {0, -40, 40};
    for (size_t s = 0; s < ClawMachine::HOOK_STATES.size(); ++s) {
        auto& hook = data->AddAnimation(std::string(ClawMachine::HOOK_ANIMATION) + ClawMachine::HOOK_STATES[s], 1.4f);
        // Transparent at both ends, so the egg appears as the lift begins and fades out after it
        // has landed.
        hook.timelines.push_back({"HookEgg", TimelineProperty::Alpha, {{0, 0}, {0.1f, 1}, {1.3f, 1}, {1.4f, 0}}});
        // The height is held from 0.5 s to 0.9 s while the X timeline moves the egg sideways to
        // 250. It then falls straight down to -110. The states differ in lift and sway but share
        // this end point, because there is one chute.
        hook.timelines.push_back(
            {"HookEgg", TimelineProperty::Y, {{0, 0}, {0.5f, lift[s]}, {0.9f, lift[s]}, {1.3f, -110}, {1.4f, -110}}});
        hook.timelines.push_back(
            {"HookEgg", TimelineProperty::X, {{0, 0}, {0.5f, sway[s]}, {0.9f, 250}, {1.4f, 250}}});
        hook.timelines.push_back({"HookEgg", TimelineProperty::Rotation, {{0, 0}, {0.7f, 12}, {1.1f, -8}, {1.4f, 0}}});
    }
    // The skin is named from HOOK_COLORS and its sprite comes from EGG_COLORS at the same index.
    // The two arrays must stay in the same order, or the hook would lift an egg of another colour
    // than its skin says.
    for (size_t i = 0; i < ClawMachine::HOOK_COLORS.size(); ++i)
        data->skins[std::string(ClawMachine::HOOK_SKIN) + ClawMachine::HOOK_COLORS[i]]["HookEgg"] =
            XMasArt::EggPath(ClawMachine::EGG_COLORS[i]);
    return data;
}

std::shared_ptr<SkeletonData> XMasViews::EggAnimation()
{
    auto data = std::make_shared<SkeletonData>();
    auto& open = data->AddAnimation(UI_PopUp_XMasReward::EGG_ANIMATION, 1.7f);
    // A wobble, the crack (event "open"), the top flying off, the prize ("Reward").
    for (const char* part : {"EggTop", "EggBottom"})
        open.timelines.push_back({part,
                                  TimelineProperty::Rotation,
                                  {{0, 0}, {0.15f, 8}, {0.3f, -8}, {0.45f, 10}, {0.6f, -10}, {0.75f, 6}, {0.9f, 0}}});
    // The top stays in place until 0.9 s, the moment the wobble ends and the open event fires.
    open.timelines.push_back({"EggTop", TimelineProperty::Y, {{0, 0}, {0.9f, 0}, {1.3f, 220}, {1.7f, 260}}});
    // Starts at 0.9 s with the angle 0, the value on which the wobble ends, so the two rotation
    // tracks agree where they meet.
    open.timelines.push_back({"EggTop", TimelineProperty::Rotation, {{0.9f, 0}, {1.3f, -30}, {1.7f, -40}}});
    open.timelines.push_back({"EggTop", TimelineProperty::Alpha, {{0, 1}, {1.1f, 1}, {1.5f, 0}}});
    // Fades 0.1 s behind the top. Both halves are gone by 1.6 s, just before the animation ends at
    // 1.7 s.
    open.timelines.push_back({"EggBottom", TimelineProperty::Alpha, {{0, 1}, {1.2f, 1}, {1.6f, 0}}});
    open.timelines.push_back({"EggBottom", TimelineProperty::ScaleY, {{0, 1}, {0.8f, 0.9f}, {0.95f, 1.05f}, {1.1f, 1}}});
    open.events.push_back({UI_PopUp_XMasReward::EVENT_EGG_OPEN, 0.9f});
    // Comes at 1.35 s, when the top has already risen past 220 and is fading. Retiming the flight
    // means moving this event too.
    open.events.push_back({UI_PopUp_XMasReward::EVENT_PLAY_EXPLOSIONFX, 1.35f});
    // Here the skin's name is the bare colour, without the prefix used by the machine's skins.
    // Both halves are swapped together so that their colours match.
    for (const char* colour : ClawMachine::EGG_COLORS)
        data->skins[colour] = {{"EggTop", XMasArt::EggTopPath(colour)}, {"EggBottom", XMasArt::EggBottomPath(colour)}};
    return data;
}

void XMasViews::RegisterTemplates()
{
    // Stores the builders without running them, so no art is loaded and no object is made at this
    // point. It has to happen before a popup is requested by its path.
    Register(UI_PopUp_XMasGacha::TEMPLATE_PATH, BuildGacha);
    Register(UI_PopUp_XMasReward::TEMPLATE_PATH, BuildReward);
    Register(UI_PopUp_MoreCandy::TEMPLATE_PATH, BuildMoreCandy);
    Register(UI_PopUp_XMasTut::TEMPLATE_PATH, BuildTut);
}

} // namespace Quofen::Tessiro
