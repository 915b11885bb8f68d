#pragma once
// The battle layer's room launcher as the home screen sees it: whether a
// page carries one (the battle page), leaving its room when the page is
// left, and the matchmaking failure shown when the page opens. Until the
// battle layer installs its own, no page carries a launcher.
#include <string>

namespace engine {
class GameObject;
}

namespace Quofen {

class IBattleLauncher {
public:
    virtual ~IBattleLauncher() = default;

    virtual bool CarriesLauncher(engine::GameObject* page) const { return false; }
    virtual void LeaveRoom(engine::GameObject* page) {}
    virtual bool IsMatchingFailed() const { return false; }
    virtual void ShowMatchingFailed(engine::GameObject* page, const std::string& reason) {}
};

}  // namespace Quofen
