/*
 * Routes show and close requests to one of two overlays and keeps IsLoading in step with the
 * requests. The overlays must exist before Show can bring one up, so InitSingleton builds them if
 * needed. An overlay is activated before its own Show runs, and it receives the close callback.
 */
#include "framework/ui/loading/LoadingScreenManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "framework/ui/loading/LoadingScreenViews.h"
#include "framework/ui/loading/UILoadingScreenBreakAds.h"
#include "framework/ui/loading/UILoadingScreenDefault.h"

namespace Quofen {

void LoadingScreenManager::InitSingleton() {
    // Build sets both references, so a single missing overlay has both built anew.
    if (!m_loadingScreen || !m_breakAdsScreen) LoadingScreenViews::Build(this);
}

void LoadingScreenManager::Show(LoadingScreenType type, std::function<void()> onClose, float timeCountdownShow,
                                bool isDisplayCountdown) {
    // Set for each type, even one without an overlay.
    IsLoading = true;
    switch (type) {
    case LoadingScreenType::BreakAds:
        if (UILoadingScreenBreakAds* screen = m_breakAdsScreen.Get()) {
            screen->gameObject()->SetActive(true);
            screen->Show(std::move(onClose), timeCountdownShow, isDisplayCountdown);
        }
        break;
    case LoadingScreenType::Default:
        if (UILoadingScreenDefault* screen = m_loadingScreen.Get()) {
            screen->gameObject()->SetActive(true);
            // The default overlay has no countdown, so the caller's time and display flag are not
            // passed on.
            screen->Show(std::move(onClose), 0, false);
        }
        break;
    default:
        break;
    }
}

void LoadingScreenManager::Close() {
    IsLoading = false;
    // An overlay that is not active is left alone, so its Close does not run for a wait it never
    // covered.
    if (UILoadingScreenDefault* screen = m_loadingScreen.Get(); screen && screen->gameObject()->activeSelf())
        screen->Close();
    if (UILoadingScreenBreakAds* screen = m_breakAdsScreen.Get(); screen && screen->gameObject()->activeSelf())
        screen->Close();
}

void LoadingScreenManager::CloseLoadingScreen(LoadingScreenType type) {
    // The flag is shared by both overlays and cleared whichever type is given.
    IsLoading = false;
    if (type == LoadingScreenType::Default) {
        if (UILoadingScreenDefault* screen = m_loadingScreen.Get(); screen && screen->gameObject()->activeSelf())
            screen->Close();
    } else if (type == LoadingScreenType::BreakAds) {
        if (UILoadingScreenBreakAds* screen = m_breakAdsScreen.Get(); screen && screen->gameObject()->activeSelf())
            screen->Close();
    }
}

}  // namespace Quofen
