/*
 * Builds the season popup in code and registers it as a template under the popup's path.
 * RegisterTemplates supplies two functions: MakeUiRoot creates the root object, and
 * BuildEventSeason fills it with widgets and stores them in the fields of UI_PopUp_EventSeason.
 * The builder uses the root's RectTransform without a check, so the root needs one from the start.
 * Only layout and wiring happen here; no click handlers are attached.
 */
#include "home/eventseason/EventSeasonViews.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/eventseason/UITimer.h"
#include "home/eventseason/UI_CollectReward.h"
#include "home/eventseason/UI_PopUp_EventSeason.h"

namespace Quofen::Brevani::EventSeason {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::FontStyle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float HEIGHT = 1180;
// The reward row is derived from this: slots are 240 by 300, their centres 260 apart and the
// pictures 200 square.
constexpr float ICON = 220;

GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent)
{
    return GameObject::CreateWith<RectTransform>(name, parent);
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
                        Vector2 anchor, Vector2 at, Vector2 box, FontStyle style = FontStyle::Bold)
{
    return GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, TextAnchor::MiddleCenter);
}

// Each button made here gets the same place, bottom centre and 64 up, so the ads and free buttons
// overlap and should not be visible together.
engine::ui::Button* WideButton(const char* name, RectTransform* panel, const char* caption,
                               engine::ui::ButtonStyle style)
{
    auto* b = UiFactory::CreateButton(name, panel, caption, style, {520, UiStyle::BUTTON_LARGE});
    b->rectTransform()->Place({0.5f, 0}, {0, 64}, {520, UiStyle::BUTTON_LARGE});
    return b;
}

void BuildEventSeason(GameObject* root)
{
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, HEIGHT});
    auto* popup = root->AddComponent<UI_PopUp_EventSeason>();
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0});
    // The panel is created with zero size and takes its extent from the root through this call.
    panel->Stretch();
    auto* collect = root->AddComponent<UI_CollectReward>();
    collect->m_content = panel;
    popup->m_collectReward = collect;

    popup->m_txtName = Label("Name", panel, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, {0.5f, 1}, {0, -90},
                             {UiStyle::POPUP_WIDTH - 200, 90});
    popup->m_txtInfo = Label("Info", panel, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY, {0.5f, 1}, {0, -200},
                             {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 110}, FontStyle::Normal);

    auto* timerText = Label("Timer", panel, "", UiStyle::POPUP_TITLE, UiStyle::GOLD, {0.5f, 1}, {0, -320}, {500, 80});
    // The timer component sits on the text's own object and writes to that text through m_txtTime.
    auto* timer = timerText->gameObject()->AddComponent<UITimer>();
    timer->m_txtTime = timerText;
    timer->m_isForceFormatLower = true;
    popup->m_timer = timer;

    // Centres at -260, 0 and 260: with slots 240 wide, that leaves gaps of 20 and a row 760 wide.
    const float xs[3] = {-(ICON + 40), 0, ICON + 40};
    // Fills m_rewardItems from 0 to 2, so a different slot count must change xs, this bound and
    // that array together.
    for (int i = 0; i < 3; ++i) {
        RectTransform* slot = UiFactory::CreatePanel("Reward", panel, {ICON + 20, ICON + 80});
        slot->Place({0.5f, 0.5f}, {xs[i], -20}, {ICON + 20, ICON + 80});
        engine::ui::Image* icon = UiFactory::CreateImage("Icon", slot, "", Color::white(), {ICON - 20, ICON - 20});
        icon->rectTransform()->Place({0.5f, 1}, {0, -20}, {ICON - 20, ICON - 20});
        // The picture is decoration and must not catch pointer input.
        icon->raycastTarget = false;
        popup->m_rewardItems[i].m_imgIcon = icon;
        popup->m_rewardItems[i].m_txtReward = Label("Label", slot, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0.5f, 0},
                                                    {0, 40}, {ICON, 50});
    }

    auto* ads = WideButton("ButtonAds", panel, "", engine::ui::ButtonStyle::Primary);
    popup->m_btnAds = ads;
    // The button's own caption doubles as the count label, which is why it is created with an
    // empty caption.
    popup->m_txtAdsCount = ads->GetComponentInChildren<engine::ui::Text>(true);
    popup->m_btnFree = WideButton("ButtonFree", panel, "FREE", engine::ui::ButtonStyle::Secondary);

    auto* close = UiFactory::CreateIconButton("ButtonClose", panel, engine::ui::IconGlyph::Close, UiStyle::BUTTON_SMALL,
                                              UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    popup->m_btnClosePopUp = close;
}
} // namespace

void EventSeasonViews::RegisterTemplates()
{
    // The check lets this be called repeatedly; only the first call registers the template.
    if (!engine::Templates::Has(UI_PopUp_EventSeason::TEMPLATE_PATH))
        engine::Templates::Register(UI_PopUp_EventSeason::TEMPLATE_PATH, BuildEventSeason, MakeUiRoot);
}

} // namespace Quofen::Brevani::EventSeason
