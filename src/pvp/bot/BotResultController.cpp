/*
 * Reveals the bot's closing score. WaitShowResult either shows the card and settles at once or
 * starts a timed count-up, whose natural end and forced end both pass through Finish, where
 * m_running keeps a count-up from settling twice.
 */
#include "pvp/bot/BotResultController.h"

#include "pvp/battle/BattleRandom.h"

namespace Quofen {

std::vector<int32_t> BotResultController::Steps(int32_t from, int32_t to, int n) {
    std::vector<int32_t> out;
    if (n <= 0) return {to};
    // From 10 to 21 in 3 steps the step is 3, giving 13, 16, 19 and then the exact 21.
    const int32_t step = (to - from) / n;  // truncates toward zero
    int32_t score = from;
    for (int i = 0; i < n; ++i) out.push_back(score += step);
    out.push_back(to);
    return out;
}

void BotResultController::WaitShowResult(Settle settle, ShowCard show, const PhotonPlayerModel& otherPlayer,
                                         int32_t finalScore, bool playerBeatsBot) {
    if (playerBeatsBot) {
        PhotonPlayerModel bot = otherPlayer;
        bot.IsFinished = true;
        if (show) show(bot, true);
        if (settle) settle();
        return;
    }
    // One count-up per result screen.
    if (endScore > 0) return;
    m_settle = std::move(settle);
    m_show = std::move(show);
    m_bot = otherPlayer;
    endScore = finalScore;
    m_running = true;
    m_routine = StartRoutine(CountUp(Steps(m_bot.Score, endScore, BattleRandom::Range(3, 5))));
}

engine::Routine BotResultController::CountUp(std::vector<int32_t> steps) {
    // The last entry is left to Finish, which shows it as final.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        m_bot.Score = steps[i];
        if (m_show) m_show(m_bot, false);
        co_await engine::WaitForSeconds(0.25f + 0.75f * BattleRandom::Uniform01());
    }
    Finish();
}

void BotResultController::Finish() {
    if (!m_running) return;
    m_running = false;
    m_bot.Score = endScore;
    m_bot.IsFinished = true;
    if (m_show) m_show(m_bot, true);
    // The local copy keeps the callable alive should the callback replace m_settle.
    if (auto settle = m_settle) settle();
}

void BotResultController::ForceFinishShowResult() {
    if (!m_running) return;
    StopRoutine(m_routine);
    Finish();
}

}  // namespace Quofen
