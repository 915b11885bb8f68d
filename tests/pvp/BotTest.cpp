// The bot: whether the player beats it, its live score against a player who
// is to win, and the steps of its final score.
#include <gtest/gtest.h>

#include "pvp/battle/BattleRandom.h"
#include "pvp/bot/AdaptiveBot.h"
#include "pvp/bot/BotResultController.h"

namespace {

using Quofen::AdaptiveBot;

// The test goes row by row through the record's two win rates: 1 of 4 against bots (0.25) is under
// 5 of 10 against humans (0.5) and gives the player the win, while 3 of 4 (0.75) is over it and
// does not.
TEST(AdaptiveBot, SimulateGameDecidesFromTheRecordAgainstBotsAndHumans) {
    struct Row { const char* name; AdaptiveBot::Record r; float draw; bool wins; };
    // A record reads, in order: battles in all, battles against bots, wins against bots, wins
    // against humans. So {14, 4, 1, 5} leaves 14 - 4 = 10 human battles, 5 of them won. With an
    // empty record the draw decides: 0.33 wins, 0.34 loses.
    const std::vector<Row> rows = {
        {"first bot battle, lucky draw", {0, 0, 0, 0}, 0.33f, true},
        {"first bot battle, unlucky draw", {0, 0, 0, 0}, 0.34f, false},
        {"3 of 5 against bots, no human wins", {5, 5, 3, 0}, 0.0f, false},
        {"1 of 3 against bots, no human wins", {3, 3, 1, 0}, 1.0f, false},  // 0.333.. in single precision
        {"1 of 4 against bots, no human wins", {4, 4, 1, 0}, 1.0f, true},
        {"1 of 4 against bots, 5 of 10 humans", {14, 4, 1, 5}, 1.0f, true},
        {"3 of 4 against bots, 5 of 10 humans", {14, 4, 3, 5}, 0.0f, false},
        {"2 of 4 against bots, 5 of 10 humans: rate equal, balance 0 <= 0", {14, 4, 2, 5}, 1.0f, true},
        {"human wins but no human battles", {4, 4, 1, 2}, 1.0f, true},
    };
    for (const Row& row : rows) EXPECT_EQ(AdaptiveBot::SimulateGame(row.r, row.draw), row.wins) << row.name;
}

TEST(AdaptiveBot, ABotThePlayerBeatsNeverPassesThePlayerOver1000Battles) {
    Quofen::BattleRandom::Seed(23);
    int leaderShown = 0, caughtUp = 0;
    for (int run = 0; run < 1000; ++run) {
        int local = 0, bot = 0;
        for (int publication = 0; publication < 40; ++publication) {
            // The player's score grows by a small random amount, which may be 0, before the bot
            // answers it.
            local += Quofen::BattleRandom::Range(0, 9);
            const auto next = AdaptiveBot::NextScore(true, local, bot);
            ASSERT_LE(next.Score, local) << run;
            ASSERT_GE(next.Score, bot) << run;
            leaderShown += next.IsLeader;
            caughtUp += next.Score == local;
            // Fed back as the bot's current score, so the lower bound checked above also proves
            // that the bot's score never drops between publications.
            bot = next.Score;
        }
    }
    EXPECT_EQ(leaderShown, 0);
    EXPECT_GT(caughtUp, 0);  // equal scores happen: a draw at the end
}

TEST(AdaptiveBot, ABotThatIsToWinJumpsAheadOrFallsBackTowardsThePlayer) {
    Quofen::BattleRandom::Seed(7);
    int ahead = 0;
    for (int i = 0; i < 1000; ++i) {
        // The bot starts 30 points ahead of the player's 100, on a battle the player is to lose.
        const auto next = AdaptiveBot::NextScore(false, 100, 130);
        if (next.IsLeader) {
            EXPECT_GE(next.Score, 105);
            EXPECT_LE(next.Score, 119);
            ++ahead;
        } else {
            // Falls back but stays ahead: 100 < score <= 130.
            EXPECT_GT(next.Score, 100);
            EXPECT_LE(next.Score, 130);
        }
    }
    // At even odds 1000 draws spread by about 16 around 500, so 80 leaves roughly five standard
    // deviations.
    EXPECT_NEAR(ahead, 500, 80);
}

TEST(BotResult, TheFinalScoreStepsTruncateTowardZeroAndEndExactly) {
    using Steps = std::vector<int32_t>;
    // 25 / 3 truncates to 8, so three steps reach 124 and a last entry lands on 125: one entry
    // more than the step count.
    EXPECT_EQ(Quofen::BotResultController::Steps(100, 125, 3), (Steps{108, 116, 124, 125}));
    EXPECT_EQ(Quofen::BotResultController::Steps(0, 29, 5), (Steps{5, 10, 15, 20, 25, 29}));
    // A bot ahead of its final score steps down (truncating toward zero).
    EXPECT_EQ(Quofen::BotResultController::Steps(50, 40, 4), (Steps{48, 46, 44, 42, 40}));
    // 2 / 5 truncates to 0: the score stands still for five steps and the last entry makes the
    // whole change.
    EXPECT_EQ(Quofen::BotResultController::Steps(10, 12, 5), (Steps{10, 10, 10, 10, 10, 12}));
}

}  // namespace
