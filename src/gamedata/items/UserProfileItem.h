#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/items/UserProfilePrice.h"

#include <cstdint>
#include <string>

namespace Quofen::Tessiro {

// One avatar or frame. The pictures are resource paths; the views load them.
struct UserProfileItem {
    int32_t ID = 0;
    std::string TextureActive;
    std::string TextureLocked;
    UserProfilePrice Price = UserProfilePrice::Free;

    bool IsFree() const { return Price == UserProfilePrice::Free; }
};

TESSIRO_RECORD(UserProfileItem, ID, TextureActive, TextureLocked, Price)

} // namespace Quofen::Tessiro
