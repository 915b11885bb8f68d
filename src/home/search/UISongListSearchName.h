#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/records/SongDataModel.h"

namespace Quofen::Tessiro::UI {

class ZD_UISongList;

// The search board's panel of songs found by name.
class UISongListSearchName : public engine::Behaviour {
public:
    engine::Ref<ZD_UISongList> m_songList;
    std::string m_currentNameSearch;
    std::vector<SongDataModel> m_listSongItem;

    void OnEnable() override;
    void SearchSong(const std::string& text);
    void RestoreLastScreen(const std::string& text) { SearchSong(text); }
};

} // namespace Quofen::Tessiro::UI
