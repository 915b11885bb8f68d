/*
 * Shows a page around the medium rectangle that can be closed only after a countdown.
 * RegisterTemplate supplies the builder that creates the page and wires its parts; SetupAds then
 * starts the timer and shows the rectangle, Update runs the timer down, and the button ends in
 * OnButtonClose. The rectangle is driven through one static set of calls shared by all pages, so
 * SetMRecCalls has to come before SetupAds for it to appear.
 */
#include "ads/formats/MAXMRecFullScreen.h"

#include "ads/formats/AdCloseCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

namespace Quofen::Ads {

using namespace engine::ui;

namespace {
MAXMRecFullScreen::MRecCalls& Calls() {
    // Created on first use, so SetMRecCalls does not depend on the order in which static objects
    // are initialized.
    static MAXMRecFullScreen::MRecCalls calls;
    return calls;
}
void Call(const std::function<void()>& fn) {
    // Calling an empty std::function throws, so calls that were not installed are skipped.
    if (fn) fn();
}

void BuildTemplate(engine::GameObject* root) {
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 900;
    auto* scaler = root->AddComponent<CanvasScaler>();
    engine::Transform* t = root->transform();
    UiFactory::CreateVeil(t, UiStyle::VEIL);
    Text* countdown = UiFactory::CreateText("Countdown", t, "3", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK,
                                            FontStyle::Bold, TextAnchor::MiddleCenter, {120, 120});
    countdown->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP}, {120, 120});
    Button* close = UiFactory::CreateIconButton("Close", t, IconGlyph::Close, UiStyle::BUTTON_LARGE, UiStyle::PANEL,
                                                UiStyle::TEXT_ON_PANEL);
    // Same anchor, offset and size as the countdown: the two share one spot, and AdCloseCountdown
    // keeps only one of them active.
    close->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP}, {120, 120});
    auto* screen = root->AddComponent<MAXMRecFullScreen>();
    screen->m_canvasScaler = scaler;
    screen->m_txtCountdown = countdown;
    screen->m_objCountdown = countdown->gameObject();
    screen->m_btnClose = close->gameObject();
    screen->m_scaleMobile = 0;
    engine::Ref<MAXMRecFullScreen> self(screen);
    close->onClick.AddListener(screen, [self] {
        if (self) self->OnButtonClose();
    });
}
}  // namespace

void MAXMRecFullScreen::SetMRecCalls(MRecCalls calls) { Calls() = std::move(calls); }

void MAXMRecFullScreen::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE_PATH)) return;
    engine::Templates::Register(TEMPLATE_PATH, BuildTemplate, [](const std::string& name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<RectTransform>(name, parent);
    });
}

void MAXMRecFullScreen::Awake() {
    if (m_isManualScale) return;
    CanvasScaler* scaler = m_canvasScaler.Get();
    if (!scaler) return;
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // A 2048 by 1536 portrait screen gives 1.33 and takes the tablet value; 1920 by 1080 gives
    // 1.78 and takes the mobile one. The float casts matter: integer division would turn 1.78 into
    // 1 and choose tablet.
    scaler->matchWidthOrHeight = ratio < 1.6f ? m_scaleTablet : m_scaleMobile;
}

// Each call replaces the close callback and restarts the countdown. It does not activate the page,
// which OnButtonClose leaves inactive.
void MAXMRecFullScreen::SetupAds(std::function<void()> onClose) {
    m_onCloseAds = std::move(onClose);
    m_timeCount = TIME_COUNTDOWN;
    m_isCountDownAdsTime = true;
    AdCloseCountdown::Start(m_timeCount, CloseParts());
    Call(Calls().ShowMRec);
}

void MAXMRecFullScreen::Update() {
    // Step lowers m_timeCount by reference, and its false result stops further steps until the
    // next SetupAds.
    if (m_isCountDownAdsTime)
        m_isCountDownAdsTime = AdCloseCountdown::Step(m_timeCount, engine::Time::deltaTime(), CloseParts());
}

AdCloseParts MAXMRecFullScreen::CloseParts() const {
    return {m_txtCountdown.Get(), m_objCountdown.Get(), m_btnClose.Get()};
}

void MAXMRecFullScreen::OnButtonClose() {
    Call(Calls().HideMRec);
    Call(Calls().ManualRefreshMRec);
    // The local copy keeps the callable alive while it runs, even if it calls SetupAds and so
    // replaces m_onCloseAds.
    if (auto close = m_onCloseAds) close();
    gameObject()->SetActive(false);
}

}  // namespace Quofen::Ads
