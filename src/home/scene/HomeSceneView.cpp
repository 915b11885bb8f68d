/*
 * Builds the home scene in code, from the camera to the navigation bar, and wires it to one
 * UIMenuHomeController. Build adds the layers from back to front, because later siblings lie over
 * earlier ones: themes, snow, the home page, the sliding pages, then the user bar and the
 * navigation. Along the way it stores the parts in the controller's fields and points the button
 * taps at the controller's methods. The helpers above Build make one theme background, one round
 * button, the button animation and the navigation bar.
 */
#include "home/scene/HomeSceneView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/ui/layout/UIBannerAutoResize.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "home/art/HomeArt.h"
#include "home/navigation/UIHomeNavigationBar.h"
#include "home/navigation/UIHomeNavigationBarItem.h"
#include "home/scene/UIMenuHomeController.h"
#include "home/search/BoardSearchView.h"
#include "home/songs/UIHomeSongList.h"
#include "home/tabs/UIHomeTabController.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "home/theme/UISnowFx.h"
#include "home/eventseason/UITimer.h"
#include "home/user/UIUserInformation.h"
#include "home/user/UserBarView.h"
#include "home/widgets/UIButton.h"

namespace Quofen::Tessiro::UI {

using engine::Color;
using engine::GameObject;
using engine::ui::IconGlyph;
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

namespace {

// One height for the bar, the page insets above it and the scenery that stands on it, so that they
// move together when it changes.
constexpr float NAV_HEIGHT = UIHomeNavigationBar::NAV_BUTTON_HEIGHT;

// Each theme is one layer with its own CanvasGroup, which is returned so that the whole look can
// be faded through a single alpha.
engine::ui::CanvasGroup* ThemeBackground(RectTransform* root, bool xmas) {
    RectTransform* layer = UiFactory::CreateFill(xmas ? "ThemeXMas" : "ThemeDefault", root);
    auto* group = layer->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->blocksRaycasts = false;
    UiFactory::CreateImage("Gradient", layer, xmas ? UiArt::GRADIENT_XMAS : UiArt::GRADIENT_HOME, Color::white(), {0, 0})
        ->rectTransform()
        ->Stretch();
    // The default look has two soft glows in opposite corners; the Christmas look has one glow, a
    // tree and a strip of snow.
    if (!xmas) {
        UiFactory::CreateImage("GlowPink", layer, UiArt::SOFT_CIRCLE, UiStyle::PRIMARY.WithAlpha(0.22f), {900, 900})
            ->rectTransform()
            ->Place({0, 1}, {-300, -100}, {900, 900});
        UiFactory::CreateImage("GlowTeal", layer, UiArt::SOFT_CIRCLE, UiStyle::SECONDARY.WithAlpha(0.16f), {800, 800})
            ->rectTransform()
            ->Place({1, 0}, {260, 120}, {800, 800});
    } else {
        UiFactory::CreateImage("GlowRed", layer, UiArt::SOFT_CIRCLE, UiStyle::XMAS_ACCENT.WithAlpha(0.22f), {900, 900})
            ->rectTransform()
            ->Place({1, 1}, {300, -60}, {900, 900});
        auto* tree = UiFactory::CreateImage("Tree", layer, HomeArt::XMAS_TREE, Color::Hex(0xFFFFFF, 0.35f), {320, 400});
        // Offset by the bar's height plus 10, so the tree stands just above the navigation bar and
        // not behind it.
        tree->rectTransform()->Place({0, 0}, {-40, NAV_HEIGHT + 10}, {320, 400});
        // Snow on the ground above the bar.
        auto* ground = UiFactory::CreateSliced("Snow", layer, UiArt::PILL, Color::Hex(0xFFFFFF, 0.85f), {1300, 120});
        // The offset is 70 less than the bar's height, so the lower part of the strip lies behind
        // the bar and no gap shows between snow and bar.
        ground->rectTransform()->Place({0.5f, 0}, {0, NAV_HEIGHT - 70}, {1300, 120});
    }
    std::vector<engine::ui::Image*> images;
    // Collected after the last image is made, so that each decoration of the layer is included,
    // inactive ones too. None of them may catch a tap.
    layer->gameObject()->GetComponentsInChildren<engine::ui::Image>(images, true);
    for (auto* g : images) g->raycastTarget = false;
    return group;
}

// A round button of the home page with an optional countdown under it.
engine::ui::Button* RoundButton(RectTransform* parent, const std::string& name, const std::string& sprite,
                                IconGlyph glyph, Color background, Brevani::EventSeason::UITimer** timer) {
    auto* button = UiFactory::CreateIconButton(name, parent, glyph, 112, background, Color::white());
    // An empty sprite name keeps the glyph the button was made with.
    if (!sprite.empty()) {
        // Relies on the icon being the button's first child. Build counts on the same order when
        // it resizes the tree icon and when it stores the season icon.
        auto* icon = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
        icon->SetSprite(sprite);
        icon->color = Color::white();
    }
    // The caller asks for a countdown by passing the address of a timer field; with nullptr, as
    // for the theme buttons, there is no pill and no timer.
    if (timer) {
        auto* pill = UiFactory::CreateSliced("TimerBg", button->rectTransform(), UiArt::PILL, Color::Hex(0x15172E, 0.85f),
                                             {148, 48});
        pill->rectTransform()->Place({0.5f, 0}, {0, -36}, {148, 48});
        // Neither the pill nor its text takes taps, so neither gets in the way of the button they
        // belong to.
        pill->raycastTarget = false;
        auto* text = UiFactory::CreateText("Timer", pill->rectTransform(), "", UiStyle::SMALL, UiStyle::TEXT_ON_DARK,
                                           engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter, {148, 48});
        text->rectTransform()->Stretch();
        text->raycastTarget = false;
        *timer = button->gameObject()->AddComponent<Brevani::EventSeason::UITimer>();
        (*timer)->m_txtTime = text;
        (*timer)->m_format = Brevani::EventSeason::TimeFormat::DayNHour;
        (*timer)->m_isForceFormatLower = true;
    }
    return button;
}

// The Christmas button's idle bounce: "button", a squash and a hop.
std::shared_ptr<engine::anim::SkeletonData> XMasButtonAnimation() {
    using namespace engine::anim;
    // Each key is a time and a value. At 0.12 s the icon is squashed to 0.82 of its height and
    // 1.16 of its width and sinks by 6; at 0.3 s it is stretched to 1.12 by 0.92 and is 14 up; at
    // 0.6 s it is back at rest. All three tracks end where they began, so a replay starts without
    // a jump.
    auto data = std::make_shared<SkeletonData>();
    auto& anim = data->AddAnimation("button", 0.6f);
    anim.timelines.push_back({"Icon", TimelineProperty::ScaleY, {{0, 1}, {0.12f, 0.82f}, {0.3f, 1.12f}, {0.6f, 1}}});
    anim.timelines.push_back({"Icon", TimelineProperty::ScaleX, {{0, 1}, {0.12f, 1.16f}, {0.3f, 0.92f}, {0.6f, 1}}});
    anim.timelines.push_back({"Icon", TimelineProperty::Y, {{0, 0}, {0.12f, -6}, {0.3f, 14}, {0.6f, 0}}});
    return data;
}

void BuildNavigation(RectTransform* root, UIMenuHomeController* home, UIHomeNavigationBar** outBar) {
    RectTransform* board = UiFactory::CreateRect("BoardNavigation", root);
    // Anchored along the whole bottom edge: a width delta of 0 follows the parent's width, while
    // the height stays fixed at NAV_HEIGHT.
    board->SetAnchors({0, 0}, {1, 0});
    board->pivot = {0.5f, 0};
    board->sizeDelta = {0, NAV_HEIGHT};
    board->SetAnchoredPosition({0, 0});
    auto* face = UiFactory::CreateImage("Background", board, UiArt::WHITE, UiStyle::NAV_BAR, {0, 0});
    face->rectTransform()->Stretch();
    home->m_boardNavigation = board->gameObject();

    auto* bar = board->gameObject()->AddComponent<UIHomeNavigationBar>();
    bar->m_iconShop = UiArt::IconPath(IconGlyph::Bag);
    bar->m_iconLeaderboard = UiArt::IconPath(IconGlyph::Trophy);
    bar->m_iconHome = UiArt::IconPath(IconGlyph::House);
    bar->m_iconPK = UiArt::IconPath(IconGlyph::Swords);
    bar->m_iconSearch = UiArt::IconPath(IconGlyph::Search);

    auto* longDetail = UiFactory::CreateImage("LongDetail", board, "", Color::white(), {0, 24});
    auto* ldRect = longDetail->rectTransform();
    ldRect->SetAnchors({0, 1}, {1, 1});
    // The strip's bottom edge is tied to the bar's top edge and lowered by 8, so of its 24 units 8
    // overlap the bar and 16 stand out above it.
    ldRect->pivot = {0.5f, 0};
    ldRect->sizeDelta = {0, 24};
    ldRect->SetAnchoredPosition({0, -8});
    longDetail->raycastTarget = false;
    bar->m_longDetail = longDetail->gameObject()->AddComponent<UIImageBlender>();
    bar->m_longDetail->image = longDetail;

    // The order of these three layers matters: tab backgrounds at the back, the highlight over
    // them, and the items last, so the highlight lies behind the icons and captions.
    RectTransform* backgrounds = UiFactory::CreateFill("Backgrounds", board);
    RectTransform* highlight = UiFactory::CreateRect("Selected", board);
    highlight->SetAnchors({0, 0}, {0, 0});
    // With the pivot in the middle, half the bar's height centres the highlight vertically, and
    // its x is the centre of the marked tab, starting at 0.
    highlight->pivot = {0.5f, 0.5f};
    highlight->SetAnchoredPosition({0, NAV_HEIGHT / 2});
    auto* plate = UiFactory::CreateSliced("Plate", highlight, UiArt::ROUNDED_SMALL, Color::Hex(0x2B2E52), {0, 0});
    // Stretched to the highlight with small insets, so the plate follows whatever size the
    // highlight is given.
    plate->rectTransform()->Stretch(6, 6, 10, 0);
    plate->raycastTarget = false;
    auto* badge = UiFactory::CreateImage("Badge", highlight, UiArt::CIRCLE, UiStyle::PRIMARY, {136, 136});
    // Takes its height from the active icon's position, so the circle stays behind the raised icon
    // if that constant changes.
    badge->rectTransform()->Place({0.5f, 0.5f}, {0, UIHomeNavigationBarItem::ICON_POSITION_ACTIVE.y}, {136, 136});
    badge->raycastTarget = false;
    auto* shortDetail = UiFactory::CreateImage("ShortDetail", highlight, "", Color::white(), {64, 64});
    shortDetail->rectTransform()->Place({0.5f, 0.5f}, {52, 112}, {64, 64});
    shortDetail->raycastTarget = false;
    bar->m_shortDetail = shortDetail->gameObject()->AddComponent<UIImageBlender>();
    bar->m_shortDetail->image = shortDetail;
    bar->m_selectedRect = highlight;

    RectTransform* items = UiFactory::CreateFill("Items", board);
    // Each pass adds one background and one item, so entry i of m_rectIcons and entry i of
    // m_uiNavs belong to the same tab.
    for (int i = 0; i < 5; ++i) {
        auto* bg = UiFactory::CreateImage("Bg" + std::to_string(i), backgrounds, UiArt::WHITE, Color::clear(),
                                          {100, NAV_HEIGHT});
        // Both anchors sit in the bottom left corner, which makes position and width plain
        // numbers, independent of the bar's width.
        bg->rectTransform()->SetAnchors({0, 0}, {0, 0});
        bg->raycastTarget = false;
        bar->m_rectIcons.push_back(bg->rectTransform());

        // A fully transparent image serves as the tap area of the whole tab. The icon and caption
        // on top of it ignore taps, so it is this image that receives them.
        auto* hit = UiFactory::CreateImage("Item" + std::to_string(i), items, UiArt::WHITE, Color::clear(),
                                           {100, NAV_HEIGHT});
        RectTransform* button = hit->rectTransform();
        button->SetAnchors({0, 0}, {0, 0});
        auto* press = hit->gameObject()->AddComponent<engine::ui::Button>();
        press->targetGraphic = hit;
        auto* item = hit->gameObject()->AddComponent<UIHomeNavigationBarItem>();
        item->m_rectButton = button;
        RectTransform* iconRoot = UiFactory::CreateRect("Icon", button);
        iconRoot->Place({0.5f, 0.5f}, {0, 0}, {72, 72});
        auto* icon = UiFactory::CreateImage("Image", iconRoot, "", Color::white(), {72, 72});
        icon->rectTransform()->Stretch();
        // Keeps an icon that is not square from being distorted by the square of 72.
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        item->m_objIcon = iconRoot;
        item->imgTabIcon = icon;
        RectTransform* mask = UiFactory::CreateRect("TextMask", button);
        mask->SetAnchors({0, 0}, {1, 0});
        mask->pivot = {0.5f, 0};
        // The mask starts with no height, so the caption inside is clipped away completely until
        // the mask is given some.
        mask->sizeDelta = {0, 0};
        mask->SetAnchoredPosition({0, 4});
        mask->gameObject()->AddComponent<engine::ui::RectMask>();
        auto* caption = UiFactory::CreateText("Caption", mask, "", UiStyle::CAPTION, Color::white(),
                                              engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                              {280, 72});
        caption->rectTransform()->Place({0.5f, 0}, {0, 4}, {280, 72});
        caption->raycastTarget = false;
        item->m_txtMask = mask;
        item->txtTabName = caption;
        // The item pointer is captured by value, so each button calls its own tab and not the last
        // one made.
        press->onClick.AddListener(item, [item] { item->OnClickTab(); });
        bar->m_uiNavs.push_back(item);
    }
    *outBar = bar;
}

}  // namespace

// The scene argument is not needed. Build can also be called directly by code that wants the
// controller it returns.
void HomeSceneView::BuildScene(engine::Scene&) { Build(); }

UIMenuHomeController* HomeSceneView::Build() {
    // Must come first, since the buttons and the Christmas background below ask for HomeArt
    // sprites by name.
    HomeArt::EnsureRegistered();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = UiStyle::BACKGROUND_BOTTOM;

    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    RectTransform* root = canvas->rectTransform();
    // The controller is added before the parts are built, because its fields are filled as they
    // are made and the tap handlers capture it.
    auto* home = canvas->gameObject()->AddComponent<UIMenuHomeController>();

    // Index 0 is the default theme and index 1 the Christmas theme; the lines below hide the
    // second by that index.
    home->m_canvasThemes = {ThemeBackground(root, false), ThemeBackground(root, true)};
    // The default look until the controller sets the theme up.
    home->m_canvasThemes[1]->alpha = 0;
    home->m_canvasThemes[1]->gameObject()->SetActive(false);
    RectTransform* themes = UiFactory::CreateFill("ThemeLayer", root);
    // Both groups were made directly under the canvas and now move into one layer. Passing false
    // keeps their layout values relative to the new parent, which fills the same area.
    for (auto* group : home->m_canvasThemes) group->transform()->SetParent(themes, false);
    RectTransform* snow = UiFactory::CreateFill("SnowFx", root);
    // The snow is built first and hidden afterwards, so it is complete when the object is switched
    // on.
    snow->gameObject()->AddComponent<UISnowFx>()->Build();
    home->m_snowFx = snow->gameObject();
    snow->gameObject()->SetActive(false);

    // Everything over the background gives room to the banner, so the
    // navigation bar sits above a bottom banner instead of under it.
    RectTransform* board = UiFactory::CreateFill("Board", root);
    auto* banner = board->gameObject()->AddComponent<UIBannerAutoResize>();
    banner->m_mainCanvas = canvas;
    banner->m_boardResizer = board;
    // From here on root means the board. The pages, the user bar and the navigation therefore
    // shrink with it for the banner, while the themes and the snow stay children of the canvas and
    // keep filling the screen.
    root = board;

    // The home page itself: the song area under its title row.
    RectTransform* homePage = UiFactory::CreateFill("HomePage", root);
    // The same insets as for the Pages layer below, so a page that slides in covers exactly the
    // area of the home page.
    homePage->Stretch(0, 0, CONTENT_TOP, NAV_HEIGHT);
    auto* title = UiFactory::CreateText("Title", homePage, "Songs", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK,
                                        engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleLeft, {500, 100});
    title->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -24}, {500, 100});
    RectTransform* songs = UiFactory::CreateRect("SongList", homePage);
    songs->Stretch(0, 0, 140, 16);
    UIHomeSongList* list = BoardSearchView::BuildHomeSongs(songs);
    // The parent of the category button is stored, so switching it on or off takes the whole row
    // along and not the button alone.
    home->m_buttonSongCatory = list->m_btnSongCat->transform()->parent()->gameObject();

    // Buttons of the home page only: the theme switch and the two events.
    RectTransform* group = UiFactory::CreateRect("ButtonHomeGroup", homePage);
    group->Place({1, 1}, {-UiStyle::MARGIN, -18}, {420, 112});
    home->m_btnHomeGroup = group->gameObject();
    // The two theme buttons share one place and one handler, so just one of them is meant to be
    // visible at a time. Both are stored so that either can be shown.
    auto* toXMas = RoundButton(group, "ButtonXMasTheme", HomeArt::SNOWFLAKE, IconGlyph::Gift, Color::Hex(0x1F6F4A), nullptr);
    toXMas->rectTransform()->Place({1, 0.5f}, {0, 0}, {112, 112});
    toXMas->onClick.AddListener(home, [home] { home->OnButtonThemeXMas(); });
    home->m_btnXMasTheme = toXMas->gameObject();
    auto* toDefault = RoundButton(group, "ButtonDefaultTheme", "", IconGlyph::House, Color::Hex(0x3A2D6B), nullptr);
    toDefault->rectTransform()->Place({1, 0.5f}, {0, 0}, {112, 112});
    toDefault->onClick.AddListener(home, [home] { home->OnButtonThemeXMas(); });
    home->m_btnDefaultTheme = toDefault->gameObject();
    auto* xmasEvent = RoundButton(group, "ButtonXMasEvent", HomeArt::XMAS_TREE, IconGlyph::Gift, UiStyle::XMAS_ACCENT,
                                  &home->m_xmasTimer);
    // The buttons sit 136 apart, which is their width of 112 plus a gap of 24: the theme switch at
    // 0, this one at -136 and the season at -272. The last one ends at 272 + 112 = 384, within the
    // group's 420.
    xmasEvent->rectTransform()->Place({1, 0.5f}, {-136, 0}, {112, 112});
    xmasEvent->onClick.AddListener(home, [home] { home->OnButtonXMasEvent(); });
    home->m_btnXMasEvent = xmasEvent->gameObject();
    // The tree is taller than wide, so the icon gets 72 by 90, the same 0.8 ratio as the 320 by
    // 400 tree in the background.
    xmasEvent->transform()->GetChild(0)->gameObject()->transformAs<RectTransform>()->sizeDelta = {72, 90};
    home->m_btnXMasAnim = xmasEvent->gameObject()->AddComponent<engine::anim::SkeletonAnimation>();
    home->m_btnXMasAnim->skeletonData = XMasButtonAnimation();
    // Without looping the bounce runs once, for 0.6 s, each time it is played.
    home->m_btnXMasAnim->loop = false;
    auto* noti = UiFactory::CreateImage("Noti", xmasEvent->rectTransform(), UiArt::CIRCLE, UiStyle::GOLD, {30, 30});
    noti->rectTransform()->Place({1, 1}, {-4, -4}, {30, 30});
    // The dot overlaps the corner of the button and must let taps through to it.
    noti->raycastTarget = false;
    home->m_notiXMasEvent = noti->gameObject();
    auto* season = RoundButton(group, "ButtonSeasonGift", "", IconGlyph::Gift, UiStyle::SECONDARY, &home->m_seasonTimer);
    season->rectTransform()->Place({1, 0.5f}, {-272, 0}, {112, 112});
    season->onClick.AddListener(home, [home] { home->OnButtonEventSeason(); });
    home->m_btnSeasonGift = season->gameObject();
    // The image itself is kept, not just the button, so that the season's own picture can replace
    // the gift glyph.
    home->m_seasonIcon = season->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();

    // The other pages slide over the home page, between the bars.
    RectTransform* content = UiFactory::CreateFill("Pages", root);
    content->Stretch(0, 0, CONTENT_TOP, NAV_HEIGHT);
    auto* tabs = content->gameObject()->AddComponent<UIHomeTabController>();
    // The tab controller sits on the very rect it uses as its content, so the pages share this
    // area's insets.
    tabs->m_content = content;
    home->m_tabController = tabs;

    // The user bar and the navigation are made after the pages and so lie over them while they
    // slide.
    UserBarView::Build(root);
    BuildNavigation(root, home, &home->m_navigationBar);

    // Notices and the home popups open over everything.
    PopUpTemplates::BuildPopupLayer();
    return home;
}

}  // namespace Quofen::Tessiro::UI
