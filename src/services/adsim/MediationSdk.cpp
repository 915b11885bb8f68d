/*
 * Plays a mediation ads SDK on top of AdSimulation, keeping per unit whether a full-screen ad is
 * ready and what state a banner or medium rectangle is in. A request changes that state under the
 * mutex, takes its outcome from the script, and hands an answer to the simulation, which later
 * reports to the listeners of the unit's format. The mutex is released before listeners run, so
 * they may call straight back in. A view's shown and loaded flags live both here and in the
 * simulation, which draws from its own copy.
 */
#include "services/adsim/MediationSdk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Screen.h"

namespace services::adsim {

std::string_view FormatName(MediationFormat format) {
    switch (format) {
    case MediationFormat::Interstitial: return "INTER";
    case MediationFormat::Rewarded: return "REWARDED";
    case MediationFormat::AppOpen: return "APPOPEN";
    case MediationFormat::Banner: return "BANNER";
    case MediationFormat::MRec: return "MREC";
    }
    return "";
}

namespace {

AdError LoadError(LoadOutcome outcome) {
    // Called only for loads that did not fill, so whatever is not NoFill is reported as a network
    // error.
    if (outcome == LoadOutcome::NoFill) return {ErrorCode::NoFill, "No fill"};
    return {ErrorCode::NetworkError, "The network did not answer"};
}

}  // namespace

std::shared_ptr<MediationSdk> MediationSdk::Create(std::shared_ptr<AdSimulation> simulation) {
    // Shared ownership is required: answers hold weak_from_this(), which would be empty for an
    // object not owned by a shared_ptr, and they would then do nothing.
    return std::make_shared<MediationSdk>(std::move(simulation));
}

MediationSdk::MediationSdk(std::shared_ptr<AdSimulation> simulation) : m_sim(std::move(simulation)) {}

template <class F>
void MediationSdk::Tell(MediationFormat format, F&& call) {
    // The matching listeners are copied under the lock and called after it is released. A listener
    // removed by another one during the round is therefore still called once.
    std::vector<MediationListener> listeners;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, entry] : m_listeners)
            if (entry.first == format) listeners.push_back(entry.second);
    }
    for (const MediationListener& l : listeners) call(l);
}

AdInfo MediationSdk::InfoFor(MediationFormat format, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = std::string(FormatName(format));
    info.NetworkName = NETWORK_NAME;
    info.Placement = placement;
    info.Revenue = m_sim->Script().RevenueOf(unit);
    return info;
}

void MediationSdk::Initialize(const std::string& sdkKey, bool hasUserConsent,
                              std::function<void(const Configuration&)> onInitialized) {
    m_sim->EnsureScreen();
    {
        std::lock_guard lock(m_mutex);
        m_key = sdkKey;
        m_consent = hasUserConsent;
    }
    Script().Count(SDK_UNIT, "initialize");
    // The outcome is taken when the call is made, not when the answer arrives, so scripted
    // outcomes follow the order of the calls even if answers are held or delayed.
    const bool ok = Script().NextLoad(SDK_UNIT) == LoadOutcome::Fill;
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->DeliverLoad(SDK_UNIT, [weak, ok, done = std::move(onInitialized)] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->m_mutex);
            // Success sticks: after one good initialization a later failing one leaves
            // IsInitialized true, although its own callback receives false.
            self->m_initialized = self->m_initialized || ok;
        }
        if (done) done(Configuration{ok});
    });
}

bool MediationSdk::IsInitialized() const {
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

bool MediationSdk::HasUserConsent() const {
    std::lock_guard lock(m_mutex);
    return m_consent;
}

std::string MediationSdk::SdkKey() const {
    std::lock_guard lock(m_mutex);
    return m_key;
}

int MediationSdk::AddListener(MediationFormat format, MediationListener listener) {
    std::lock_guard lock(m_mutex);
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::make_pair(format, std::move(listener)));
    return id;
}

void MediationSdk::RemoveListener(int id) {
    std::lock_guard lock(m_mutex);
    m_listeners.erase(id);
}

// ---- full-screen units

