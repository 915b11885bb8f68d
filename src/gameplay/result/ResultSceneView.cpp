/*
 * Builds the result screen's object tree and hands its widgets to a ZD_ResultController through
 * the controller's fields. Build makes the camera and the canvas, lets BuildView fill the canvas
 * and adds the popup layer last; BuildScene takes the same path and drops the returned controller.
 * Inside BuildView the background hangs directly under the canvas, and what follows hangs under a
 * board that is given to the banner component. Pieces that depend on the result, such as the gold
 * stars and the candy board, are built inactive.
 */
#include "gameplay/result/ResultSceneView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/resources/Resources.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/layout/UIBannerAutoResize.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "gameplay/result/UIPopUpFreeSong.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/ui/GameplayUi.h"

namespace Quofen::Tessiro::UI {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Forwards to the gameplay's shared label helper and adds only this screen's defaults, bold and
// centred.
Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color, Vector2 anchor,
            Vector2 at, Vector2 box, FontStyle style = FontStyle::Bold, TextAnchor align = TextAnchor::MiddleCenter) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, align);
}

} // namespace

// Expects the transform of the canvas object itself: the controller is added to that object, and
// the Canvas component is looked up on it.
ZD_ResultController* ResultSceneView::BuildView(engine::Transform* canvasRoot) {
    auto* controller = canvasRoot->gameObject()->AddComponent<ZD_ResultController>();
    // Only the template's path is stored; this function neither instantiates nor opens the popup.
    controller->m_popupFreeSong = UIPopUpFreeSong::TEMPLATE_PATH;
    Image* bg = UiFactory::CreateImage("Background", canvasRoot, engine::ui::UiArt::GRADIENT_HOME, Color::white());
    bg->rectTransform()->Stretch();
    // Decoration that fills the whole screen, so it is kept out of raycasts.
    bg->raycastTarget = false;
    // Everything but the background gives room to the banner.
    RectTransform* board = UiFactory::CreateFill("Board", canvasRoot);
    auto* banner = board->gameObject()->AddComponent<UIBannerAutoResize>();
    banner->m_isAutoResize = false;
    // Has to be read while canvasRoot still means the canvas; a few lines down the name is pointed
    // at the board.
    banner->m_mainCanvas = canvasRoot->gameObject()->GetComponent<engine::ui::Canvas>();
    banner->m_boardResizer = board;
    controller->m_uiBanner = banner;
    // From here on the parameter names the board, so every later widget becomes its child. A
    // widget parented before this line stays outside the board and would not follow its size.
    canvasRoot = board;

    // The player's bar along the top, right of the Home button; the home
    // screens provide its template.
    if (engine::Templates::Has(GameDataFilePath::UI_USER_INFORMATION))
        if (engine::GameObject* bar = engine::Templates::Instantiate(GameDataFilePath::UI_USER_INFORMATION, canvasRoot)) {
            auto* rt = bar->GetComponent<RectTransform>();
            // The bar gives up the width of the Home button plus a gap and moves right by half of
            // that, so with a centred pivot its right edge stays where the template put it. If the
            // two add up to 100, the bar gets 100 narrower and moves 50.
            const float homeButton = UiStyle::BUTTON_LARGE + UiStyle::GAP_RELATED;
            rt->sizeDelta = {rt->sizeDelta.x - homeButton, rt->sizeDelta.y};
            rt->SetAnchoredPosition({rt->anchoredPosition().x + homeButton / 2, rt->anchoredPosition().y});
        }

    // The result card: song, stars and score.
    RectTransform* card = UiFactory::CreatePanel("ResultCard", canvasRoot, {UiStyle::POPUP_WIDTH, 680});
    // The anchor {0.5, 1} is the top centre of the parent, so the negative y offsets used with it
    // measure downwards from the top edge.
    card->Place({0.5f, 1}, {0, -240}, {UiStyle::POPUP_WIDTH, 680});
    controller->m_txtSongName = Label("SongName", card, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1},
                                      {0, -70}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});
    // Best fit lets a long song name shrink from the title size down to the body size to stay
    // within its box.
    controller->m_txtSongName->resizeTextForBestFit = true;
    controller->m_txtSongName->resizeTextMinSize = UiStyle::BODY;
    controller->m_txtSongName->resizeTextMaxSize = UiStyle::POPUP_TITLE;
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 this gives x = -220, 0 and 220. The middle star is placed 30 units
        // higher and is 200 wide, against 170 for the outer two.
        const float x = (static_cast<float>(i) - 1.0f) * 220.0f;
        const float y = i == 1 ? -230.0f : -260.0f;
        const float size = i == 1 ? 200.0f : 170.0f;
        Image* slot = UiFactory::CreateIcon("StarSlot", card, IconGlyph::Star, size, Color::Hex(0x8E8FA8, 0.35f));
        slot->rectTransform()->Place({0.5f, 1}, {x, y}, {size, size});
        slot->raycastTarget = false;
        // Shares the place and size of the faint slot made just before it, so a star that was not
        // earned still shows as an empty slot.
        Image* star = UiFactory::CreateIcon("StarVFX", card, IconGlyph::Star, size, UiStyle::GOLD);
        star->rectTransform()->Place({0.5f, 1}, {x, y}, {size, size});
        star->raycastTarget = false;
        star->gameObject()->SetActive(false);
        // Entries run from left to right, so entry 0 is the left star. Each holds the gold icon's
        // object, and activating it lights that star.
        controller->m_vfxStar[static_cast<std::size_t>(i)] = star->gameObject();
    }
    Label("ScoreCaption", card, "SCORE", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY, {0.5f, 1}, {0, -440},
          {400, 50});
    controller->m_txtScore = Label("Score", card, "0", 110, UiStyle::PRIMARY, {0.5f, 1}, {0, -535}, {600, 130});

    // Christmas candies, while that event runs.
    RectTransform* candy = UiFactory::CreatePanel("BoardCandy", canvasRoot, {420, 110});
    candy->Place({0.5f, 1}, {0, -940}, {420, 110});
    controller->m_txtTotalCandy = Label("TotalCandy", candy, "0", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0, 0.5f},
                                        {140, 0}, {160, 80});
    controller->m_txtAddingCandy = Label("AddingCandy", candy, "", UiStyle::BODY, UiStyle::PRIMARY, {1, 0.5f},
                                         {-110, 0}, {160, 80});
    candy->gameObject()->SetActive(false);
    // The controller gets the whole board, so that both candy texts can be shown or hidden with
    // one object.
    controller->m_boardCandy = candy->gameObject();

    // Songs to play next.
    RectTransform* list = UiFactory::CreateRect("NextSongs", canvasRoot);
    list->Place({0.5f, 1}, {0, -1000}, {1080, 640});
    Label("Title", list, "Play next", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -24}, {800, 56});
    RectTransform* rows = UiFactory::CreateRect("Rows", list);
    rows->Stretch(0, 0, 72, 0);
    controller->m_songList = SongListViews::BuildList(rows, true);

    // Replay, Next, Home.
    engine::ui::Button* replay = UiFactory::CreateButton("ButtonReplay", canvasRoot, "Replay",
                                                         engine::ui::ButtonStyle::Secondary, {400, UiStyle::BUTTON_LARGE});
    // With Next at x = 220 and both buttons 400 wide, the centres lie 440 apart and leave a gap of
    // 40.
    replay->rectTransform()->Place({0.5f, 0}, {-220, 160}, {400, UiStyle::BUTTON_LARGE});
    controller->m_btnReplay = replay;
    engine::ui::Button* next = UiFactory::CreateButton("ButtonNext", canvasRoot, "Next", engine::ui::ButtonStyle::Primary,
                                                       {400, UiStyle::BUTTON_LARGE});
    next->rectTransform()->Place({0.5f, 0}, {220, 160}, {400, UiStyle::BUTTON_LARGE});
    controller->m_btnNext = next;
    engine::ui::Button* home = UiFactory::CreateIconButton("ButtonHome", canvasRoot, IconGlyph::House, UiStyle::BUTTON_LARGE,
                                                           UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    // Home and the event button further down share one top offset, SAFE_TOP plus 16, and mirror
    // each other at the left and right margins.
    home->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -UiStyle::SAFE_TOP - 16}, {UiStyle::BUTTON_LARGE, UiStyle::BUTTON_LARGE});
    controller->m_btnHome = home;
    engine::ui::Button* xmas = UiFactory::CreateIconButton("ButtonXMasEvent", canvasRoot, IconGlyph::Gift, UiStyle::BUTTON_LARGE,
                                                           UiStyle::XMAS_ACCENT, UiStyle::TEXT_ON_DARK);
    xmas->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP - 16}, {UiStyle::BUTTON_LARGE, UiStyle::BUTTON_LARGE});
    // Starts inactive; its place is already fixed, so showing it moves nothing else built here.
    xmas->gameObject()->SetActive(false);
    controller->m_btnXMasEvent = xmas;
    return controller;
}

// The scene builder's signature has no room for a result, so the controller is dropped here;
// callers that need it use Build.
void ResultSceneView::BuildScene(engine::Scene&) { Build(); }

ZD_ResultController* ResultSceneView::Build() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = UiStyle::BACKGROUND_BOTTOM;
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    ZD_ResultController* controller = BuildView(canvas->rectTransform());
    PopUpTemplates::BuildPopupLayer();
    return controller;
}

} // namespace Quofen::Tessiro::UI
