#pragma once
#include <cstdint>

namespace Quofen {

// How a popup comes on screen.
enum class PopUpAppearType : int32_t {
    None = 0,
    MoveDownToUp = 1,
    MoveUpToDown = 2,
    ScaleSmallToBig = 3,
    ScaleFromButton = 4,
};

}  // namespace Quofen