void MediationSdk::Load(MediationFormat format, const std::string& unit) {
    m_sim->EnsureScreen();
    Script().Count(unit, "load");
    {
        std::lock_guard lock(m_mutex);
        FullScreenUnit& u = m_fullScreen[unit];
        u.Format = format;
        // A new load withdraws an ad loaded earlier, so the unit cannot be shown until this load
        // fills. The entry is created on the first load and keeps the format for InjectRevenue.
        u.Ready = false;
    }
    const LoadOutcome outcome = Script().NextLoad(unit);
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->DeliverLoad(unit, [weak, format, unit, outcome] {
        auto self = weak.lock();
        if (!self) return;
        if (outcome == LoadOutcome::Fill) {
            {
                std::lock_guard lock(self->m_mutex);
                // Ready is set before the listeners are told, so one may show the ad from inside
                // OnAdLoaded.
                self->m_fullScreen[unit].Ready = true;
            }
            const AdInfo info = self->InfoFor(format, unit);
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdLoaded) l.OnAdLoaded(unit, info);
            });
        } else {
            const AdError error = LoadError(outcome);
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdLoadFailed) l.OnAdLoadFailed(unit, error);
            });
        }
    });
}

bool MediationSdk::IsReady(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_fullScreen.find(unit);
    // Readiness is looked up by unit alone, and a unit never loaded counts as not ready.
    return it != m_fullScreen.end() && it->second.Ready;
}

