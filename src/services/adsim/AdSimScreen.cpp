/*
 * Draws the state of an AdSimulation with engine UI and passes clicks and pauses back to it.
 * Create builds the full-screen panel once, hidden, along with an empty canvas for the views.
 * Update then ticks the simulation first and copies its state to the screen, so what is drawn
 * matches the step just taken. The simulation owns the ads; this side keeps only references to UI
 * parts, keyed by view id for the banners. The simulation pointer is not owned and must be cleared
 * through Detach before the simulation is destroyed.
 */
#include "services/adsim/AdSimScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "services/adsim/AdSimulation.h"

namespace services::adsim {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using namespace engine::ui;

namespace {

Color ToColor(const AdColor& c) { return {c.R, c.G, c.B, c.A}; }

std::string KindTitle(const std::string& kind) {
    if (kind == "REWARDED") return "Rewarded video";
    if (kind == "APPOPEN") return "Welcome back";
    if (kind == "CONSENT") return "Your privacy choices";
    return "Sponsored";
}

// Anchor and pivot of a view position, in the parent's unit square (y up).
Vector2 AnchorOf(AdViewPosition position) {
    switch (position) {
    case AdViewPosition::TopLeft: return {0, 1};
    case AdViewPosition::TopCenter: return {0.5f, 1};
    case AdViewPosition::TopRight: return {1, 1};
    case AdViewPosition::CenterLeft: return {0, 0.5f};
    case AdViewPosition::CenterRight: return {1, 0.5f};
    case AdViewPosition::BottomLeft: return {0, 0};
    case AdViewPosition::BottomCenter: return {0.5f, 0};
    case AdViewPosition::BottomRight: return {1, 0};
    // Centered shares the return below, which also covers a value outside the enum.
    case AdViewPosition::Centered: break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

AdSimScreen* AdSimScreen::Create(AdSimulation& simulation) {
    engine::GameObject* go = engine::GameObject::Create("AdSimScreen");
    // Both canvases are parented under this object, so keeping it across scene loads keeps them
    // too.
    engine::Object::DontDestroyOnLoad(go);
    auto* screen = go->AddComponent<AdSimScreen>();
    screen->m_simulation = &simulation;
    screen->Build();
    return screen;
}

void AdSimScreen::Build() {
    Canvas* full = UiFactory::CreateCanvas("AdSimFullScreen", FULL_SCREEN_ORDER, 0.5f);
    full->transform()->SetParent(transform(), false);
    m_fullScreenRoot = full->gameObject();
    Transform* root = full->transform();

    UiFactory::CreateVeil(root, Color::Hex(0x0B0D1A, 0.88f));
    Image* badge = UiFactory::CreateSliced("AdBadge", root, UiArt::PILL, UiStyle::GOLD, {120, 64});
    badge->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -UiStyle::SAFE_TOP - 16}, {120, 64});
    UiFactory::CreateText("Label", badge->rectTransform(), "Ad", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL,
                          FontStyle::Bold, TextAnchor::MiddleCenter, {120, 64});

    Text* advertiser = UiFactory::CreateText("Advertiser", root, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK,
                                             FontStyle::Bold, TextAnchor::MiddleCenter, {820, 96});
    advertiser->rectTransform()->Place({0.5f, 1}, {0, -300}, {820, 96});
    m_advertiser = advertiser;

    RectTransform* creative = UiFactory::CreatePanel("Creative", root, {920, 1000}, UiStyle::SECONDARY);
    creative->Place({0.5f, 0.5f}, {0, 40}, {920, 1000});
    UiFactory::CreateIcon("Play", creative, IconGlyph::Video, 240, UiStyle::TEXT_ON_DARK)
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {0, 120}, {240, 240});
    Text* kind = UiFactory::CreateText("Kind", creative, "", UiStyle::SCREEN_TITLE, UiStyle::TEXT_ON_DARK,
                                       FontStyle::Bold, TextAnchor::MiddleCenter, {860, 100});
    kind->rectTransform()->Place({0.5f, 0.5f}, {0, -120}, {860, 100});
    m_kind = kind;
    Text* tagline = UiFactory::CreateText("Tagline", creative, "A simulated ad of this build", UiStyle::BODY,
                                          UiStyle::TEXT_ON_DARK, FontStyle::Normal, TextAnchor::MiddleCenter,
                                          {860, 80});
    tagline->rectTransform()->Place({0.5f, 0.5f}, {0, -240}, {860, 80});

