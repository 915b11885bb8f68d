/*
 * Turns calls on app-open, banner, native and native overlay ads into simulated views or a
 * full-screen ad, and into callbacks posted through the shared simulation. The script decides
 * whether a banner load or an app-open show succeeds and what an ad pays. Each ad guards its state
 * with its own mutex and posts callbacks after releasing it, since delivery may run them at once
 * on the calling thread and they may call back into the ad. Posted work holds the ad weakly, so an
 * ad must live in a shared_ptr, and one released before delivery stays silent.
 */
#include "services/adsim/NetworkAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "services/adsim/AdSimulation.h"
#include "services/adsim/NetworkSdk.h"

namespace services::adsim {

namespace {
// The scale is relative to 160 dpi, so 320 dpi gives 2 pixels per unit. With no running app there
// is no screen to ask, and units count as pixels.
float PixelsPerDp() { return engine::App::TryCurrent() ? engine::Screen::dpi() / 160.0f : 1.0f; }
}  // namespace

AdValue PaidValue(double revenue, const std::string& currency) {
    // A revenue of 0.0123 becomes 12300 micro-units. Rounding keeps a product that lands just
    // below a whole number from losing a unit.
    return {static_cast<std::int64_t>(std::llround(revenue * 1'000'000.0)), currency};
}

// Portrait takes 15% of the width within 50 to 90, so 360 gives 54, 320 gives 50 (from 48) and 800
// gives 90 (from 120). Landscape takes 7% within 32 to 90, so 800 gives 56 and 400 gives 32 (from
// 28).
AdSize AdSize::AnchoredAdaptive(int widthDp, Orientation orientation) {
    // Anchored banners grow with the width, within what a strip may cover.
    const int height = orientation == Orientation::Portrait
                           ? std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90)
                           : std::clamp(static_cast<int>(std::lround(widthDp * 0.07)), 32, 90);
    return {widthDp, height, true};
}

// ---- app-open

AppOpenAd::AppOpenAd(std::shared_ptr<AdSimulation> simulation, std::string unit)
    : m_sim(std::move(simulation)), m_unit(std::move(unit)) {}

// Takes the mutex itself, so it must not be called with the lock held.
bool AppOpenAd::CanShowAd() const {
    std::lock_guard lock(m_mutex);
    return !m_shown && !m_destroyed;
}

// An ad gets one attempt: it is marked as shown before the script or the screen can refuse it, so
// a failed presentation uses it up too. The call is counted even when it is refused.
void AppOpenAd::Show() {
    m_sim->Script().Count(m_unit, "show");
    std::weak_ptr<AppOpenAd> weak = weak_from_this();
    // The outer lambda borrows locals because it runs only inside Show; the posted one copies the
    // weak pointer and the error because it may run after Show has returned.
    auto failed = [&](LoadAdError error) {
        m_sim->Deliver(m_unit, [weak, error] {
            if (auto self = weak.lock(); self && self->OnAdFullScreenContentFailed)
                self->OnAdFullScreenContentFailed(error);
        });
    };
    if (!CanShowAd()) return failed({1, "The ad has already been shown or destroyed."});
    {
        std::lock_guard lock(m_mutex);
        m_shown = true;
    }
    // Asked only after the reuse check, so showing a spent ad does not reach the scripted failure.
    if (m_sim->Script().TakeShowFailure(m_unit)) return failed({4, "The ad could not be presented."});
    FullScreenAd ad;
    ad.Kind = "APPOPEN";
    ad.Advertiser = NetworkSdk::NETWORK_NAME;
    ad.Unit = m_unit;
    ad.Length = m_sim->options().AppOpenLength;
    ad.SkippableAfter = m_sim->options().AppOpenSkippableAfter;
    // The closing handler is handed to the simulation, so it refers back weakly and does not keep
    // its own holder alive. The unit is copied because the ad may be gone by then.
    std::weak_ptr<AdSimulation> weakSim = m_sim;
    const std::string unit = m_unit;
    // The flag is ignored: closing is reported the same way whichever value it has.
    ad.OnClosed = [weak, weakSim, unit](bool) {
        auto sim = weakSim.lock();
        if (!sim) return;
        sim->Deliver(unit, [weak] {
            if (auto self = weak.lock(); self && self->OnAdFullScreenContentClosed)
                self->OnAdFullScreenContentClosed();
        });
    };
    if (!m_sim->PresentFullScreen(std::move(ad))) return failed({5, "Another ad is on screen."});
    const AdValue paid = PaidValue(m_sim->Script().RevenueOf(m_unit));
    // Posted only once the ad is on screen, and as one delivery, so opened, impression and paid
    // arrive in that order.
    m_sim->Deliver(m_unit, [weak, paid] {
        auto self = weak.lock();
        if (!self) return;
        if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
        if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
        if (self->OnAdPaid) self->OnAdPaid(paid);
    });
}

// Blocks a later Show but leaves an ad that is already on screen alone.
void AppOpenAd::Destroy() {
    std::lock_guard lock(m_mutex);
    m_destroyed = true;
}

bool AppOpenAd::IsDestroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