void MediationSdk::Show(MediationFormat format, const std::string& unit, const std::string& placement) {
    Script().Count(unit, "show");
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    // The info is built once and captured, so the displayed, paid, hidden and reward reports of
    // one show carry the same revenue and placement even if the script changes in between.
    const AdInfo info = InfoFor(format, unit, placement);
    // Refusals go through the same delivery as other answers, so in the calling-thread mode
    // listeners hear of them before Show returns, and for a manual unit they are held.
    auto fail = [&](AdError error) {
        m_sim->Deliver(unit, [weak, format, unit, info, error] {
            if (auto self = weak.lock())
                self->Tell(format, [&](const MediationListener& l) {
                    if (l.OnAdDisplayFailed) l.OnAdDisplayFailed(unit, error, info);
                });
        });
    };
    if (!IsReady(unit)) return fail({ErrorCode::FullscreenAdNotReady, "No ad is ready to show"});
    // This refusal comes before Ready is cleared, so the loaded ad is kept and can be shown once
    // the other one has gone.
    if (m_sim->IsFullScreenShowing())
        return fail({ErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen"});
    {
        std::lock_guard lock(m_mutex);
        // Ready is cleared before the scripted failure is tried, so a failed display uses up the
        // ad just as a shown one does, and the unit needs a new load.
        m_fullScreen[unit].Ready = false;
    }
    if (Script().TakeShowFailure(unit)) return fail({ErrorCode::AdDisplayFailed, "The ad could not be displayed"});

    const AdSimulation::Options& o = m_sim->options();
    FullScreenAd ad;
    ad.Kind = std::string(FormatName(format));
    ad.Advertiser = NETWORK_NAME;
    ad.Unit = unit;
    if (format == MediationFormat::Rewarded) {
        // Both times are equal, so the close button of a rewarded ad appears only when the
        // countdown is over, after 15 seconds by default.
        ad.Length = ad.SkippableAfter = o.RewardedLength;
    } else if (format == MediationFormat::AppOpen) {
        ad.Length = o.AppOpenLength;
        ad.SkippableAfter = o.AppOpenSkippableAfter;
    } else {
        ad.Length = o.InterstitialLength;
        ad.SkippableAfter = o.InterstitialSkippableAfter;
    }
    ad.OnClosed = [weak, format, unit, info](bool) {
        auto self = weak.lock();
        if (!self) return;
        AdSimulation& sim = *self->m_sim;
        {
            std::lock_guard lock(self->m_mutex);
            // Once this is cleared, ClickShownAd has no ad to act on and returns without
            // reporting.
            self->m_shownUnit.clear();
        }
        // Each answer locks its own weak pointer, since it may run long after this closing
        // callback has returned.
        auto hidden = [weak, format, unit, info] {
            if (auto s = weak.lock())
                s->Tell(format, [&](const MediationListener& l) {
                    if (l.OnAdHidden) l.OnAdHidden(unit, info);
                });
        };
        auto reward = [weak, unit, info] {
            if (auto s = weak.lock())
                s->Tell(MediationFormat::Rewarded, [&](const MediationListener& l) {
                    if (l.OnAdReceivedReward) l.OnAdReceivedReward(unit, Reward{}, info);
                });
        };
        const RewardTiming timing =
            format == MediationFormat::Rewarded ? sim.Script().RewardTimingOf(unit) : RewardTiming::Never;
        // The order of the Deliver calls sets the order of the reports, because answers with equal
        // due times run in the order given. The 0.05 second delay of the late reward counts only
        // in the frames mode, about three ticks at 60 a second; in the other modes the reward
        // simply follows the hidden report.
        if (timing == RewardTiming::BeforeHidden) sim.Deliver(unit, reward);
        sim.Deliver(unit, hidden);
        // A late reward comes a few frames after the ad has gone.
        if (timing == RewardTiming::AfterHidden) sim.Deliver(unit, reward, 0.05);
    };
    {
        // The shown unit is recorded before the ad is presented and reported, so a listener
        // reacting to OnAdDisplayed can already click it.
        std::lock_guard lock(m_mutex);
        m_shownUnit = unit;
        m_shownFormat = format;
    }
    // The result is not looked at because a showing ad was ruled out above; that holds as long as
    // full-screen calls stay on one thread.
    m_sim->PresentFullScreen(std::move(ad));
    // Both reports travel in one answer, so completing a single held answer of a manual unit gives
    // both. The two rounds make sure every listener hears of the display before any hears of the
    // revenue.
    m_sim->Deliver(unit, [weak, format, unit, info] {
        auto self = weak.lock();
        if (!self) return;
        self->Tell(format, [&](const MediationListener& l) {
            if (l.OnAdDisplayed) l.OnAdDisplayed(unit, info);
        });
        self->Tell(format, [&](const MediationListener& l) {
            if (l.OnAdRevenuePaid) l.OnAdRevenuePaid(unit, info);
        });
    });
}

void MediationSdk::LoadInterstitial(const std::string& unit) { Load(MediationFormat::Interstitial, unit); }
bool MediationSdk::IsInterstitialReady(const std::string& unit) const { return IsReady(unit); }
void MediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(MediationFormat::Interstitial, unit, placement);
}
void MediationSdk::LoadRewardedAd(const std::string& unit) { Load(MediationFormat::Rewarded, unit); }
bool MediationSdk::IsRewardedAdReady(const std::string& unit) const { return IsReady(unit); }
void MediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Show(MediationFormat::Rewarded, unit, placement);
}
void MediationSdk::LoadAppOpenAd(const std::string& unit) { Load(MediationFormat::AppOpen, unit); }
bool MediationSdk::IsAppOpenAdReady(const std::string& unit) const { return IsReady(unit); }
void MediationSdk::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
    Show(MediationFormat::AppOpen, unit, placement);
}

// ---- banners and medium rectangles

void MediationSdk::LoadView(const std::string& unit) {
    MediationFormat format;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        // Without a view the call ends here, before the load is counted or a scripted outcome is
        // used up.
        if (it == m_views.end()) return;
        format = it->second.Format;
        // Clearing both flags makes IsBannerShowing false until the load fills, and lets the new
        // ad earn its own impression.
        it->second.Loaded = false;
        it->second.Impressed = false;
    }
    Script().Count(unit, "load");
    const LoadOutcome outcome = Script().NextLoad(unit);
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->DeliverLoad(unit, [weak, format, unit, outcome] {
        auto self = weak.lock();
        if (!self) return;
        int viewId = 0;
        {
            std::lock_guard lock(self->m_mutex);
            // The view is looked up again because it may have been destroyed between the request
            // and this answer. Its id is copied out so the simulation can be updated after the
            // lock is released.
            auto it = self->m_views.find(unit);
            if (it == self->m_views.end()) return;  // destroyed meanwhile
            it->second.Loaded = outcome == LoadOutcome::Fill;
            viewId = it->second.ViewId;
        }
        if (outcome == LoadOutcome::Fill) {
            self->m_sim->UpdateView(viewId, [](AdView& v) { v.Loaded = true; });
            const AdInfo info = self->InfoFor(format, unit);
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdLoaded) l.OnAdLoaded(unit, info);
            });
            // If a listener already showed the view from inside OnAdLoaded, the impression was
            // reported there and this call does nothing.
            self->ImpressIfVisible(unit);
        } else {
            const AdError error = LoadError(outcome);
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdLoadFailed) l.OnAdLoadFailed(unit, error);
            });
        }
    });
}

