/*
 * Builds the framework's dialogs in code and registers each under a resource path, so that they
 * can be made by path like any other template. Each builder gets a bare root from MakeUiRoot,
 * draws its panel, texts and buttons with UiFactory, adds the popup component and stores the
 * widgets in that component's fields. What the buttons do is left to the components.
 * BuildPopupLayer registers the templates, then builds the canvas with its veil and two parents
 * and wires them to a UIPopUpManager.
 */
#include "framework/ui/popup/PopUpTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/GameDataFilePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/popup/GMManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "framework/ui/popup/UIPopUpUpdateGame.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"

namespace Quofen {
namespace {
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Gives the root a RectTransform from the start. The builders fetch it with
// transformAs<RectTransform>, which is why every Register call below passes this function along.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

// A centred dialog of the house width; the panel's rectangle is returned.
RectTransform* DialogPanel(engine::GameObject* root, float height) {
    // The root itself takes the dialog's size, and the panel then fills it, so a height has to be
    // given in this one place only.
    auto* rt = root->transformAs<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, height});
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0});
    panel->Stretch();
    return panel;
}

// The top value is the distance down from the panel's upper edge, hence the minus sign in Place.
// The text starts empty, to be set by the caller or through the popup's field. A long title
// shrinks, but not below the body size.
engine::ui::Text* Title(RectTransform* panel, float top) {
    auto* t = UiFactory::CreateText("Title", panel, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                    engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                    {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 80});
    t->rectTransform()->Place({0.5f, 1}, {0, -top}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 80});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = UiStyle::BODY;
    t->resizeTextMaxSize = UiStyle::POPUP_TITLE;
    return t;
}

// Works like Title, with the height chosen by the caller because the space between title and
// buttons differs per dialog. Long text shrinks from body to small size, so a translation or a
// longer message still has room to fit.
engine::ui::Text* Message(RectTransform* panel, float top, float height) {
    const float width = UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN;
    auto* t = UiFactory::CreateText("Description", panel, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY,
                                    engine::ui::FontStyle::Normal, engine::ui::TextAnchor::MiddleCenter,
                                    {width, height});
    t->rectTransform()->Place({0.5f, 1}, {0, -top}, {width, height});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = UiStyle::SMALL;
    t->resizeTextMaxSize = UiStyle::BODY;
    t->lineSpacing = 1.15f;
    return t;
}

void BuildNotification(engine::GameObject* root) {
    RectTransform* panel = DialogPanel(root, 640);
    auto* popup = root->AddComponent<UIPopUpNotification>();
    // The title covers 56 to 136 from the top and the message 160 to 400, which leaves the lower
    // part of the 640 panel for the button.
    popup->m_txtTitle = Title(panel, 56);
    popup->m_txtDescription = Message(panel, 160, 240);
    engine::ui::Button* ok = UiFactory::CreateButton("ButtonOK", panel, "OK", engine::ui::ButtonStyle::Primary,
                                                     {480, UiStyle::BUTTON_LARGE});
    ok->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {480, UiStyle::BUTTON_LARGE});
    // The OK button is stored as the popup's close button; this dialog has no separate confirm
    // action.
    popup->m_btnClosePopUp = ok;
}

