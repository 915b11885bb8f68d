/*
 * Picks one song ID at random from a window of the locked list, with bounded redraws to avoid the
 * previous one.
 */
#include "gamedata/game/DailySongPicker.h"

namespace Quofen {

int32_t DailySongPicker::Pick(const std::vector<SongDataModel>& lockedSongs, int32_t previousID,
                              std::mt19937& random)
{
    const int32_t count = static_cast<int32_t>(lockedSongs.size());
    if (count == 0)
        return 0;
    // The upper bound is exclusive: 20 songs give 3 and 12, so indexes 3 to 11 are drawn.
    const int32_t upper = count < UPPER_LIMIT ? count - 1 : UPPER_LIMIT;
    const int32_t lower = count > LOWER_LIMIT ? LOWER_LIMIT : 0;
    // Guards the distribution, whose bounds must not cross: 4 songs give 3 and 3, and draw(3, 2)
    // would be undefined.
    if (upper - lower < 2)
        return lockedSongs[static_cast<size_t>(lower)].ID;

    std::uniform_int_distribution<int32_t> draw(lower, upper - 1);
    int32_t id = lockedSongs[static_cast<size_t>(draw(random))].ID;
    for (int32_t tries = 1; id == previousID && tries < MAX_DRAWS; ++tries)
        id = lockedSongs[static_cast<size_t>(draw(random))].ID;
    if (id == previousID) {
        // Every draw hit the previous song: take the first other one in range.
        for (int32_t i = lower; i < upper; ++i)
            if (lockedSongs[static_cast<size_t>(i)].ID != previousID)
                return lockedSongs[static_cast<size_t>(i)].ID;
    }
    return id;
}

} // namespace Quofen