void MediationSdk::ImpressIfVisible(const std::string& unit) {
    MediationFormat format;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        // An impression needs the view both loaded and shown, in whichever order that came about,
        // and is reported once per load: load, show, hide, show gives one paid report, and a
        // further load that fills while shown gives a second. Testing and setting the flag under
        // one lock keeps two threads from both reporting it.
        if (it == m_views.end() || !it->second.Loaded || !it->second.Shown || it->second.Impressed) return;
        it->second.Impressed = true;
        format = it->second.Format;
    }
    const AdInfo info = InfoFor(format, unit);
    // This report goes straight to the listeners on the current thread, not through the delivery,
    // so a show call on a loaded view reports its revenue before returning.
    Tell(format, [&](const MediationListener& l) {
        if (l.OnAdRevenuePaid) l.OnAdRevenuePaid(unit, info);
    });
}

void MediationSdk::CreateBanner(const std::string& unit, AdViewPosition position) {
    m_sim->EnsureScreen();
    Script().Count(unit, "create");
    // An earlier view of this unit must go first, or its entry in the simulation would stay behind
    // with nothing here knowing its id. Banners and medium rectangles share one map, so this also
    // replaces a view of the other kind.
    DestroyView(unit);
    AdView view;
    view.Label = "Test banner  " + unit;
    view.Place.Position = position;
    view.WidthDp = 0;
    view.HeightDp = 50;
    // A positive adaptive height wins even on a tablet: 60 gives 60 there, while 0 gives 90 on a
    // tablet and 50 elsewhere. Both questions lock the mutex themselves, so they are asked before
    // it is taken below.
    const float adaptive = GetAdaptiveBannerHeight();
    if (adaptive > 0) view.HeightDp = adaptive;
    else if (IsTablet()) view.HeightDp = 90;
    {
        std::lock_guard lock(m_mutex);
        ViewUnit& u = m_views[unit];
        u = ViewUnit{};
        u.Format = MediationFormat::Banner;
        u.Position = position;
        // AddView takes the simulation's view mutex while this one is held. A change passed to
        // UpdateView runs under that view mutex, so it must never lock this one, or the two could
        // deadlock.
        u.ViewId = m_sim->AddView(view);
    }
    // Loading starts at once and outside the lock, so in the calling-thread mode OnAdLoaded can
    // arrive before this method returns.
    LoadView(unit);
}

void MediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                           const std::string& value) {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    // The value is stored with the view, so destroying or recreating the banner drops it, and
    // without a view it is ignored.
    if (it != m_views.end()) it->second.Extras[key] = value;
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, AdColor color) {
    int viewId = 0;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        if (it == m_views.end()) return;
        // This copy answers BannerBackgroundColor; the one updated below is what the simulation
        // holds for drawing.
        it->second.Background = color;
        viewId = it->second.ViewId;
    }
    m_sim->UpdateView(viewId, [color](AdView& v) { v.Background = color; });
}

void MediationSdk::SetViewShown(const std::string& unit, bool shown) {
    int viewId = 0;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        if (it == m_views.end()) return;
        // The wish is remembered even before anything has loaded; the load's answer then reports
        // the impression when it fills.
        it->second.Shown = shown;
        viewId = it->second.ViewId;
    }
    m_sim->UpdateView(viewId, [shown](AdView& v) { v.Shown = shown; });
    if (shown) ImpressIfVisible(unit);
}

