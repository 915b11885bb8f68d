/*
 * Assembles the battle result scene and the first-battle popup entirely from code: widgets are
 * created, placed and handed to the controllers through their public fields. BuildCard makes the
 * player card that both the result board and the popup use, and Label makes their texts. Build
 * registers the templates first, then creates camera, canvas and background, and fills the board
 * while the manager's object is inactive. Activating that object is the last step, so whatever the
 * manager reads on waking must be assigned before it. Button clicks go straight to the manager's
 * or the popup's methods; no result is worked out here.
 */
#include "pvp/result/BattleResultSceneView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "pvp/bot/BotResultController.h"
#include "pvp/chat/ChatTemplates.h"
#include "pvp/matching/MatchingTemplates.h"
#include "pvp/result/BattleResultManager.h"
#include "pvp/result/UIPlayerFinished.h"
#include "pvp/result/UITextLoading.h"
#include "pvp/result/UI_PopUp_FinishFirstBattle.h"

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

// Card measures in canvas units. The board's positions for the two cards depend on this width, so
// a wider card needs new x offsets there.
constexpr float CARD_WIDTH = 440;
constexpr float CARD_HEIGHT = 620;
constexpr float AVATAR = 220;

// Makes bold, centred text. The box is given both at creation and to Place, so size and position
// are always set together, and the returned text lets callers adjust the fit or keep it in a
// field.
engine::ui::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size, Color color,
                        Vector2 anchor, Vector2 at, Vector2 box) {
    auto* t = UiFactory::CreateText(name, parent, text, size, color, FontStyle::Bold, TextAnchor::MiddleCenter, box);
    t->rectTransform()->Place(anchor, at, box);
    return t;
}

// A result card: avatar in its frame, name, final score, the winner label
// (a ribbon reading WINNER, DRAW for a draw) and the points of the battle.
UIPlayerFinished* BuildCard(RectTransform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                            Color accent) {
    RectTransform* card = UiFactory::CreatePanel(name, parent, {CARD_WIDTH, CARD_HEIGHT});
    card->Place(anchor, at, {CARD_WIDTH, CARD_HEIGHT});
    // The view sits on the card's own object, so the card can be reached from the view through
    // gameObject(), as Build does to attach the chat text box.
    auto* view = card->gameObject()->AddComponent<UIPlayerFinished>();
    engine::ui::Image* avatar = UiFactory::CreateImage("Avatar", card, UiArt::CIRCLE, UiStyle::SILVER, {AVATAR, AVATAR});
    avatar->rectTransform()->Place({0.5f, 1}, {0, -70}, {AVATAR, AVATAR});
    engine::ui::Image* frame = UiFactory::CreateImage("Frame", card, UiArt::RING, accent, {AVATAR + 40, AVATAR + 40});
    frame->rectTransform()->Place({0.5f, 1}, {0, -50}, {AVATAR + 40, AVATAR + 40});
    view->imgAvatar = avatar;
    view->imgFrame = frame;
    // The offsets follow from the avatar size: -220 - 110 puts the name at -330 and -220 - 170
    // puts the score at -390. The 60 between them is the height of the name box.
    view->txtName = Label(card, "Name", "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -AVATAR - 110},
                          {CARD_WIDTH - 40, 60});
    // A long player name shrinks from the body size down to the small size to fit its box.
    view->txtName->resizeTextForBestFit = true;
    view->txtName->resizeTextMinSize = UiStyle::SMALL;
    view->txtName->resizeTextMaxSize = UiStyle::BODY;
    view->txtScore = Label(card, "Score", "0", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1},
                           {0, -AVATAR - 170}, {CARD_WIDTH - 40, 100});

    engine::ui::Image* ribbon = UiFactory::CreateSliced("WinnerLabel", card, UiArt::ROUNDED_SMALL, UiStyle::GOLD,
                                                        {260, 64});
    // The positive y from the top anchor lifts the ribbon past the card's upper edge, while the
    // other top-anchored parts use negative offsets and lie inside.
    ribbon->rectTransform()->Place({0.5f, 1}, {0, 32}, {260, 64});
    auto* ribbonText = Label(ribbon->rectTransform(), "Text", "WINNER", UiStyle::SMALL, Color::white(), {0.5f, 0.5f},
                             {0, 0}, {260, 64});
    // Hidden at first, since no outcome is known when the card is built. The text is a child of
    // the ribbon, so it appears and disappears with it.
    ribbon->gameObject()->SetActive(false);
    view->winnerLabel = ribbon;
    // A draw gets the same art as the ribbon already has, so its shape does not change with the
    // outcome.
    view->drawSprite = UiArt::ROUNDED_SMALL;
    view->txtWinner = ribbonText;

    // The points text gets a parent row of its own: resultPoint is the object to show or hide,
    // txtPoint the text to fill. Both must be set, because the row starts inactive.
    RectTransform* points = UiFactory::CreateRect("ResultPoint", card);
    points->Place({0.5f, 0}, {0, 70}, {CARD_WIDTH - 40, 80});
    view->txtPoint = Label(points, "Point", "", UiStyle::POPUP_TITLE, UiStyle::PRIMARY, {0.5f, 0.5f}, {0, 0},
                           {CARD_WIDTH - 40, 80});
    points->gameObject()->SetActive(false);
    view->resultPoint = points->gameObject();
    return view;
}

