#pragma once
#include <cstdint>

namespace Quofen {

// Which overlay covers a wait for an ad. Custom has none.
enum class LoadingScreenType : int32_t {
    Default = 0,
    BreakAds = 1,
    Custom = 2,
};

}  // namespace Quofen
