#pragma once
// The ads of the simulated second ads SDK: app-open ads, banner views with
// standard and anchored adaptive sizes, native ads with their images and
// texts, and native overlay ads drawn by the SDK's own templates. Each ad
// has the SDK's callbacks as members, set by the caller before it loads or
// shows the ad; they run on the thread the simulation delivers on. Paid
// values come in micro-units.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/adsim/AdSimTypes.h"

namespace services::adsim {

class AdSimulation;

// Errors of the second SDK: a code and a message.
struct LoadAdError {
    int Code = 0;
    std::string Message;
};

enum class Orientation { Portrait, Landscape };

struct AdSize {
    int Width = 320;  // density-independent units
    int Height = 50;
    bool Adaptive = false;
    static AdSize Banner() { return {320, 50, false}; }
    // An anchored adaptive banner as wide as `widthDp` in that orientation.
    static AdSize AnchoredAdaptive(int widthDp, Orientation orientation);
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    AppOpenAd(std::shared_ptr<AdSimulation> simulation, std::string unit);

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const LoadAdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;

    const std::string& Unit() const { return m_unit; }
    bool CanShowAd() const;
    // Game thread.
    void Show();
    void Destroy();
    bool IsDestroyed() const;
    // Test control: the player taps the ad on screen.
    void Click();

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::string m_unit;
    mutable std::mutex m_mutex;
    bool m_shown = false;
    bool m_destroyed = false;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::shared_ptr<AdSimulation> simulation, std::string unit, AdSize size, AdViewPosition position);
    ~BannerView();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;

    // Loads into the view; a loaded view is on screen unless hidden.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& Unit() const { return m_unit; }
    AdSize Size() const { return m_size; }
    AdViewPosition Position() const { return m_position; }
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;
    std::optional<AdRequest> LastRequest() const;
    // Test control: the player taps the banner and comes back.
    void Click();

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::string m_unit;
    AdSize m_size;
    AdViewPosition m_position;
    int m_viewId = 0;
    mutable std::mutex m_mutex;
    bool m_loaded = false;
    bool m_hidden = false;
    bool m_destroyed = false;
    std::optional<AdRequest> m_lastRequest;
};

// A native ad's images are plain colours in the simulation.
struct NativeImage {
    AdColor Color;
    int Width = 0;
    int Height = 0;
};

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    NativeAd(std::shared_ptr<AdSimulation> simulation, std::string unit);

    std::string Headline = "Play the simulated game";
    std::string Body = "A native ad served by the simulated network of this build.";
    std::string CallToAction = "Install";
    std::string Advertiser = "AdSim Studio";
    NativeImage Image{{0.23f, 0.18f, 0.42f, 1}, 1200, 628};
    NativeImage Icon{{1.0f, 0.78f, 0.24f, 1}, 128, 128};
    NativeImage AdChoicesLogo{{0.6f, 0.6f, 0.6f, 1}, 40, 40};

    // What the ad counts views and clicks on ("image", "icon", "headline"...).
    void RegisterObject(const std::string& part);
    int Registered(const std::string& part) const;
    void Destroy();
    bool IsDestroyed() const;
    const std::string& Unit() const { return m_unit; }

    // Test controls: the player taps the ad, or the SDK closes it.
    void Click();
    void Close();

    // Set by the loader's listener.
    std::function<void()> OnClicked;
    std::function<void()> OnClosed;
    std::function<void()> OnImpression;
    std::function<void(const AdValue&)> OnPaid;

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::string m_unit;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_registered;
    bool m_destroyed = false;
};

// Callbacks of a native-ad loader.
struct NativeAdListener {
    std::function<void(std::shared_ptr<NativeAd>)> OnNativeAdLoaded;
    std::function<void(const LoadAdError&)> OnAdFailedToLoad;
    std::function<void()> OnNativeAdClicked;
    std::function<void()> OnNativeAdClosed;
    std::function<void()> OnNativeAdImpression;
    std::function<void(const AdValue&)> OnPaidEvent;
};

enum class AdChoicesPlacement { TopLeft, TopRight, BottomRight, BottomLeft };
enum class MediaAspectRatio { Unknown, Any, Landscape, Portrait, Square };

struct NativeAdOptions {
    MediaAspectRatio AspectRatio = MediaAspectRatio::Any;
    AdChoicesPlacement ChoicesPlacement = AdChoicesPlacement::TopRight;
};

struct NativeTemplateStyle {
    std::string TemplateId = "medium";  // "small" or "medium"
};

class NativeOverlayAd : public std::enable_shared_from_this<NativeOverlayAd> {
public:
    NativeOverlayAd(std::shared_ptr<AdSimulation> simulation, std::string unit, NativeAdOptions options);
    ~NativeOverlayAd();

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    // Draws the ad with the template, at a position; shown at once.
    void RenderTemplate(const NativeTemplateStyle& style, AdViewPosition position);
    void Show();
    void Hide();
    void Destroy();
    bool IsRendered() const;
    bool IsVisible() const;
    const NativeAdOptions& Options() const { return m_options; }
    void Click();

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::string m_unit;
    NativeAdOptions m_options;
    mutable std::mutex m_mutex;
    int m_viewId = 0;
    bool m_impressed = false;
    bool m_destroyed = false;
};

AdValue PaidValue(double revenue, const std::string& currency = "USD");

}  // namespace services::adsim