// Creates the root for the popup template. It has to carry a RectTransform, because
// BuildFinishFirstBattle fetches the root's transform as one and stretches it.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

// Fills an instance of the first-battle popup on the root it is given: a veil, a panel, one local
// player card and two buttons. The popup component goes on the root itself.
void BuildFinishFirstBattle(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {UiStyle::POPUP_WIDTH, 1100});
    panel->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 1100});
    auto* popup = root->AddComponent<UI_PopUp_FinishFirstBattle>();
    Label(panel, "Title", "Your first battle!", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1},
          {0, -UiStyle::MARGIN - 45}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});
    popup->uiLocalPlayer = BuildCard(panel, "PlayerLocal", {0.5f, 1}, {0, -170}, UiStyle::GOLD);
    engine::ui::Button* rematch = UiFactory::CreateButton("ButtonRematch", panel, "Battle again",
                                                          engine::ui::ButtonStyle::Primary, {480, UiStyle::BUTTON_LARGE});
    rematch->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN + UiStyle::BUTTON_LARGE / 2},
                                    {480, UiStyle::BUTTON_LARGE});
    // The lambda holds a plain pointer to the popup. The button lies under the same root as the
    // popup component, so the two belong together.
    rematch->onClick.AddListener(popup, [popup] { popup->OnButtonRematch(); });
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, engine::ui::IconGlyph::Close, 96,
                                                            Color::Hex(0x000000, 0.12f), UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-70, -70}, {96, 96});
    // Only handed over through the field; unlike the rematch button, no click action is bound at
    // this point.
    popup->m_btnClosePopUp = close;
}

}  // namespace

// Can be called again, as Build does each time it runs: the Has check keeps the popup path from
// being registered twice. The path is the manager's own constant, so both sides use the same key.
void BattleResultSceneView::RegisterTemplates() {
    if (!engine::Templates::Has(BattleResultManager::FINISH_FIRST_BATTLE_PATH))
        engine::Templates::Register(BattleResultManager::FINISH_FIRST_BATTLE_PATH, BuildFinishFirstBattle, MakeUiRoot);
    ChatTemplates::RegisterAll();
}

// The scene argument is not used, and the manager that Build returns is dropped here. Call Build
// directly when the manager is needed.
void BattleResultSceneView::BuildScene(engine::Scene&) { Build(); }

