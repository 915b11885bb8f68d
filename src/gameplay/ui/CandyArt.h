#pragma once
// The Christmas candy, drawn in code: shown by the game scene's candy board
// and by the Christmas popups.
namespace Quofen::Brevani {

class CandyArt {
public:
    static constexpr const char* CANDY = "XMas/candy";
    // Registers the sprite (again for each new App).
    static void EnsureRegistered();
};

} // namespace Quofen::Brevani