void BuildPvPNotification(engine::GameObject* root) {
    RectTransform* rt = root->transformAs<RectTransform>();
    // Unlike the dialogs made by DialogPanel, this root fills its parent, because the backdrop
    // inside it has to cover the whole screen.
    rt->Stretch();
    // The whole screen behind the dialog closes it when nothing must be refused.
    engine::ui::Image* backdrop = UiFactory::CreateImage("PanelClose", rt, "", engine::Color::Hex(0x000000, 0.45f));
    backdrop->rectTransform()->Stretch();
    auto* backdropButton = backdrop->gameObject()->AddComponent<engine::ui::Button>();
    // With no tint and a pressed scale of 1, touching the backdrop does not make the whole screen
    // change colour or shrink.
    backdropButton->tintTransition = false;
    backdropButton->pressedScale = 1;

    // Since the root is full size, the dialog needs a rectangle of its own. It is created after
    // the backdrop, so it lies in front of it.
    RectTransform* holder = UiFactory::CreateRect("Dialog", rt);
    holder->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 680});
    RectTransform* panel = UiFactory::CreatePanel("Panel", holder, {0, 0});
    panel->Stretch();

    auto* popup = root->AddComponent<UI_PopUp_PvPNotification>();
    popup->txtTitle = Title(panel, 56);
    popup->txtMsg = Message(panel, 160, 260);
    engine::ui::Button* confirm = UiFactory::CreateButton("ButtonConfirm", panel, UI_PopUp_PvPNotification::DEFAULT_BUTTON,
                                                          engine::ui::ButtonStyle::Secondary,
                                                          {480, UiStyle::BUTTON_LARGE});
    confirm->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {480, UiStyle::BUTTON_LARGE});
    popup->btnConfirm = confirm;
    // CreateButton returns only the button, so its label is looked up among the children for the
    // popup to reword.
    popup->txtButton = confirm->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    popup->btnPanelClose = backdropButton;
    engine::ui::Image* icon =
        UiFactory::CreateIcon("IconReduel", panel, engine::ui::IconGlyph::Swords, UiStyle::ICON_LARGE, UiStyle::GOLD);
    icon->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -UiStyle::MARGIN}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    // The icon is decoration and must let touches through.
    icon->raycastTarget = false;
    popup->iconReduel = icon->gameObject();
}


// The round close button in the dialog's top right corner.
engine::ui::Button* CloseButton(RectTransform* panel) {
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, engine::ui::IconGlyph::Close, 88,
                                                            UiStyle::TRACK, UiStyle::TEXT_ON_PANEL_SECONDARY);
    // The size 88 and the inset GAP_GROUP are used again in BuildUpdateGame to work out the
    // title's width, so change them together.
    close->rectTransform()->Place({1, 1}, {-UiStyle::GAP_GROUP, -UiStyle::GAP_GROUP}, {88, 88});
    return close;
}

