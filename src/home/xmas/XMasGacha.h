#pragma once
// The Christmas draw's bag of six rarities, kept in the player record so the
// pattern holds across launches: three commons, two rares and one epic, the
// epic always in the second half.
#include <vector>

#include "gamedata/model/Rarity.h"

namespace Quofen::Tessiro {

class XMasGacha {
public:
    // The next rarity of the bag (a new bag when it is empty); the rest of
    // the bag is stored at once.
    static Rarity TakeGacha();
    static std::vector<Rarity> GenerateGachaBox();
};

} // namespace Quofen::Tessiro
