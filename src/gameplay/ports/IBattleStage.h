#pragma once

namespace Quofen::Brevani {

class BrevaniGamePlay;

// The battle header the game scene opens during a battle: it starts the play
// loop after its countdown, hears every scored press and takes over the end
// of the game. The battle layer above serves it; the one alive is Current().
class IBattleStage {
public:
    virtual ~IBattleStage() = default;

    virtual void SetGamePlayController(BrevaniGamePlay* gamePlay) = 0;
    virtual void DisplayScore(int newScore) = 0;
    virtual void FinshBattleOnline() = 0;

    static IBattleStage* Current() { return s_current; }

protected:
    static void SetCurrent(IBattleStage* stage) { s_current = stage; }
    static void ClearCurrent(IBattleStage* stage) {
        if (s_current == stage) s_current = nullptr;
    }

private:
    static inline IBattleStage* s_current = nullptr;
};

} // namespace Quofen::Brevani
