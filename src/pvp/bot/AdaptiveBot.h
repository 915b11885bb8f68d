#pragma once
// Whether the player is to beat the bot, decided once per bot battle from
// the player's record against bots and against real players, and the bot's
// score as it moves during the battle.
#include <cstdint>

namespace Quofen {

class AdaptiveBot {
public:
    struct Record {
        int32_t TotalMatch = 0;
        int32_t TotalBotMatch = 0;
        int32_t CountWinBot = 0;
        int32_t CountOnlineWin = 0;
    };

    // From the player record; with a fresh draw for a first bot battle.
    static bool SimulateGame();
    // `uniform` is the draw in [0, 1] a first bot battle is decided by.
    static bool SimulateGame(const Record& record, float uniform);
    // The bot's bookkeeping after a bot battle: reads the counters, keeps nothing.
    static void RecordGameResult();

    struct BotScore {
        int32_t Score = 0;
        bool IsLeader = false;
    };
    // The bot's next live score at a score publication.
    static BotScore NextScore(bool playerBeatsBot, int32_t localScore, int32_t botScore);

    static Record PlayerRecord();
};

}  // namespace Quofen
