/*
 * Answers the session interface from plain public fields, so a run can be set up beforehand and
 * inspected afterwards. The setters write into the same fields the getters return, while
 * vibrations, back-key clears and log entries pile up in counters and a list. The parsed chart is
 * the one piece with private state, because it is valid only together with the text it came from.
 */
#pragma once

#include "framework/records/SongDataModel.h"
#include "gameplay/ports/IGameSession.h"

#include <functional>
#include <string>
#include <vector>

namespace Quofen::Brevani {

// The play state held in place of the game's managers, with hooks for what
// leaving the scene means to whoever runs the game (a test, a headless run).
class LocalGameSession final : public IGameSession {
public:
    SongDataModel Song;
    std::string ChartText;
    SongMusicDataModel Chart;
    int Score = 0;
    int Star = 0;
    bool FirstTime = false;
    bool PlayingTutorialSong = false;
    bool BattleOnline = false;
    bool AutoPlaySwitch = false;
    // Themes count as owned by default, and also when this function is emptied, since IsThemeOwned
    // tests it before the call.
    std::function<bool(int)> ThemeOwned = [](int) { return true; };

    int Vibrations = 0;
    int BackActionClears = 0;
    std::vector<std::string> Logged;
    // Stays at -1 until LogSongEnd stores a percentage, which keeps "not ended yet" apart from an
    // end at 0.
    int LastPercent = -1;
    std::function<void()> OnLoadResultScene;
    std::function<void()> OnReturnToHome;
    std::function<void()> OnFinishBattleOnline;
    int ResultSceneLoads = 0;
    int HomeReturns = 0;

    const SongDataModel& CurrentSong() const override { return Song; }
    const std::string& SongDataString() const override { return ChartText; }
    // The chart as already read, while ChartText is still the text it was
    // read from; otherwise the level loader reads ChartText itself.
    SongChart::Shared ParsedChart() const override { return ChartText == m_parsedFrom ? m_parsed : nullptr; }
    // Sets the text and its parsed form together. Assigning a different ChartText directly leaves
    // the old key behind, and ParsedChart then returns null.
    void SetChart(std::string text, SongChart::Shared parsed) {
        ChartText = std::move(text);
        // Copied from ChartText because text has already been moved from here.
        m_parsedFrom = parsed ? ChartText : std::string();
        m_parsed = std::move(parsed);
    }
    const SongMusicDataModel& CurrentSongMusicData() const override { return Chart; }
    void SetCurrentSongMusicData(const SongMusicDataModel& chart) override { Chart = chart; }
    int Song_CurrentScore() const override { return Score; }
    void SetSong_CurrentScore(int score) override { Score = score; }
    int Song_CurrentStar() const override { return Star; }
    void SetSong_CurrentStar(int star) override { Star = star; }
    bool IsFirstTime() const override { return FirstTime; }
    bool IsPlayingTutorialSong() const override { return PlayingTutorialSong; }
    // Only this flag is cleared; FirstTime keeps its value.
    void CompleteTutorialSong() override { PlayingTutorialSong = false; }
    bool IsBattleOnline() const override { return BattleOnline; }
    bool DebugAutoPlay() const override { return AutoPlaySwitch; }
    bool IsThemeOwned(int themeId) const override { return !ThemeOwned || ThemeOwned(themeId); }
    void ClearButtonBackAction() override { ++BackActionClears; }
    void OnTriggerVibration() override { ++Vibrations; }
    void LogEvent(const std::string& name) override { Logged.push_back(name); }
    void LogSongEnd(int percent, int lastNoteId) override;
    void LoadResultScene() override;
    void ReturnToHome() override;
    void FinishBattleOnline() override;

private:
    std::string m_parsedFrom;
    SongChart::Shared m_parsed;
};

} // namespace Quofen::Brevani
