/*
 * Declares the short album strip and its list delegate. It holds its own copy of the albums, and a
 * separate count decides how much of that copy is shown.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "gamedata/items/ListSongAlbum.h"

namespace engine::ui {
class Button;
}

namespace Quofen::Tessiro::UI {

class UIBoardSearch;

// The album strip of the search board's menu.
class UISongAlbumSearchListHorizontal : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 362;
    static constexpr const char* TILE = "Prefabs/BoardSearch/UISongAlbumItem";

    // Handed to each tile as it is filled, so it should be set before RefreshView; a tile filled
    // while this is null ignores its tap apart from the sound.
    engine::Ref<UIBoardSearch> m_tabController;
    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    engine::Ref<engine::ui::Button> m_btnSeeAll;
    std::string m_songCellView = TILE;
    int m_maxItemDisplay = 5;
    // The smaller of the list's size and m_maxItemDisplay, as of the last RefreshView.
    int m_listSongCount = 0;
    std::vector<ListSongAlbum> m_listSongAlbum;

    void Awake() override;
    void RefreshView(const std::vector<ListSongAlbum>& albums);
    void OnButtonSeeAll();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
};

} // namespace Quofen::Tessiro::UI
