#include "framework/ui/UISeams.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/StorageManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {

// Without a hook each call goes to the live manager when there is one; none
// is ever created from here, so the UI runs (and is tested) on its own.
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

int UISeams::GetBannerPosition() {
    if (BannerPosition) return BannerPosition();
    GameManager* game = GameManager::TryGetInstance();
    return game ? game->RemoteConfigData().GetInt("BannerPosition", 0) : 0;
}

bool UISeams::GetIsRemoveAds() {
    if (IsRemoveAds) return IsRemoveAds();
    // Never creates the profile: without a loaded player the ads stay on.
    const ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile && profile->IsRemoveAds();
}

float UISeams::GetAdHeightPixels(bool isMrec) { return AdHeightPixels ? AdHeightPixels(isMrec) : 0.0f; }

bool UISeams::GetHasBanner() { return HasBanner ? HasBanner() : false; }

float UISeams::GetCanvasHeight() {
    if (CanvasHeight) return CanvasHeight();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A minimised window reports no size; keep the reference height then.
    if (!(w > 0) || !(h > 0)) return GameConfig::REFERENCE_HEIGHT;
    const float height = GameConfig::CanvasHeight(w, h);
    return std::isfinite(height) ? height : GameConfig::REFERENCE_HEIGHT;
}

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
    IsBattleOnline = false;
}

}  // namespace Quofen
