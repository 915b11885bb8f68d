#pragma once
// Shows and closes the two overlays that cover a wait for an ad. Persistent;
// the overlays live under it, across scene changes.
#include <functional>

#include "engine/core/Object.h"
#include "framework/core/SingletonMono.h"
#include "framework/ui/loading/LoadingScreenType.h"

namespace Quofen {

class UILoadingScreenDefault;
class UILoadingScreenBreakAds;

class LoadingScreenManager : public SingletonMono<LoadingScreenManager> {
public:
    static constexpr const char* TYPE_NAME = "LoadingScreenManager";
    static constexpr const char* LOG_TAG = "[LoadingScreenManager] ";

    // Set by the builder; built in the house look when the manager comes up
    // without them.
    engine::Ref<UILoadingScreenDefault> m_loadingScreen;
    engine::Ref<UILoadingScreenBreakAds> m_breakAdsScreen;
    bool IsLoading = false;

    void Show(LoadingScreenType type, std::function<void()> onClose = nullptr, float timeCountdownShow = 0,
              bool isDisplayCountdown = false);
    void Close();
    void CloseLoadingScreen(LoadingScreenType type);
    void Init() {}

protected:
    void InitSingleton() override;
};

}  // namespace Quofen
