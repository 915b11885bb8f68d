#pragma once
// One effect a scene keeps ready: how many emitters to make up front and
// whether more may be made when all of them are busy.
#include <string>

namespace Quofen {

struct SoundIngameData {
    std::string Event;
    int NumberPreload = 0;
    bool AllowInstantiateMore = true;
};

}  // namespace Quofen