    Text* countdown = UiFactory::CreateText("Countdown", root, "", UiStyle::BODY, UiStyle::TEXT_ON_DARK_SECONDARY,
                                            FontStyle::Normal, TextAnchor::MiddleCenter, {860, 80});
    countdown->rectTransform()->Place({0.5f, 0}, {0, 240}, {860, 80});
    m_countdown = countdown;

    Button* close = UiFactory::CreateIconButton("Close", root, IconGlyph::Close, UiStyle::BUTTON_LARGE,
                                                UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP}, {120, 120});
    // The pointer is read at click time, not captured, so a click after Detach does nothing.
    close->onClick.AddListener(this, [this] {
        if (m_simulation) m_simulation->CloseFullScreen();
    });
    m_close = close;
    // SyncFullScreen switches the panel on once there is an ad to show.
    m_fullScreenRoot->SetActive(false);

    // Views are sized in screen pixels, so their canvas has no scaler.
    engine::GameObject* views = engine::GameObject::CreateWith<RectTransform>("AdSimViews", transform());
    auto* canvas = views->AddComponent<Canvas>();
    canvas->sortingOrder = VIEW_ORDER;
    m_viewCanvas = canvas;
}

void AdSimScreen::Update() {
    if (!m_simulation) return;
    // Unscaled time keeps an ad's countdown independent of the game's time scale.
    m_simulation->Tick(engine::Time::unscaledDeltaTime());
    if (!m_simulation) return;  // a closing ad may end the simulation
    SyncFullScreen();
    SyncViews();
}

void AdSimScreen::OnApplicationPause(bool paused) {
    if (m_simulation) m_simulation->NotifyPause(paused);
}

// Relies on Update having checked m_simulation. The panel shows only while there is an ad and the
// ShowScreen option is on; with the option off the ad still runs in the simulation, undrawn.
void AdSimScreen::SyncFullScreen() {
    engine::GameObject* root = m_fullScreenRoot.Get();
    if (!root) return;
    const FullScreenAd* ad = m_simulation->FullScreen();
    const bool show = ad && m_simulation->options().ShowScreen;
    // Activity is changed only when it differs, as this runs every frame.
    if (root->activeSelf() != show) root->SetActive(show);
    if (!show) return;
    if (Text* t = m_advertiser.Get()) t->SetText(ad->Advertiser);
    if (Text* t = m_kind.Get()) t->SetText(KindTitle(ad->Kind));
    const bool canClose = m_simulation->CanCloseFullScreen();
    if (Button* b = m_close.Get(); b && b->gameObject()->activeSelf() != canClose) b->gameObject()->SetActive(canClose);
    if (Text* t = m_countdown.Get()) {
        const float left = ad->Length - m_simulation->FullScreenElapsed();
        // Rounds up so that the last second reads 1 rather than 0: 4.2 s left shows 5. The small
        // subtraction absorbs float error, so 3.00005 s shows 3, not 4. Time past the end is
        // clamped to 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0f, left) - 1e-4f));
        // A rewarded ad always has a line here, first the wait and then the reward. Other ads show
        // the wait only while they can't be closed yet.
        if (seconds <= 0) t->SetText(ad->Kind == "REWARDED" ? "Reward earned" : "");
        else if (ad->Kind == "REWARDED") t->SetText("Reward in " + std::to_string(seconds) + " s");
        else if (!canClose) t->SetText("You can close this ad in " + std::to_string(seconds) + " s");
        else t->SetText("");
    }
}

