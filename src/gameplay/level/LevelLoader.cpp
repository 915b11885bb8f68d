#include "gameplay/level/LevelLoader.h"

#include "engine/core/Log.h"
#include "gameplay/chart/SongChart.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"

namespace Quofen::Brevani {

std::optional<std::vector<TileData>> LevelLoader::ParseSongToTile(const SongDataModel&) {
    IGameSession& session = *GameplayPorts::Current().Session;
    // The song loader read and checked the chart already; the text is read
    // here only when it did not hand its reading on.
    std::optional<SongMusicDataModel> chart;
    if (const SongChart::Shared parsed = session.ParsedChart()) {
        chart = *parsed;
    } else {
        SongChart::ReadResult read = SongChart::Read(session.SongDataString());
        if (!read) {
            m_lastError = read.error;
            return std::nullopt;
        }
        chart = std::move(read.chart);
    }
    m_lastError.clear();
    BrevaniGamePlay::SECOND_PER_TILE = chart->DurationNote;
    std::vector<TileData> tiles = SongChart::ToTiles(*chart);
    session.SetCurrentSongMusicData(*chart);
    return tiles;
}

void LevelLoader::LoadLevel(const LevelDataModel& level) {
    LevelData = level;
    auto tiles = ParseSongToTile(GameplayPorts::Current().Session->CurrentSong());
    if (!tiles) {
        // The song loader checks charts before the scene opens; this is the
        // backstop for one that slipped through.
        engine::Log::Warning("[LevelLoader] chart refused: " + m_lastError);
        GameplayPorts::Current().Session->ReturnToHome();
        return;
    }
    if (m_gameController) m_gameController->ListTilesData = std::move(*tiles);
    GameplayPorts::Current().Events->PostEvent(BrevaniGamePlay::EVENT_LOAD_SONG_COMPLETED, std::nullopt);
}

} // namespace Quofen::Brevani
