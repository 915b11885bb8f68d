#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/chart/TileData.h"
#include "gameplay/level/LevelDataModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Quofen::Brevani {

class BrevaniGamePlay;

// Turns the current song's chart into the play loop's tile list and
// announces that the level is ready.
class LevelLoader : public engine::Behaviour {
public:
    engine::Ref<BrevaniGamePlay> m_gameController;
    LevelDataModel LevelData;

    // A chart that cannot be played never reaches the play loop: the game
    // goes back home instead of announcing the level.
    void LoadLevel(const LevelDataModel& level);
    // Parses the fetched chart text, keeps the chart in the session, sets the
    // row duration; nothing when the chart is refused.
    std::optional<std::vector<TileData>> ParseSongToTile(const SongDataModel& songData);
    const std::string& LastError() const { return m_lastError; }

private:
    std::string m_lastError;
};

} // namespace Quofen::Brevani