void AppOpenAd::Click() {
    std::weak_ptr<AppOpenAd> weak = weak_from_this();
    m_sim->Deliver(m_unit, [weak] {
        if (auto self = weak.lock(); self && self->OnAdClicked) self->OnAdClicked();
    });
}

// ---- banner view

BannerView::BannerView(std::shared_ptr<AdSimulation> simulation, std::string unit, AdSize size,
                       AdViewPosition position)
    : m_sim(std::move(simulation)), m_unit(std::move(unit)), m_size(size), m_position(position) {
    // The view exists from construction, marked as shown to match m_hidden being false, so a first
    // fill appears without a call to Show. An adaptive size passes zero instead of its own width.
    AdView view;
    view.Label = "Test banner  " + m_unit;
    view.Place.Position = position;
    view.WidthDp = size.Adaptive ? 0 : static_cast<float>(size.Width);
    view.HeightDp = static_cast<float>(size.Height);
    view.Shown = true;
    m_viewId = m_sim->AddView(view);
}

BannerView::~BannerView() { m_sim->RemoveView(m_viewId); }

// The old ad is dropped at the call, so the banner counts as unloaded until the answer arrives.
// Outcome and revenue are also taken from the script now; changing the script later does not alter
// a pending load.
void BannerView::LoadAd(const AdRequest& request) {
    m_sim->Script().Count(m_unit, "load");
    {
        std::lock_guard lock(m_mutex);
        if (m_destroyed) return;
        m_lastRequest = request;
        m_loaded = false;
    }
    m_sim->UpdateView(m_viewId, [](AdView& v) { v.Loaded = false; });
    const LoadOutcome outcome = m_sim->Script().NextLoad(m_unit);
    const AdValue paid = PaidValue(m_sim->Script().RevenueOf(m_unit));
    std::weak_ptr<BannerView> weak = weak_from_this();
    m_sim->DeliverLoad(m_unit, [weak, outcome, paid] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->m_mutex);
            // Destroy may have come between the request and this answer; the load then ends
            // without any callback.
            if (self->m_destroyed) return;
            self->m_loaded = outcome == LoadOutcome::Fill;
        }
        if (outcome != LoadOutcome::Fill) {
            if (self->OnBannerAdLoadFailed)
                self->OnBannerAdLoadFailed(outcome == LoadOutcome::NoFill ? NoFillError() : NetworkFailureError());
            return;
        }
        // The flag and the view are updated before the callbacks, so a listener already sees a
        // loaded banner. Each fill reports a paid value, a reload included.
        self->m_sim->UpdateView(self->m_viewId, [](AdView& v) { v.Loaded = true; });
        if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        if (self->OnAdPaid) self->OnAdPaid(paid);
    });
}

void BannerView::Show() {
    m_sim->Script().Count(m_unit, "show");
    {
        std::lock_guard lock(m_mutex);
        m_hidden = false;
    }
    // The id is written only in the constructor, so it can be read here without the lock.
    m_sim->UpdateView(m_viewId, [](AdView& v) { v.Shown = true; });
}

void BannerView::Hide() {
    m_sim->Script().Count(m_unit, "hide");
    {
        std::lock_guard lock(m_mutex);
        m_hidden = true;
    }
    m_sim->UpdateView(m_viewId, [](AdView& v) { v.Shown = false; });
}

// Clearing m_loaded makes IsLoaded false at once, while m_destroyed stops later loads and the
// answer of a pending one.
void BannerView::Destroy() {
    m_sim->Script().Count(m_unit, "destroy");
    {
        std::lock_guard lock(m_mutex);
        m_destroyed = true;
        m_loaded = false;
    }
    m_sim->RemoveView(m_viewId);
}

// A height of 50 gives 100 pixels at 320 dpi and 75 at 240 dpi.
float BannerView::GetHeightInPixels() const { return std::round(m_size.Height * PixelsPerDp()); }

float BannerView::GetWidthInPixels() const {
    // An adaptive banner reports the full screen width, whatever width its size was made with.
    // Without an app it falls back to that stored width.
    if (m_size.Adaptive && engine::App::TryCurrent()) return static_cast<float>(engine::Screen::width());
    return std::round(m_size.Width * PixelsPerDp());
}

bool BannerView::IsLoaded() const {
    std::lock_guard lock(m_mutex);
    return m_loaded;
}

bool BannerView::IsVisible() const {
    std::lock_guard lock(m_mutex);
    return m_loaded && !m_hidden && !m_destroyed;
}

bool BannerView::IsDestroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

// Empty until the first load on a live banner. The request is kept even when its load fails.
std::optional<AdRequest> BannerView::LastRequest() const {
    std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

void BannerView::Click() {
    std::weak_ptr<BannerView> weak = weak_from_this();
    m_sim->Deliver(m_unit, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->OnAdClicked) self->OnAdClicked();
        if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
        if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
    });
}

// ---- native

NativeAd::NativeAd(std::shared_ptr<AdSimulation> simulation, std::string unit)
    : m_sim(std::move(simulation)), m_unit(std::move(unit)) {}

