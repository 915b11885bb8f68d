#pragma once

#include "gamedata/chart/SongMusicDataModel.h"
#include "gameplay/chart/SongChart.h"

#include <string>

namespace Quofen {
struct SongDataModel;
}

namespace Quofen::Brevani {

// What the tile gameplay needs of the game's managers: the play state of the
// current song, the chart text the song loader fetched, a few flags and the
// calls that leave the scene. The game's managers stand behind it; a local
// stand-in serves tests and headless runs.
class IGameSession {
public:
    virtual ~IGameSession() = default;

    virtual const SongDataModel& CurrentSong() const = 0;
    // The chart text fetched before the game scene opened.
    virtual const std::string& SongDataString() const = 0;
    // That text as the song loader already read it; null when it kept none.
    virtual SongChart::Shared ParsedChart() const { return nullptr; }
    virtual const SongMusicDataModel& CurrentSongMusicData() const = 0;
    virtual void SetCurrentSongMusicData(const SongMusicDataModel& chart) = 0;

    virtual int Song_CurrentScore() const = 0;
    virtual void SetSong_CurrentScore(int score) = 0;
    virtual int Song_CurrentStar() const = 0;
    virtual void SetSong_CurrentStar(int star) = 0;

    virtual bool IsFirstTime() const = 0;
    virtual bool IsPlayingTutorialSong() const = 0;
    // Clears the tutorial-song flags once its last tile has been played.
    virtual void CompleteTutorialSong() = 0;
    virtual bool IsBattleOnline() const = 0;
    // The build settings' debug switch that presses passing tiles itself.
    virtual bool DebugAutoPlay() const = 0;
    virtual bool IsThemeOwned(int themeId) const = 0;

    // From the first tile on, the back key no longer leaves the game.
    virtual void ClearButtonBackAction() = 0;
    virtual void OnTriggerVibration() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogSongEnd(int percent, int lastNoteId) = 0;

    // Leaving the game scene: to the result screen after a game, back home
    // when the chart cannot be played, to the battle result in a battle.
    virtual void LoadResultScene() = 0;
    virtual void ReturnToHome() = 0;
    virtual void FinishBattleOnline() = 0;
};

} // namespace Quofen::Brevani
