#pragma once
// The home screen's own art, drawn in code in the shared look: the pieces
// that follow the home theme (counter bars and navigation decorations) in
// their default and Christmas forms, and the player's avatars, frames and
// country flags under the paths the profile catalogue names.
#include <string>

namespace Quofen::Tessiro {

class HomeArt {
public:
    static constexpr const char* COIN_BAR_DEFAULT = "Home/coin_bar_default";
    static constexpr const char* COIN_BAR_XMAS = "Home/coin_bar_xmas";
    static constexpr const char* NAV_LONG_DEFAULT = "Home/nav_long_default";
    static constexpr const char* NAV_LONG_XMAS = "Home/nav_long_xmas";
    static constexpr const char* NAV_SHORT_DEFAULT = "Home/nav_short_default";
    static constexpr const char* NAV_SHORT_XMAS = "Home/nav_short_xmas";
    static constexpr const char* SNOWFLAKE = "Home/snowflake";
    static constexpr const char* XMAS_TREE = "Home/xmas_tree";
    // Country flags: this folder + the catalogue's flag name ("flag_us").
    static constexpr const char* FLAG_FOLDER = "Textures/Profile/Flag/";

    // Registers every piece (again for each new App); screens call it
    // before they build.
    static void EnsureRegistered();
};

}  // namespace Quofen::Tessiro