// Counts registrations per part, but only the first one of the whole ad reports an impression and
// its value. Registering "image" twice and "icon" once gives counts of 2 and 1 and a single
// impression.
void NativeAd::RegisterObject(const std::string& part) {
    bool first;
    {
        std::lock_guard lock(m_mutex);
        // Must be read before the increment, which inserts the part and makes the map non-empty.
        first = m_registered.empty();
        ++m_registered[part];
    }
    // The impression counts once the ad's views are on screen.
    if (!first) return;
    std::weak_ptr<NativeAd> weak = weak_from_this();
    const AdValue paid = PaidValue(m_sim->Script().RevenueOf(m_unit));
    m_sim->Deliver(m_unit, [weak, paid] {
        auto self = weak.lock();
        if (!self) return;
        if (self->OnImpression) self->OnImpression();
        if (self->OnPaid) self->OnPaid(paid);
    });
}

int NativeAd::Registered(const std::string& part) const {
    std::lock_guard lock(m_mutex);
    auto it = m_registered.find(part);
    return it == m_registered.end() ? 0 : it->second;
}

void NativeAd::Destroy() {
    std::lock_guard lock(m_mutex);
    m_destroyed = true;
}

bool NativeAd::IsDestroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

void NativeAd::Click() {
    std::weak_ptr<NativeAd> weak = weak_from_this();
    m_sim->Deliver(m_unit, [weak] {
        if (auto self = weak.lock(); self && self->OnClicked) self->OnClicked();
    });
}

// Reports the closing only; the ad is not marked as destroyed.
void NativeAd::Close() {
    std::weak_ptr<NativeAd> weak = weak_from_this();
    m_sim->Deliver(m_unit, [weak] {
        if (auto self = weak.lock(); self && self->OnClosed) self->OnClosed();
    });
}

// ---- native overlay

NativeOverlayAd::NativeOverlayAd(std::shared_ptr<AdSimulation> simulation, std::string unit,
                                 NativeAdOptions options)
    : m_sim(std::move(simulation)), m_unit(std::move(unit)), m_options(options) {}

NativeOverlayAd::~NativeOverlayAd() {
    if (m_viewId) m_sim->RemoveView(m_viewId);
}

// Rendering again replaces the view, and may change template and position, but impression and paid
// value are reported for the first rendering only.
void NativeOverlayAd::RenderTemplate(const NativeTemplateStyle& style, AdViewPosition position) {
    m_sim->Script().Count(m_unit, "render");
    bool impress = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_destroyed) return;
        // Without this the old view would stay in the simulation with no id left to reach it. The
        // simulation is called under the ad's lock here, so it must not call back into this ad.
        if (m_viewId) m_sim->RemoveView(m_viewId);
        AdView view;
        view.Label = "Native " + style.TemplateId + "  " + m_unit;
        view.Place.Position = position;
        view.WidthDp = 320;
        // Any template other than "small" gets the tall layout, unknown names included.
        view.HeightDp = style.TemplateId == "small" ? 90 : 340;
        view.Shown = true;
        view.Loaded = true;
        view.Background = {0.23f, 0.18f, 0.42f, 1};
        m_viewId = m_sim->AddView(view);
        impress = !m_impressed;
        m_impressed = true;
    }
    if (!impress) return;
    std::weak_ptr<NativeOverlayAd> weak = weak_from_this();
    const AdValue paid = PaidValue(m_sim->Script().RevenueOf(m_unit));
    m_sim->Deliver(m_unit, [weak, paid] {
        auto self = weak.lock();
        if (!self) return;
        if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
        if (self->OnAdPaid) self->OnAdPaid(paid);
    });
}

// Does nothing before the first rendering. A Hide made that early is not remembered either, as
// rendering starts out shown.
void NativeOverlayAd::Show() {
    std::lock_guard lock(m_mutex);
    if (m_viewId) m_sim->UpdateView(m_viewId, [](AdView& v) { v.Shown = true; });
}

void NativeOverlayAd::Hide() {
    std::lock_guard lock(m_mutex);
    if (m_viewId) m_sim->UpdateView(m_viewId, [](AdView& v) { v.Shown = false; });
}

void NativeOverlayAd::Destroy() {
    std::lock_guard lock(m_mutex);
    m_destroyed = true;
    if (m_viewId) m_sim->RemoveView(m_viewId);
    // Zero means no view, so later Show and Hide calls, a second Destroy and the destructor all
    // skip the removed one.
    m_viewId = 0;
}

bool NativeOverlayAd::IsRendered() const {
    std::lock_guard lock(m_mutex);
    return m_viewId != 0;
}

bool NativeOverlayAd::IsVisible() const {
    std::lock_guard lock(m_mutex);
    // Asks the simulation's view instead of keeping flags as the banner does. The lock keeps the
    // id from being replaced between the check and the lookup.
    return m_viewId != 0 && m_sim->ViewOf(m_viewId).Visible();
}

void NativeOverlayAd::Click() {
    std::weak_ptr<NativeOverlayAd> weak = weak_from_this();
    m_sim->Deliver(m_unit, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->OnAdClicked) self->OnAdClicked();
        if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
        if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
    });
}

}  // namespace services::adsim
