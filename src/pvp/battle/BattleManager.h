#pragma once
// What tells the whole game that a battle is on, and the battle's shared
// state: the one battle flag (read by the result-scene choice, the song
// loader and the play loop through their hooks), the room's battle song,
// the whole seconds left on the matching countdown, and the bot opponent.
#include <optional>

#include "framework/records/SongDataModel.h"
#include "pvp/battle/BotModelData.h"

namespace Quofen {

class BattleManager {
public:
    static inline bool IsBattleOnline = false;
    static inline std::optional<SongDataModel> CurrentSongData;
    static inline int CooldownTime = 0;
    static inline std::optional<BotModelData> Bot;

    // Back to no battle (tests).
    static void ResetStatics();
};

}  // namespace Quofen