// The background starts fully transparent and gets its colour in Place. Neither image is a raycast
// target, so a view doesn't take touches from the game under it.
AdSimScreen::ViewParts AdSimScreen::MakeView() {
    ViewParts parts;
    Transform* parent = m_viewCanvas->transform();
    Image* background = UiFactory::CreateImage("AdView", parent, "", Color{1, 1, 1, 0});
    background->raycastTarget = false;
    Image* creative = UiFactory::CreateImage("Creative", background->rectTransform(), "", UiStyle::SECONDARY);
    creative->raycastTarget = false;
    Text* label = UiFactory::CreateText("Label", creative->rectTransform(), "", 16, UiStyle::TEXT_ON_DARK,
                                        FontStyle::Bold, TextAnchor::MiddleCenter);
    label->rectTransform()->Stretch();
    parts.Background = background;
    parts.Creative = creative;
    parts.Label = label;
    return parts;
}

// Runs every frame for each visible view, so a changed size, position, colour or label shows
// without rebuilding the parts. The caller has checked that the background still exists.
void AdSimScreen::Place(const AdView& view, ViewParts& parts) {
    // Android's density rule: 160 dpi makes one dp one pixel. At 320 dpi px is 2, so a view 50 dp
    // high becomes 100 pixels.
    const float px = engine::Screen::dpi() / 160.0f;
    const float screenWidth = static_cast<float>(engine::Screen::width());
    // A width of zero or less means the full width of the screen.
    const float width = view.WidthDp > 0 ? view.WidthDp * px : screenWidth;
    const float height = std::round(view.HeightDp * px);
    Image* background = parts.Background.Get();
    RectTransform* rt = background->rectTransform();
    if (view.Place.UseCoordinates) {
        // Coordinates count down from the top left corner while the UI's y axis points up, hence
        // the minus sign.
        rt->Place({0, 1}, {view.Place.X * px, -view.Place.Y * px}, {width, height});
    } else {
        Vector2 anchor = AnchorOf(view.Place.Position);
        // Banners centred at the top or bottom span the screen; the
        // background colour fills what the creative leaves.
        const bool strip = view.WidthDp <= 0;
        rt->Place(anchor, {0, 0}, {strip ? screenWidth : width, height});
    }
    background->color = ToColor(view.Background);
    if (Image* c = parts.Creative.Get()) c->rectTransform()->Stretch();
    if (Text* t = parts.Label.Get()) {
        t->SetText(view.Label);
        // The label scales with the view: 100 pixels of height give size 32, and 30 pixels would
        // give 9, which is raised to 12.
        t->fontSize = std::max(12, static_cast<int>(height * 0.32f));
    }
}

// Reconciles the drawn parts with the simulation's views in two passes: first remove what is gone
// or hidden, then create what is missing and place the rest. A view that is hidden and shown again
// therefore gets new parts under the same id.
void AdSimScreen::SyncViews() {
    if (!m_viewCanvas) return;
    const bool drawing = m_simulation->options().ShowScreen;
    // With drawing off the map is empty, so the first pass removes every drawn view.
    std::map<int, AdView> views = drawing ? m_simulation->Views() : std::map<int, AdView>{};
    for (auto it = m_views.begin(); it != m_views.end();) {
        auto v = views.find(it->first);
        if (v == views.end() || !v->second.Visible()) {
            if (Image* bg = it->second.Background.Get()) engine::Object::Destroy(bg->gameObject());
            // erase returns the next iterator; advancing the erased one would be invalid.
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, view] : views) {
        if (!view.Visible()) continue;
        auto it = m_views.find(id);
        if (it == m_views.end()) it = m_views.emplace(id, MakeView()).first;
        // The parts may outlive their UI object, so a destroyed background is skipped.
        if (it->second.Background) Place(view, it->second);
    }
}

}  // namespace services::adsim
