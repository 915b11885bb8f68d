/*
 * Decides from four match counters whether the player should win a bot battle, and separately
 * picks the bot's next live score. PlayerRecord gathers the counters, leaving zeros when there is
 * no profile, and SimulateGame compares the bot results with the human ones. NextScore takes such
 * a verdict as playerBeatsBot.
 */
#include "pvp/bot/AdaptiveBot.h"

#include "engine/core/Log.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleRandom.h"

namespace Quofen {

AdaptiveBot::Record AdaptiveBot::PlayerRecord() {
    Record r;
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) {
        r.TotalMatch = profile->TotalMatch();
        r.TotalBotMatch = profile->TotalBotMatch();
        r.CountWinBot = profile->CountWinBot();
        r.CountOnlineWin = profile->CountOnlineWin();
    }
    return r;
}

bool AdaptiveBot::SimulateGame() { return SimulateGame(PlayerRecord(), BattleRandom::Uniform01()); }

bool AdaptiveBot::SimulateGame(const Record& r, float uniform) {
    if (r.TotalBotMatch <= 0) return uniform <= PvPConstant::RATIO_WIN_BOT;
    const float x = static_cast<float>(r.CountWinBot) / static_cast<float>(r.TotalBotMatch);
    // Without an online win there is no human rate to compare with, so the fixed ratio is the
    // bound.
    if (r.TotalMatch == 0 || r.CountOnlineWin == 0) return x <= PvPConstant::RATIO_WIN_BOT;
    const int32_t humans = r.TotalMatch - r.TotalBotMatch;
    // Human wins over no human battles is an infinite rate: never the bound.
    const bool rateOk =
        humans == 0 || x <= static_cast<float>(r.CountOnlineWin) / static_cast<float>(humans);
    // Wins minus losses against bots no better than against humans.
    const int64_t botBalance = 2LL * r.CountWinBot - r.TotalBotMatch;
    // With 6 wins in 10 bot battles and 3 in 5 human ones the rates tie at 0.6, but the balances
    // are 2 and 1, so the result is false.
    const int64_t humanBalance = 2LL * r.CountOnlineWin - humans;
    return rateOk && botBalance <= humanBalance;
}

void AdaptiveBot::RecordGameResult() {
    const Record r = PlayerRecord();
    engine::Log::Info("[AdaptiveBot] bot battles " + std::to_string(r.TotalBotMatch) + ", won " +
                      std::to_string(r.CountWinBot));
}

AdaptiveBot::BotScore AdaptiveBot::NextScore(bool playerBeatsBot, int32_t localScore, int32_t botScore) {
    const int32_t d = localScore - botScore;
    // About half the time, a bot that is not to be beaten overtakes the player outright.
    if (!playerBeatsBot && BattleRandom::Uniform01() <= 0.5f)
        return {localScore + BattleRandom::Range(5, 19), true};
    // Towards the player without passing: a bot ahead falls back but stays ahead.
    return {botScore + BattleRandom::Toward(d), false};
}

}  // namespace Quofen