void MediationSdk::DestroyView(const std::string& unit) {
    int viewId = 0;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        if (it == m_views.end()) return;
        // The id is read before the erase, which invalidates the iterator. A load answer still on
        // its way finds no entry and ends quietly.
        viewId = it->second.ViewId;
        m_views.erase(it);
    }
    m_sim->RemoveView(viewId);
}

void MediationSdk::ShowBanner(const std::string& unit) {
    // The call is counted even when the unit has no view, so the script's count reflects what the
    // caller asked for.
    Script().Count(unit, "show");
    SetViewShown(unit, true);
}

void MediationSdk::HideBanner(const std::string& unit) {
    Script().Count(unit, "hide");
    SetViewShown(unit, false);
}

void MediationSdk::DestroyBanner(const std::string& unit) {
    Script().Count(unit, "destroy");
    DestroyView(unit);
}

bool MediationSdk::HasBanner(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    // The format is checked because medium rectangles are kept in the same map.
    return it != m_views.end() && it->second.Format == MediationFormat::Banner;
}

bool MediationSdk::IsBannerShowing(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    return it != m_views.end() && it->second.Shown && it->second.Loaded;
}

std::optional<AdViewPosition> MediationSdk::BannerPosition(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    if (it == m_views.end()) return std::nullopt;
    return it->second.Position;
}

std::string MediationSdk::BannerExtraParameter(const std::string& unit, const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    // An unknown unit and a key that was never set both read as an empty string.
    if (it == m_views.end()) return "";
    auto e = it->second.Extras.find(key);
    return e == it->second.Extras.end() ? "" : e->second;
}

std::optional<AdColor> MediationSdk::BannerBackgroundColor(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    if (it == m_views.end()) return std::nullopt;
    return it->second.Background;
}

float MediationSdk::GetAdaptiveBannerHeight(float) const {
    std::lock_guard lock(m_mutex);
    return m_adaptiveHeight;
}

bool MediationSdk::IsTablet() const {
    {
        std::lock_guard lock(m_mutex);
        // A value set through SetTablet wins over measuring, and is what makes a tablet possible
        // without a running App.
        if (m_tablet) return *m_tablet;
    }
    if (!engine::App::TryCurrent()) return false;
    const float shortSide = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    // Pixels are turned into density-independent units at 160 per inch: a short side of 1600
    // pixels at 320 dpi is 800 and counts as a tablet, while 1080 at 480 dpi is 360 and does not.
    return shortSide * 160.0f / engine::Screen::dpi() >= 600.0f;
}

void MediationSdk::SetAdaptiveBannerHeight(float heightDp) {
    std::lock_guard lock(m_mutex);
    // Only banners created afterwards take this height, because CreateBanner reads it once; zero
    // or less falls back to the tablet or phone height.
    m_adaptiveHeight = heightDp;
}

void MediationSdk::SetTablet(std::optional<bool> tablet) {
    std::lock_guard lock(m_mutex);
    // An empty optional removes the override and returns IsTablet to measuring the screen.
    m_tablet = tablet;
}

void MediationSdk::CreateMRec(const std::string& unit, AdViewConfiguration configuration) {
    m_sim->EnsureScreen();
    Script().Count(unit, "create");
    DestroyView(unit);
    AdView view;
    view.Label = "Test medium rectangle  " + unit;
    // The whole placement is taken over, so a rectangle can sit at coordinates, where a banner is
    // given only a named position.
    view.Place = configuration;
    view.WidthDp = MREC_WIDTH_DP;
    view.HeightDp = MREC_HEIGHT_DP;
    {
        std::lock_guard lock(m_mutex);
        ViewUnit& u = m_views[unit];
        u = ViewUnit{};
        u.Format = MediationFormat::MRec;
        u.Configuration = configuration;
        u.ViewId = m_sim->AddView(view);
    }
    LoadView(unit);
}

void MediationSdk::LoadMRec(const std::string& unit) {
    // A unit that holds a banner is left alone here, since LoadView itself would accept either
    // kind.
    if (HasMRec(unit)) LoadView(unit);
}

