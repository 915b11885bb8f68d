#include "framework/ui/UISeams.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {

void UISeams::CallPlayButtonSound() {
    if (PlayButtonSound) PlayButtonSound();
}

float UISeams::GetCurrentDownloadProcess() { return CurrentDownloadProcess ? CurrentDownloadProcess() : 0.0f; }

void UISeams::CallCancelDownloadFile() {
    if (CancelDownloadFile) CancelDownloadFile();
}

void UISeams::CallSetCurrentScreen(const std::string& screenName) {
    if (SetCurrentScreen) SetCurrentScreen(screenName);
}

int UISeams::GetBannerPosition() { return BannerPosition ? BannerPosition() : 0; }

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
