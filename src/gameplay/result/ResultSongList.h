#pragma once

#include "engine/core/Behaviour.h"
#include "framework/records/SongDataModel.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Quofen::Tessiro::UI {

// The next-song list of the result screen: a plain column of song rows
// (name, owned or locked) with the daily free song marked. It stands where
// the game's shared song list goes once that list exists.
class ResultSongList : public engine::Behaviour {
public:
    static constexpr int MAX_ROWS = 4;

    // Row texts, top first (set by the screen's builder).
    std::vector<engine::Ref<engine::ui::Text>> m_rows;
    std::vector<engine::Ref<engine::GameObject>> m_rowObjects;
    std::vector<engine::Ref<engine::GameObject>> m_lockIcons;
    engine::Ref<engine::GameObject> m_objDailyFree;

    void SetUp(const std::vector<SongDataModel>& songs, bool showDailySong);
    // The songs again, their owned marks refreshed.
    void Refresh();

    const std::vector<SongDataModel>& Songs() const { return m_songs; }
    bool ShowsDailySong() const { return m_showDailySong; }
    // How the row of `song` looks: owned or locked.
    std::function<bool(const SongDataModel&)> IsOwned;

private:
    std::vector<SongDataModel> m_songs;
    bool m_showDailySong = false;
};

} // namespace Quofen::Tessiro::UI