// Places everything by fixed distances from the top: message 150 to 260, stars 290 to 426, hint
// 480 to 536, text box 552 to 752. A change to one height means moving what follows. The title and
// message are fixed texts, so they are not stored in the popup.
void BuildRateUs(engine::GameObject* root) {
    RectTransform* panel = DialogPanel(root, 1120);
    auto* popup = root->AddComponent<UIPopUpRateUs>();
    Title(panel, 56)->SetText("Enjoying Tessiro?");
    Message(panel, 150, 110)->SetText("Tap a star to rate the game.");
    const float starSize = 136, gap = UiStyle::GAP_RELATED;
    for (int i = 0; i < 5; ++i) {
        engine::ui::Button* star = UiFactory::CreateIconButton("Star" + std::to_string(i + 1), panel,
                                                               engine::ui::IconGlyph::Star, starSize,
                                                               engine::Color::Hex(0xFFF4D6), UiStyle::GOLD);
        // The middle star, i = 2, sits at the centre. The first is at -2 * (136 + gap) and the
        // last at +2 * (136 + gap), so the row stays centred whatever the gap.
        star->rectTransform()->Place({0.5f, 1}, {(i - 2) * (starSize + gap), -290}, {starSize, starSize});
        // The array counts from 0 while the object names count from 1: index 0 holds Star1 and
        // index 4 holds Star5.
        popup->m_btnStars[i] = star;
    }
    auto* hint = UiFactory::CreateText("FeedbackHint", panel, "Or tell us what we could do better:", UiStyle::CAPTION,
                                       UiStyle::TEXT_ON_PANEL_SECONDARY, engine::ui::FontStyle::Normal,
                                       engine::ui::TextAnchor::MiddleLeft, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 56});
    hint->rectTransform()->Place({0.5f, 1}, {0, -480}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 56});
    engine::ui::Image* box = UiFactory::CreateSliced("InputReview", panel, UiArt::ROUNDED_SMALL, UiStyle::TRACK,
                                                     {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 200});
    box->rectTransform()->Place({0.5f, 1}, {0, -552}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 200});
    auto* typed = UiFactory::CreateText("Text", box->rectTransform(), "", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL,
                                        engine::ui::FontStyle::Normal, engine::ui::TextAnchor::UpperLeft);
    // Typed text and placeholder get the same inset, size and alignment, so the first typed letter
    // appears where the hint began.
    typed->rectTransform()->Stretch(UiStyle::TEXT_INSET, UiStyle::TEXT_INSET, UiStyle::TEXT_INSET, UiStyle::TEXT_INSET);
    auto* placeholder = UiFactory::CreateText("Placeholder", box->rectTransform(), "Your feedback", UiStyle::CAPTION,
                                              UiStyle::TEXT_ON_PANEL_SECONDARY, engine::ui::FontStyle::Normal,
                                              engine::ui::TextAnchor::UpperLeft);
    placeholder->rectTransform()->Stretch(UiStyle::TEXT_INSET, UiStyle::TEXT_INSET, UiStyle::TEXT_INSET,
                                          UiStyle::TEXT_INSET);
    auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    // Caps the feedback at 500 characters.
    field->characterLimit = 500;
    popup->m_inputReview = field;

    // Two buttons and the gap between them fill the width inside the margins. For instance, a
    // width of 900 with margins of 40 and a gap of 20 would give (900 - 80 - 20) / 2 = 400 each.
    const float half = (UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN - UiStyle::GAP_RELATED) / 2;
    engine::ui::Button* cancel =
        UiFactory::CreateButton("ButtonCancel", panel, "Cancel", engine::ui::ButtonStyle::Secondary,
                                {half, UiStyle::BUTTON_LARGE});
    // Cancel and Submit are raised by 120 to leave the bottom line to the "Don't ask again"
    // button. BUTTON_SMALL has to stay below 120 or they would overlap.
    cancel->rectTransform()->Place({0, 0}, {UiStyle::MARGIN, UiStyle::MARGIN + 120}, {half, UiStyle::BUTTON_LARGE});
    engine::ui::Button* submit = UiFactory::CreateButton("ButtonSubmit", panel, "Submit",
                                                         engine::ui::ButtonStyle::Primary, {half, UiStyle::BUTTON_LARGE});
    submit->rectTransform()->Place({1, 0}, {-UiStyle::MARGIN, UiStyle::MARGIN + 120}, {half, UiStyle::BUTTON_LARGE});
    engine::ui::Button* never = UiFactory::CreateButton("ButtonNever", panel, "Don't ask again",
                                                        engine::ui::ButtonStyle::Secondary, {560, UiStyle::BUTTON_SMALL});
    never->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {560, UiStyle::BUTTON_SMALL});
    popup->m_btnCancel = cancel;
    popup->m_btnSubmit = submit;
    popup->m_btnNever = never;
}

void BuildUpdateGame(engine::GameObject* root) {
    // This dialog has two ways on, a store button at the bottom and a close button in the corner,
    // each kept in its own field of the popup.
    RectTransform* panel = DialogPanel(root, 720);
    auto* popup = root->AddComponent<UIPopUpUpdateGame>();
    engine::ui::Text* title = Title(panel, 56);
    title->SetText("Our New Game");
    // Clear of the close button on both sides, so the title stays centred.
    title->rectTransform()->sizeDelta = {UiStyle::POPUP_WIDTH - 2 * (88 + UiStyle::GAP_GROUP + UiStyle::GAP_RELATED), 80};
    engine::ui::Image* icon =
        UiFactory::CreateIcon("Icon", panel, engine::ui::IconGlyph::Gift, UiStyle::ICON_LARGE, UiStyle::PRIMARY);
    // The icon fills the space between the title, which ends at 136, and the message, which starts
    // at 270.
    icon->rectTransform()->Place({0.5f, 1}, {0, -168}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    icon->raycastTarget = false;
    Message(panel, 270, 180)->SetText("Our newest music game is ready for you. Get it from the store!");
    engine::ui::Button* update = UiFactory::CreateButton("ButtonUpdate", panel, "Get It",
                                                         engine::ui::ButtonStyle::Primary, {480, UiStyle::BUTTON_LARGE});
    update->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {480, UiStyle::BUTTON_LARGE});
    popup->m_btnUpdate = update;
    popup->m_btnClosePopUp = CloseButton(panel);
}

