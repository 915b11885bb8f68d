#pragma once
// What the framework's generic start-up controller asks of the game data, the
// player profile and the ads façade. Until those are wired in, the defaults
// answer as a game without ads whose data is already up.
#include <memory>

namespace Quofen {

class IGameInitializerHooks {
public:
    virtual ~IGameInitializerHooks() = default;

    virtual void InitializeBasic() {}
    virtual void InitializeProfile() {}
    virtual bool IsAdsSdkStarted() const { return true; }
    virtual bool IsConsentComplete() const { return true; }
    virtual bool IsAppOpenLoaded() const { return false; }
    virtual void ShowAppOpen() {}
    // The medium rectangle, created early at the centre of the screen and
    // refreshed only when asked.
    virtual void CreateMRec() {}

    static IGameInitializerHooks& Get();
    static void Set(std::shared_ptr<IGameInitializerHooks> hooks);
};

}  // namespace Quofen
