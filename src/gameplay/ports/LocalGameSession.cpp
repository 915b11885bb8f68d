/*
 * Answers the calls that end a song or leave the scene by recording them, running an optional
 * hook, or both; an unset hook is skipped.
 */
#include "gameplay/ports/LocalGameSession.h"

namespace Quofen::Brevani {

void LocalGameSession::LogSongEnd(int percent, int lastNoteId) {
    LastPercent = percent;
    Logged.push_back("song_end:" + std::to_string(percent) + ":" + std::to_string(lastNoteId));
}

void LocalGameSession::LoadResultScene() {
    // Counted before the hook runs, so the hook already sees the new total.
    ++ResultSceneLoads;
    if (OnLoadResultScene) OnLoadResultScene();
}

void LocalGameSession::ReturnToHome() {
    ++HomeReturns;
    if (OnReturnToHome) OnReturnToHome();
}

void LocalGameSession::FinishBattleOnline() {
    if (OnFinishBattleOnline) OnFinishBattleOnline();
}

} // namespace Quofen::Brevani