// Builds only the frame of the tool. The list stays empty here; GMManager::BuildRows fills it when
// the popup starts.
void BuildGMTool(engine::GameObject* root) {
    RectTransform* panel = DialogPanel(root, 1600);
    auto* popup = root->AddComponent<GMManager>();
    Title(panel, 40)->SetText("Debug Tool");
    popup->m_btnClosePopUp = CloseButton(panel);
    auto* scroll = UiFactory::CreateScrollView("Scroll", panel);
    // The list begins 150 below the top, clear of the title that covers 40 to 120, and keeps the
    // margin on the other three sides.
    scroll->gameObject()->transformAs<RectTransform>()->Stretch(UiStyle::MARGIN, UiStyle::MARGIN, 150, UiStyle::MARGIN);
    // The rows go into the scroll view's content, whose height BuildRows sets, and not into the
    // scroll view itself.
    popup->m_contentParent = scroll->content.Get();
}

}  // namespace

void PopUpTemplates::RegisterAll() {
    // Each path is checked first, so a second call changes nothing and a template already
    // registered under the same path is kept.
    if (!engine::Templates::Has(NOTIFICATION_PATH))
        engine::Templates::Register(NOTIFICATION_PATH, BuildNotification, MakeUiRoot);
    if (!engine::Templates::Has(GameDataFilePath::UI_POPUP_PvPNOTIFICATION))
        engine::Templates::Register(GameDataFilePath::UI_POPUP_PvPNOTIFICATION, BuildPvPNotification, MakeUiRoot);
    if (!engine::Templates::Has(UIPopUpRateUs::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpRateUs::TEMPLATE_PATH, BuildRateUs, MakeUiRoot);
    if (!engine::Templates::Has(UIPopUpUpdateGame::TEMPLATE_PATH))
        engine::Templates::Register(UIPopUpUpdateGame::TEMPLATE_PATH, BuildUpdateGame, MakeUiRoot);
    if (!engine::Templates::Has(GMManager::TEMPLATE_PATH))
        engine::Templates::Register(GMManager::TEMPLATE_PATH, BuildGMTool, MakeUiRoot);
}

UIPopUpManager* PopUpTemplates::BuildPopupLayer(int sortingOrder) {
    // The shared art registers when a canvas wakes; screens built before that need it now.
    UiArt::EnsureRegistered();
    // Done for every layer, so a scene needs no registration step of its own before it opens one
    // of these dialogs.
    RegisterAll();
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("PopupCanvas", sortingOrder, 0);
    auto* root = canvas->rectTransform();
    engine::ui::Image* veil = UiFactory::CreateVeil(root, UiStyle::VEIL);
    veil->gameObject()->name = "BlackBG";
    // Starts hidden, as no popup is open yet. The manager receives the object below as
    // m_objBlackBG.
    veil->gameObject()->SetActive(false);
    // The order of creation matters: the veil comes first, so the popups lie in front of it, and
    // the BoardFull parent comes after them.
    RectTransform* popups = UiFactory::CreateFill("Popups", root);
    RectTransform* boardFull = UiFactory::CreateFill("BoardFull", root);

    // The manager sits on the canvas object and so lives exactly as long as the layer it serves.
    auto* manager = canvas->gameObject()->AddComponent<UIPopUpManager>();
    manager->PopupCanvas = canvas;
    manager->m_objBlackBG = veil->gameObject();
    manager->m_tranParent = popups;
    manager->m_tranBoardFull = boardFull;
    // Names the template registered above. SaveFailureNotice will not show its message while this
    // field is unset.
    manager->m_prefBoardNotify = UIPopUpTemplate::FromPath(NOTIFICATION_PATH);
    return manager;
}

}  // namespace Quofen
