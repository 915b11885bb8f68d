/*
 * Builds the shop page in code and registers it as a template. RegisterAll hands BuildShop to the
 * template store; when it runs, it lays down the background, a full-size content panel for each
 * tab and the tab bar on top. The builders create the widgets and store them in the fields of the
 * shop, promotion, season pack and tab components, which run the page from then on. A widget that
 * isn't stored there can't be reached by those components.
 */
#include "home/shop/ShopTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gameplay/theme/ThemeBackgrounds.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "gameplay/theme/UIButtonThemesInGame.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/eventseason/UITimer.h"
#include "home/shop/ShopThemePreviews.h"
#include "home/shop/UIPopUpShopThemesInGame.h"
#include "home/shop/UISeasonPackItem.h"
#include "home/shop/UIShopPromotion.h"
#include "home/shop/UIShopTabView.h"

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

constexpr float TAB_BAR_TOP = 24;
// Both tabs start their content here, which leaves the space above for the tab bar.
constexpr float BOARD_TOP = 172;
constexpr Vector2 BOARD_SIZE{640, 1100};
constexpr float STRIP_HEIGHT = 216;
constexpr float ACTIONS_BOTTOM = 24;
// The strip sits above the row of action buttons: the row's own bottom margin, one button's
// height, then a gap of 24.
constexpr float STRIP_BOTTOM = ACTIONS_BOTTOM + UiStyle::BUTTON_LARGE + 24;
constexpr float CARD_HEIGHT = 800;
constexpr float REWARD_ICON = 180;

// BuildShop casts the root's transform to a RectTransform, so the root has to be created with one.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color, Vector2 anchor,
            Vector2 at, Vector2 box, FontStyle style = FontStyle::Bold) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, TextAnchor::MiddleCenter);
}

// Puts a button in the row at the foot of the page, with x counted from the middle: 0 is centred,
// and negative values lie to the left.
engine::ui::Button* ActionButton(const char* name, RectTransform* parent, const std::string& caption, ButtonStyle style,
                                 float x, float width) {
    auto* button = UiFactory::CreateButton(name, parent, caption, style, {width, UiStyle::BUTTON_LARGE});
    button->rectTransform()->Place({0.5f, 0}, {x, ACTIONS_BOTTOM}, {width, UiStyle::BUTTON_LARGE});
    return button;
}

// The order of contents has to follow the captions, themes first and promotion second, and there
// must be two of them. The tabs, labels and contents are appended together, so one index means the
// same tab in all three lists.
void BuildTabBar(RectTransform* page, UIShopTabView* tabs, const std::vector<RectTransform*>& contents) {
    const float width = 2 * UIShopTabView::TAB_WIDTH + 16;
    // The bar's colour shows through the selected tab.
    Image* bar = UiFactory::CreateSliced("TabBar", page, UiArt::PILL, UiStyle::PRIMARY, {width, UIShopTabView::TAB_HEIGHT + 16});
    bar->rectTransform()->Place({0.5f, 1}, {0, -TAB_BAR_TOP}, {width, UIShopTabView::TAB_HEIGHT + 16});
    const char* captions[] = {"THEMES", "PROMOTION"};
    for (int i = 0; i < 2; ++i) {
        Image* face = UiFactory::CreateSliced(i == 0 ? "TabThemes" : "TabPromotion", bar->rectTransform(), UiArt::PILL,
                                              Color::white(), {UIShopTabView::TAB_WIDTH, UIShopTabView::TAB_HEIGHT});
        // Half a tab plus 4 on either side of the middle leaves a gap of 8 between the tabs. The
        // pair is then 2 * TAB_WIDTH + 8 wide, which leaves 4 of the bar's width at each end.
        const float x = (i == 0 ? -1.0f : 1.0f) * (UIShopTabView::TAB_WIDTH / 2 + 4);
        face->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, {UIShopTabView::TAB_WIDTH, UIShopTabView::TAB_HEIGHT});
        auto* button = face->gameObject()->AddComponent<engine::ui::Button>();
        button->tintTransition = false;
        Text* label = UiFactory::CreateText("Label", face->rectTransform(), captions[i], UiStyle::BODY,
                                            UiStyle::TEXT_ON_PANEL_SECONDARY, FontStyle::Bold, TextAnchor::MiddleCenter);
        label->rectTransform()->Stretch();
        // The label covers the whole face, so it lets taps through to the button under it.
        label->raycastTarget = false;
        tabs->m_tabs.emplace_back(button);
        tabs->m_txtTabs.emplace_back(label);
        tabs->m_tabContents.emplace_back(contents[static_cast<std::size_t>(i)]->gameObject());
    }
    tabs->m_colorOn = UiStyle::TEXT_ON_DARK;
    tabs->m_colorOff = UiStyle::TEXT_ON_PANEL_SECONDARY;
    // Wired by position, so this has to follow the loop that fills m_tabs. Changing the order of
    // the captions means changing these two lines as well.
    tabs->m_tabs[0]->onClick.AddListener(tabs, [tabs] { tabs->OnTabThemes(); });
    tabs->m_tabs[1]->onClick.AddListener(tabs, [tabs] { tabs->OnTabPromotion(); });
}