void MediationSdk::ShowMRec(const std::string& unit) {
    Script().Count(unit, "show");
    SetViewShown(unit, true);
}

void MediationSdk::HideMRec(const std::string& unit) {
    Script().Count(unit, "hide");
    SetViewShown(unit, false);
}

void MediationSdk::DestroyMRec(const std::string& unit) {
    Script().Count(unit, "destroy");
    DestroyView(unit);
}

void MediationSdk::StartMRecAutoRefresh(const std::string& unit) {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    // Only the flag changes; the next RefreshAdViews call is what loads the view again.
    if (it != m_views.end()) it->second.AutoRefresh = true;
}

void MediationSdk::StopMRecAutoRefresh(const std::string& unit) {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    if (it != m_views.end()) it->second.AutoRefresh = false;
}

bool MediationSdk::HasMRec(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    return it != m_views.end() && it->second.Format == MediationFormat::MRec;
}

bool MediationSdk::IsMRecAutoRefreshing(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    return it != m_views.end() && it->second.AutoRefresh;
}

std::optional<AdViewConfiguration> MediationSdk::MRecConfiguration(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_views.find(unit);
    // A banner's entry has no configuration set by its creation, so it is treated like a missing
    // one.
    if (it == m_views.end() || it->second.Format != MediationFormat::MRec) return std::nullopt;
    return it->second.Configuration;
}

void MediationSdk::RefreshAdViews() {
    std::vector<std::string> units;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [unit, view] : m_views)
            if (view.Format == MediationFormat::MRec && view.AutoRefresh) units.push_back(unit);
    }
    // The units are gathered first because LoadView locks the mutex and may run listeners that
    // create or destroy views. A unit destroyed during the loop is skipped by LoadView.
    for (const std::string& unit : units) LoadView(unit);
}

// ---- test controls

void MediationSdk::ClickShownAd() {
    std::string unit;
    MediationFormat format;
    {
        std::lock_guard lock(m_mutex);
        // Unit and format are copied together under the lock so they belong to the same show.
        unit = m_shownUnit;
        format = m_shownFormat;
    }
    if (unit.empty()) return;
    const AdInfo info = InfoFor(format, unit);
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->Deliver(unit, [weak, format, unit, info] {
        if (auto self = weak.lock())
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdClicked) l.OnAdClicked(unit, info);
            });
    });
}

void MediationSdk::ClickBanner(const std::string& unit) {
    MediationFormat format;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_views.find(unit);
        if (it == m_views.end()) return;
        // The format comes from the stored view, so a medium rectangle works here too and its own
        // listeners are told. The view need not be shown or loaded.
        format = it->second.Format;
    }
    const AdInfo info = InfoFor(format, unit);
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->Deliver(unit, [weak, format, unit, info] {
        if (auto self = weak.lock())
            self->Tell(format, [&](const MediationListener& l) {
                if (l.OnAdClicked) l.OnAdClicked(unit, info);
            });
    });
}

void MediationSdk::InjectRevenue(const std::string& unit, double revenue) {
    std::optional<MediationFormat> format;
    {
        std::lock_guard lock(m_mutex);
        // Views are searched before full-screen units, so a unit known as both reports under its
        // view's format; one known as neither is ignored.
        if (auto v = m_views.find(unit); v != m_views.end()) format = v->second.Format;
        else if (auto f = m_fullScreen.find(unit); f != m_fullScreen.end()) format = f->second.Format;
    }
    if (!format) return;
    AdInfo info = InfoFor(*format, unit);
    // Only this one report carries the given amount. The script's revenue and the view's
    // impression flag stay as they were, so the regular paid report still comes.
    info.Revenue = revenue;
    std::weak_ptr<MediationSdk> weak = weak_from_this();
    m_sim->Deliver(unit, [weak, f = *format, unit, info] {
        if (auto self = weak.lock())
            self->Tell(f, [&](const MediationListener& l) {
                if (l.OnAdRevenuePaid) l.OnAdRevenuePaid(unit, info);
            });
    });
}

}  // namespace services::adsim
