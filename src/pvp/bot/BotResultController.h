#pragma once
// The bot's final score on the battle result screen: a bot the player beats
// keeps its last score of the battle; any other bot counts up to its final
// score in 3 to 5 steps a quarter to one second apart, then the result is
// settled.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "pvp/battle/PhotonPlayerModel.h"

namespace Quofen {

class BotResultController : public engine::Behaviour {
public:
    // Shows the bot's card as it stands; `finished` once it is final.
    using ShowCard = std::function<void(const PhotonPlayerModel& bot, bool finished)>;
    using Settle = std::function<void()>;

    int32_t endScore = 0;

    void WaitShowResult(Settle settle, ShowCard show, const PhotonPlayerModel& otherPlayer, int32_t finalScore,
                        bool playerBeatsBot);
    // The count-up is cut short: the final score at once, then the settling.
    void ForceFinishShowResult();

    // The scores the card shows on the way from `from` to `to` in `n` steps,
    // the last one exactly `to`.
    static std::vector<int32_t> Steps(int32_t from, int32_t to, int n);

private:
    engine::Routine CountUp(std::vector<int32_t> steps);
    void Finish();

    Settle m_settle;
    ShowCard m_show;
    PhotonPlayerModel m_bot;
    engine::RoutineHandle m_routine;
    bool m_running = false;
};

}  // namespace Quofen
