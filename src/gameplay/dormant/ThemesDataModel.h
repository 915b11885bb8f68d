#pragma once

#include <string>

namespace Quofen::Brevani {

// An older theme asset (home background, song button sound, home effect);
// nothing loads it any more.
struct ThemesDataModel {
    int index = 0;
    std::string IconBG;
    std::string songButtonSound;
    std::string effectMenuHome;
};

} // namespace Quofen::Brevani