void BuildThemes(RectTransform* content, UIPopUpShopThemesInGame* shop) {
    shop->m_transPopUp = content;
    // The board shrinks towards its top edge on 16:9 phones.
    RectTransform* board = UiFactory::CreatePanel("BoardPreview", content, BOARD_SIZE, UiStyle::PANEL);
    board->Place({0.5f, 1}, {0, -BOARD_TOP}, BOARD_SIZE);
    shop->m_boardPreview = board;
    // The picture is 600 by 1060 inside the 640 by 1100 board, which leaves a border of 20 all
    // round.
    Image* preview = UiFactory::CreateImage("Preview", board, "", Color::white(), {BOARD_SIZE.x - 40, BOARD_SIZE.y - 40});
    preview->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {BOARD_SIZE.x - 40, BOARD_SIZE.y - 40});
    preview->raycastTarget = false;
    shop->m_imgPreview = preview;

    // The strip's origin is the left edge of a viewport as wide as the page,
    // so centring a button is half the page's width minus its place.
    RectTransform* viewport = UiFactory::CreateRect("Themes", content);
    // Anchored to both side edges with a width delta of 0, the viewport is as wide as the page on
    // any screen.
    viewport->SetAnchors({0, 0}, {1, 0});
    viewport->pivot = {0, 0.5f};
    viewport->sizeDelta = {0, STRIP_HEIGHT};
    // The pivot is at mid-height, so half the strip's height, 108, is added to bring its lower
    // edge to STRIP_BOTTOM.
    viewport->SetAnchoredPosition({0, STRIP_BOTTOM + STRIP_HEIGHT / 2});
    RectTransform* strip = UiFactory::CreateRect("Content", viewport);
    // The strip starts with no width. Its pivot is on the left edge, so that edge stays put when
    // the strip is widened for its buttons.
    strip->anchorMin = strip->anchorMax = {0, 0.5f};
    strip->pivot = {0, 0.5f};
    strip->sizeDelta = {0, STRIP_HEIGHT};
    strip->SetAnchoredPosition({0, 0});
    shop->m_transContent = strip;
    // Only the path is stored, so the button's template has to be registered before the shop makes
    // any; RegisterAll sees to that.
    shop->m_preButtonThemes = Brevani::UIButtonThemesInGame::TEMPLATE_PATH;

    // The four buttons share one row and overlap if all are visible. Unlock and Use both take the
    // middle, from -260 to 260, while In use and Play stand side by side, from -460 to -20 and
    // from 20 to 460.
    shop->m_btnUnlockAds = ActionButton("ButtonUnlockAds", content, "Unlock", ButtonStyle::Secondary, 0, 520);
    Image* video = UiFactory::CreateIcon("Video", shop->m_btnUnlockAds->rectTransform(), IconGlyph::Video, 56,
                                         UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0, 0.5f}, {56, 3}, {56, 56});
    video->raycastTarget = false;
    shop->m_btnUse = ActionButton("ButtonUse", content, "Use", ButtonStyle::Primary, 0, 520);
    shop->m_btnInUse = ActionButton("ButtonInUse", content, "In use", ButtonStyle::Light, -240, 440);
    // Tells the state of the theme and takes no taps.
    shop->m_btnInUse->interactable = false;
    shop->m_btnPlay = ActionButton("ButtonPlay", content, "Play", ButtonStyle::Primary, 240, 440);
}

// Draws one reward as a slot of 200 by 250 with a 160 square icon 20 below its top and the caption
// at its foot. x is the slot's offset from the middle of the card.
void RewardIcon(RectTransform* card, float x, const std::string& sprite, const char* caption) {
    Image* back = UiFactory::CreateSliced("Reward", card, UiArt::ROUNDED_SMALL, Color::Hex(0x22223B, 0.06f),
                                          {REWARD_ICON + 20, REWARD_ICON + 70});
    back->raycastTarget = false;
    RectTransform* slot = back->rectTransform();
    slot->Place({0.5f, 1}, {x, -264}, {REWARD_ICON + 20, REWARD_ICON + 70});
    Image* icon = UiFactory::CreateImage("Icon", slot, sprite, Color::white(), {REWARD_ICON - 20, REWARD_ICON - 20});
    icon->rectTransform()->Place({0.5f, 1}, {0, -20}, {REWARD_ICON - 20, REWARD_ICON - 20});
    icon->raycastTarget = false;
    Label("Label", slot, caption, UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY, {0.5f, 0}, {0, 30},
          {REWARD_ICON, 44}, FontStyle::Normal);
}

