#include "framework/ui/popup/PopUpTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"

namespace Quofen {
namespace {
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

// A centred dialog of the house width; the panel's rectangle is returned.
RectTransform* DialogPanel(engine::GameObject* root, float height) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, height});
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0});
    panel->Stretch();
    return panel;
}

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
    popup->m_txtTitle = Title(panel, 56);
    popup->m_txtDescription = Message(panel, 160, 240);
    engine::ui::Button* ok = UiFactory::CreateButton("ButtonOK", panel, "OK", engine::ui::ButtonStyle::Primary,
                                                     {480, UiStyle::BUTTON_LARGE});
    ok->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN}, {480, UiStyle::BUTTON_LARGE});
    popup->m_btnClosePopUp = ok;
}

void BuildPvPNotification(engine::GameObject* root) {
    RectTransform* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    // The whole screen behind the dialog closes it when nothing must be refused.
    engine::ui::Image* backdrop = UiFactory::CreateImage("PanelClose", rt, "", engine::Color::Hex(0x000000, 0.45f));
    backdrop->rectTransform()->Stretch();
    auto* backdropButton = backdrop->gameObject()->AddComponent<engine::ui::Button>();
    backdropButton->tintTransition = false;
    backdropButton->pressedScale = 1;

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
    popup->txtButton = confirm->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    popup->btnPanelClose = backdropButton;
    engine::ui::Image* icon =
        UiFactory::CreateIcon("IconReduel", panel, engine::ui::IconGlyph::Swords, UiStyle::ICON_LARGE, UiStyle::GOLD);
    icon->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -UiStyle::MARGIN}, {UiStyle::ICON_LARGE, UiStyle::ICON_LARGE});
    icon->raycastTarget = false;
    popup->iconReduel = icon->gameObject();
}

}  // namespace

void PopUpTemplates::RegisterAll() {
    if (!engine::Templates::Has(NOTIFICATION_PATH))
        engine::Templates::Register(NOTIFICATION_PATH, BuildNotification, MakeUiRoot);
    if (!engine::Templates::Has(GameDataFilePath::UI_POPUP_PvPNOTIFICATION))
        engine::Templates::Register(GameDataFilePath::UI_POPUP_PvPNOTIFICATION, BuildPvPNotification, MakeUiRoot);
}

UIPopUpManager* PopUpTemplates::BuildPopupLayer(int sortingOrder) {
    // The shared art registers when a canvas wakes; screens built before that need it now.
    UiArt::EnsureRegistered();
    RegisterAll();
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("PopupCanvas", sortingOrder, 0);
    auto* root = canvas->rectTransform();
    engine::ui::Image* veil = UiFactory::CreateVeil(root, UiStyle::VEIL);
    veil->gameObject()->name = "BlackBG";
    veil->gameObject()->SetActive(false);
    RectTransform* popups = UiFactory::CreateFill("Popups", root);
    RectTransform* boardFull = UiFactory::CreateFill("BoardFull", root);

    auto* manager = canvas->gameObject()->AddComponent<UIPopUpManager>();
    manager->PopupCanvas = canvas;
    manager->m_objBlackBG = veil->gameObject();
    manager->m_tranParent = popups;
    manager->m_tranBoardFull = boardFull;
    manager->m_prefBoardNotify = UIPopUpTemplate::FromPath(NOTIFICATION_PATH);
    return manager;
}

}  // namespace Quofen
