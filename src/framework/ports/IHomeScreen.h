#pragma once
// The home screen as the battle layer sees it: a matching that ends away
// from the home screen (a rematch on the battle result) brings the player
// back onto the battle page. Until the app installs the home's own, the
// request goes nowhere.
namespace Quofen {

class IHomeScreen {
public:
    virtual ~IHomeScreen() = default;

    // The next opening of the home scene starts on the battle page.
    virtual void OpenOnBattleTab() {}
};

}  // namespace Quofen