// An id that isn't in the season table still gives a card: the id stands in for the name, and the
// info text and rewards are left out.
UISeasonPackItem* BuildSeasonCard(RectTransform* board, const std::string& seasonId) {
    RectTransform* card = UiFactory::CreatePanel("SeasonPack", board, {UiStyle::POPUP_WIDTH, CARD_HEIGHT});
    card->Place({0.5f, 1}, {0, 0}, {UiStyle::POPUP_WIDTH, CARD_HEIGHT});
    auto* pack = card->gameObject()->AddComponent<UISeasonPackItem>();
    pack->m_eventSeasonId = seasonId;
    // The card sells one season of the table; its words and rewards are the
    // table's.
    const auto* season = Brevani::EventSeason::EventSeasonDatabase::Instance()->GetSeason(seasonId);
    Label("Name", card, season ? season->Name : seasonId, UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1},
          {0, -70}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 80});
    Label("Info", card, season ? season->Info : "", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY, {0.5f, 1},
          {0, -150}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 80}, FontStyle::Normal);
    if (season) {
        const auto& profiles = UserProfileDatabase::Instance();
        const auto* avatar = profiles.GetAvatar(season->AvatarID());
        const auto* frame = profiles.GetFrame(season->FrameID());
        // 180 + 60 puts the slots at -240, 0 and 240. Each is 200 wide, so 40 is left between
        // neighbours.
        const float step = REWARD_ICON + 60;
        // An avatar or frame missing from the database still gets its slot and caption, so the row
        // keeps its spacing.
        RewardIcon(card, -step, avatar ? avatar->TextureActive : "", "Avatar");
        RewardIcon(card, 0, frame ? frame->TextureActive : "", "Frame");
        RewardIcon(card, step, ThemesInGameDatabase::Instance().GetThemes(season->ThemeID()).Icon, "Theme");
    }
    Text* time = Label("Timer", card, "", UiStyle::BODY, UiStyle::PRIMARY, {0.5f, 1}, {0, -580}, {500, 60});
    // The timer lives on the label's own object, so hiding the label hides the timer with it.
    auto* timer = time->gameObject()->AddComponent<Brevani::EventSeason::UITimer>();
    timer->m_txtTime = time;
    timer->m_isForceFormatLower = true;
    pack->m_uiTimer = timer;
    auto* ads = UiFactory::CreateButton("ButtonAds", card, "", ButtonStyle::Secondary, {520, UiStyle::BUTTON_LARGE});
    ads->rectTransform()->Place({0.5f, 0}, {0, 56}, {520, UiStyle::BUTTON_LARGE});
    Image* video = UiFactory::CreateIcon("Video", ads->rectTransform(), IconGlyph::Video, 56, UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0, 0.5f}, {56, 3}, {56, 56});
    video->raycastTarget = false;
    pack->m_btnAds = ads;
    // The button is made without a caption, and its text is handed to the pack to show the ad
    // count.
    pack->m_txtAdsCount = ads->GetComponentInChildren<Text>(true);
    // Takes the same place and size as the ad button, so the two cover each other unless one is
    // hidden.
    auto* free = UiFactory::CreateButton("ButtonFree", card, "FREE", ButtonStyle::Gold, {520, UiStyle::BUTTON_LARGE});
    free->rectTransform()->Place({0.5f, 0}, {0, 56}, {520, UiStyle::BUTTON_LARGE});
    pack->m_btnFree = free;
    return pack;
}

void BuildPromotion(RectTransform* content) {
    auto* promotion = content->gameObject()->AddComponent<UIShopPromotion>();
    RectTransform* board = UiFactory::CreateRect("BoardSeason", content);
    board->Stretch(0, 0, BOARD_TOP, 0);
    promotion->m_boardSeason = board->gameObject();
    // The packs are a list, but one card is built, at the top of the board. Another one would need
    // a place of its own, since BuildSeasonCard uses a fixed position.
    promotion->m_seasonPacks.emplace_back(BuildSeasonCard(board, ShopTemplates::SEASON_PACK_ID));
}

void BuildShop(GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    // The page covers the home page under it.
    Image* back = UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white());
    back->rectTransform()->Stretch();
    auto* shop = root->AddComponent<UIPopUpShopThemesInGame>();
    // Both contents fill the whole page, the tab bar's area included, so the bar is built after
    // them to lie on top.
    RectTransform* themes = UiFactory::CreateFill("TabThemesContent", rt);
    RectTransform* promotion = UiFactory::CreateFill("TabPromotionContent", rt);
    BuildThemes(themes, shop);
    BuildPromotion(promotion);
    auto* tabs = root->AddComponent<UIShopTabView>();
    BuildTabBar(rt, tabs, {themes, promotion});
}

} // namespace

void ShopTemplates::RegisterAll() {
    // The theme icons are the game scene's; the shop may open before any game.
    Brevani::ThemeBackgrounds::RegisterTemplates();
    Brevani::UIButtonThemesInGame::RegisterTemplate();
    ShopThemePreviews::RegisterSprites();
    // Stops a second call from registering the page again. BuildShop and MakeUiRoot are only
    // handed over here, not run.
    if (!engine::Templates::Has(UIPopUpShopThemesInGame::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpShopThemesInGame::TEMPLATE_PATH, BuildShop, MakeUiRoot);
}

} // namespace Quofen::Tessiro::UI
