#include "framework/ui/UISeams.h"

#include "framework/analytics/TrackingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/StorageManager.h"

namespace Quofen {

namespace {
// The canvas's reference height, kept when no screen-aware hook is installed.
constexpr float kReferenceCanvasHeight = 1920.0f;
}  // namespace

// Without a hook each call goes to the live framework manager when there is
// one; none is ever created from here, so the UI runs (and is tested) on its
// own. The answers that need the game data (banner place, removed ads, canvas
// height) are hooks the composition root installs (app/UISeamsWiring.cpp).
void UISeams::CallPlayButtonSound() {
    if (PlayButtonSound) PlayButtonSound();
    else if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
}

float UISeams::GetCurrentDownloadProcess() {
    if (CurrentDownloadProcess) return CurrentDownloadProcess();
    const SoundManager* sound = SoundManager::TryGetInstance();
    return sound ? sound->CurrentDownloadProcess : 0.0f;
}

void UISeams::CallCancelDownloadFile() {
    if (CancelDownloadFile) CancelDownloadFile();
    else if (StorageManager* storage = StorageManager::TryGetInstance()) storage->CancelDownloadFile();
}

void UISeams::CallSetCurrentScreen(const std::string& screenName) {
    if (SetCurrentScreen) SetCurrentScreen(screenName);
    else if (TrackingManager* tracking = TrackingManager::TryGetInstance()) tracking->SetCurrentScreen(screenName);
}

int UISeams::GetBannerPosition() { return BannerPosition ? BannerPosition() : 0; }

bool UISeams::GetIsRemoveAds() { return IsRemoveAds ? IsRemoveAds() : false; }

float UISeams::GetAdHeightPixels(bool isMrec) { return AdHeightPixels ? AdHeightPixels(isMrec) : 0.0f; }

bool UISeams::GetHasBanner() { return HasBanner ? HasBanner() : false; }

float UISeams::GetCanvasHeight() { return CanvasHeight ? CanvasHeight() : kReferenceCanvasHeight; }

bool UISeams::GetIsBattleOnline() { return IsBattleOnline && IsBattleOnline(); }

void UISeams::Reset() {
    PlayButtonSound = nullptr;
    CurrentDownloadProcess = nullptr;
    CancelDownloadFile = nullptr;
    SetCurrentScreen = nullptr;
    BannerPosition = nullptr;
    IsRemoveAds = nullptr;
    AdHeightPixels = nullptr;
    HasBanner = nullptr;
    CanvasHeight = nullptr;
    IsBattleOnline = nullptr;
}

}  // namespace Quofen