BattleResultManager* BattleResultSceneView::Build() {
    RegisterTemplates();
    MatchingTemplates::RegisterAll();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = UiStyle::BACKGROUND_BOTTOM;
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    RectTransform* root = canvas->rectTransform();
    engine::ui::Image* bg = UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME, Color::white());
    bg->rectTransform()->Stretch();
    // The background covers the whole canvas, so it is taken out of touch hit testing.
    bg->raycastTarget = false;

    // The controller's object starts inactive so its fields are in place
    // before its enable step joins the room service.
    engine::GameObject* managerObject = engine::GameObject::CreateWith<RectTransform>("BattleResultManager", root);
    managerObject->transformAs<RectTransform>()->Stretch();
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<BattleResultManager>();
    // The title, cards and buttons are parented to the manager's own rect, so they stay inactive
    // with it until the end of Build. The background hangs on the canvas root instead.
    auto* board = managerObject->transformAs<RectTransform>();

    // The win title is just a starting text; the outcome is not known while the scene is being
    // built.
    manager->titleResult = Label(board, "TitleResult", BattleResultManager::WIN_TITLE, UiStyle::SCREEN_TITLE,
                                 UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -220}, {900, 140});
    auto* waiting = Label(board, "TextLoading", "", UiStyle::BODY, UiStyle::TEXT_ON_DARK_SECONDARY, {0.5f, 1},
                          {0, -340}, {900, 70});
    // The loading component shares the object of the text it is given, so switching that object
    // off hides the message and stops its component together.
    auto* loading = waiting->gameObject()->AddComponent<UITextLoading>();
    loading->txtMsg = waiting;
    manager->textLoading = loading;
    // The song card: the cover in a rounded frame beside the name.
    engine::ui::Image* songCard = UiFactory::CreateSliced("SongCard", board, UiArt::ROUNDED_SMALL, Color::Hex(0xFFFFFF, 0.12f),
                                                          {700, 120});
    songCard->rectTransform()->Place({0.5f, 1}, {0, -390}, {700, 120});
    engine::ui::Image* cover = UiFactory::CreateImage("Cover", songCard->rectTransform(), "", Color::white(), {96, 96});
    cover->rectTransform()->Place({0, 0.5f}, {12, 0}, {96, 96});
    // Cover art that is not square keeps its proportions inside the 96 by 96 box; a 2:1 picture
    // would show as 96 by 48.
    cover->preserveAspect = true;
    manager->imgSongCover = cover;
    // The shift of 54 leaves the card's left end to the cover: on the 700 wide card the name box
    // is centred at 350 + 54 = 404 and spans 124 to 684.
    manager->txtSongName = Label(songCard->rectTransform(), "SongName", "", UiStyle::BODY, UiStyle::TEXT_ON_DARK,
                                 {0.5f, 0.5f}, {54, 0}, {560, 70});
    manager->txtSongName->resizeTextForBestFit = true;
    manager->txtSongName->resizeTextMinSize = UiStyle::SMALL;
    manager->txtSongName->resizeTextMaxSize = UiStyle::BODY;
    auto* covers = managerObject->AddComponent<Tessiro::UI::UISongTextureStore>();
    covers->UseSongArt();
    manager->m_textureSong = covers;

    // The card centres are 480 apart and each card is 440 wide, which leaves a gap of 40 in the
    // middle, where the VS label is centred.
    manager->uiLocalPlayer = BuildCard(board, "PlayerLocal", {0.5f, 0.5f}, {-240, 60}, UiStyle::GOLD);
    manager->uiOtherPlayer = BuildCard(board, "PlayerOther", {0.5f, 0.5f}, {240, 60}, UiStyle::SECONDARY);
    // Chat boxes are added here and not in BuildCard, so the popup's card, which comes from the
    // same builder, has none.
    for (UIPlayerFinished* card : {manager->uiLocalPlayer.Get(), manager->uiOtherPlayer.Get()})
        card->textBox = ChatTemplates::BuildTextBox(card->gameObject()->transformAs<RectTransform>());
    manager->botResultController = managerObject->AddComponent<BotResultController>();
    // An arc for the time the opponent's result is awaited: a ring filled to 0.3 of a full turn,
    // about 108 degrees. It uses the same anchor and offset as the opponent's card, so move both
    // together.
    engine::ui::Image* spinner = UiFactory::CreateImage("OtherPlayerLoader", board, UiArt::RING, UiStyle::SECONDARY,
                                                        {160, 160});
    spinner->type = engine::ui::ImageType::Filled;
    spinner->fillMethod = engine::ui::FillMethod::Radial360;
    spinner->fillAmount = 0.3f;
    spinner->rectTransform()->Place({0.5f, 0.5f}, {240, 60}, {160, 160});
    manager->m_otherPlayerLoaderAnime = spinner->gameObject();
    Label(board, "Versus", "VS", UiStyle::SCREEN_TITLE, UiStyle::PRIMARY, {0.5f, 0.5f}, {0, 60}, {120, 120});

    // The four main buttons are stacked up from the bottom edge at 220, 360, 500 and 640. The step
    // of 140 is fixed, so a larger BUTTON_LARGE must stay below it or the rows will touch.
    engine::ui::Button* chat = UiFactory::CreateButton("ButtonChat", board, "Chat", engine::ui::ButtonStyle::Light,
                                                       {280, UiStyle::BUTTON_SMALL});
    chat->rectTransform()->Place({0.5f, 0}, {0, 640}, {280, UiStyle::BUTTON_SMALL});
    chat->onClick.AddListener(manager, [manager] { manager->OnButtonChat(); });
    engine::ui::Button* reduel = UiFactory::CreateButton("ButtonReduel", board, "Re-Duel",
                                                         engine::ui::ButtonStyle::Primary, {600, UiStyle::BUTTON_LARGE});
    reduel->rectTransform()->Place({0.5f, 0}, {0, 500}, {600, UiStyle::BUTTON_LARGE});
    // True marks this player as the one who invites and picks the new song. No button built here
    // passes false.
    reduel->onClick.AddListener(manager, [manager] { manager->OnButtonReduel(true); });
    engine::ui::Button* rematch = UiFactory::CreateButton("ButtonRematch", board, "Rematch",
                                                          engine::ui::ButtonStyle::Secondary, {600, UiStyle::BUTTON_LARGE});
    rematch->rectTransform()->Place({0.5f, 0}, {0, 360}, {600, UiStyle::BUTTON_LARGE});
    rematch->onClick.AddListener(manager, [manager] { manager->OnButtonRematch(); });
    engine::ui::Button* home = UiFactory::CreateButton("ButtonHome", board, "Home", engine::ui::ButtonStyle::Light,
                                                       {600, UiStyle::BUTTON_LARGE});
    home->rectTransform()->Place({0.5f, 0}, {0, 220}, {600, UiStyle::BUTTON_LARGE});
    home->onClick.AddListener(manager, [manager] { manager->OnButtonHome(); });
    engine::ui::Button* rank = UiFactory::CreateIconButton("ButtonRank", board, engine::ui::IconGlyph::Trophy,
                                                           UiStyle::BUTTON_LARGE, UiStyle::GOLD, Color::white());
    // Shares the Home button's row. Home reaches 300 to the right of centre and this one is
    // centred at 380, so it stays clear only while BUTTON_LARGE is under 160.
    rank->rectTransform()->Place({0.5f, 0}, {380, 220}, {UiStyle::BUTTON_LARGE, UiStyle::BUTTON_LARGE});
    rank->onClick.AddListener(manager, [manager] { manager->OnButtonRank(); });

    // The popup layer is made before the manager wakes, so it already exists if the manager opens
    // a popup straight away.
    PopUpTemplates::BuildPopupLayer();
    // Wire any new manager field above this call; one set later would still be empty during the
    // manager's enable step.
    managerObject->SetActive(true);
    return manager;
}

}  // namespace Quofen
