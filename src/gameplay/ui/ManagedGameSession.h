#pragma once

#include "gameplay/ports/IGameSession.h"

namespace Quofen::Brevani {

// The tile gameplay's session served by the game's own managers: the play
// state of GameManager, the player record of ProfileManager, the chart the
// sound manager loaded, analytics, and scene changes through the loading
// scene.
class ManagedGameSession final : public IGameSession {
public:
    const SongDataModel& CurrentSong() const override;
    const std::string& SongDataString() const override;
    SongChart::Shared ParsedChart() const override;
    const SongMusicDataModel& CurrentSongMusicData() const override;
    void SetCurrentSongMusicData(const SongMusicDataModel& chart) override;

    int Song_CurrentScore() const override;
    void SetSong_CurrentScore(int score) override;
    int Song_CurrentStar() const override;
    void SetSong_CurrentStar(int star) override;

    bool IsFirstTime() const override;
    bool IsPlayingTutorialSong() const override;
    void CompleteTutorialSong() override;
    bool IsBattleOnline() const override;
    bool DebugAutoPlay() const override { return false; }
    bool IsThemeOwned(int themeId) const override;

    void ClearButtonBackAction() override;
    void OnTriggerVibration() override;
    void LogEvent(const std::string& name) override;
    void LogSongEnd(int percent, int lastNoteId) override;

    void LoadResultScene() override;
    void ReturnToHome() override;
    void FinishBattleOnline() override;

    // Makes the managers the gameplay's session, music and bus when the
    // game's managers are running; otherwise leaves the ports as they are.
    static bool InstallIfManagersLive();
};

} // namespace Quofen::Brevani
