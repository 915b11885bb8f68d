#pragma once
// What the popups, the loading scene, the overlays and the layout helpers
// need from managers that live elsewhere (sound, storage, analytics, remote
// configuration, the player's rights, battles, ads). Unset, a call goes to
// the live framework manager when one is running (never creating it) and
// otherwise does nothing or answers "none"; the composition root installs
// the answers that need the game data, and tests and managers that prefer to
// push their own answer (ads, battles) install a hook.
#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace Quofen {

class UISeams {
public:
    // Sound manager: the button click sound (honours the sound switch).
    static inline std::function<void()> PlayButtonSound;
    // Sound manager: progress 0..1 of the running song download.
    static inline std::function<float()> CurrentDownloadProcess;
    // Storage manager: cancels the running download (it then fails as usual).
    static inline std::function<void()> CancelDownloadFile;
    // Analytics: the screen now shown, by scene name.
    static inline std::function<void(const std::string&)> SetCurrentScreen;
    // Remote configuration: banner place, 0 none, 1 bottom, 2 top.
    static inline std::function<int()> BannerPosition;
    // Player record: whether the player bought the removal of ads.
    static inline std::function<bool()> IsRemoveAds;
    // Ads: banner or medium-rectangle height in screen pixels.
    static inline std::function<float(bool isMrec)> AdHeightPixels;
    // Ads: whether a banner is available at all.
    static inline std::function<bool()> HasBanner;
    // Game config: the canvas height for this screen in reference units.
    static inline std::function<float()> CanvasHeight;
    // Battles: whether a live battle is on (the battle manager's one flag).
    static inline std::function<bool()> IsBattleOnline;

    // Safe callers: each falls back to the default when no hook is set.
    static void CallPlayButtonSound();
    static float GetCurrentDownloadProcess();
    static void CallCancelDownloadFile();
    static void CallSetCurrentScreen(const std::string& screenName);
    static int GetBannerPosition();
    static bool GetIsRemoveAds();
    static float GetAdHeightPixels(bool isMrec);
    static bool GetHasBanner();
    static float GetCanvasHeight();
    static bool GetIsBattleOnline();

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace Quofen
