/*
 * Declares the grid's row cell and the list delegate that feeds it. The delegate owns copies of
 * the albums, grouped by row, so the caller's list need not outlive SetUp.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/ListCellView.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "gamedata/items/ListSongAlbum.h"

namespace Quofen::Tessiro::UI {

class UIBoardSearch;
class UISongAlbumItem;

// A row of the album grid.
class UISongAlbumGroupItem : public engine::ui::ListCellView {
public:
    // Tiles in display order. An album past the last tile is not shown, so a row needs at least as
    // many tiles as m_maxItemHorizontalDisplay.
    std::vector<engine::Ref<UISongAlbumItem>> m_cells;
    // Fills the first tiles with the row's albums and hides the others.
    void SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums);
};

// Every album as a grid of rows.
class UISongAlbumListScoller : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 362;
    static constexpr const char* ROW = "Prefabs/BoardSearch/UISongAlbumGroupItem";

    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    std::string m_songAlbumGroup = ROW;
    // Albums per row; values below 1 are treated as 1 when the rows are cut.
    int m_maxItemHorizontalDisplay = 2;
    engine::Ref<UIBoardSearch> m_boardController;
    // Kept equal to the size of m_listAlbumGroups by SetUp; GetCellView uses it as its upper
    // bound.
    int m_listGroupCount = 0;
    std::vector<std::vector<ListSongAlbum>> m_listAlbumGroups;

    void Awake() override;
    void SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums);

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
};

} // namespace Quofen::Tessiro::UI
