/*
 * Declares the strip as both a behaviour and the delegate of its own list view, so the view's
 * questions are answered from the fields below.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/records/SongDataModel.h"
#include "home/search/SongSearchType.h"

namespace engine::ui {
class Button;
}

namespace Quofen::Tessiro::UI {

class UIBoardSearch;

// One strip of the search board's menu: the first songs of a kind as tiles,
// with See all when there are more.
class UISongSearchListHorizontal : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 362;
    static constexpr const char* TILE = "Prefabs/BoardSearch/UISongSearchItem";

    engine::Ref<UIBoardSearch> m_tabController;
    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    std::string m_songCellView = TILE;
    // Has to be set before the strip is enabled, since OnEnable loads the songs of this kind.
    SongSearchType m_songSearchType = SongSearchType::None;
    engine::Ref<engine::ui::Button> m_btnSeeAll;
    // Caps the tiles only: m_listSongData keeps all the songs it was given.
    int m_maxItemDisplay = 5;
    engine::Ref<engine::GameObject> m_objEmptyItem;
    // The smaller of the list's size and m_maxItemDisplay, worked out in Refresh. It is stale if
    // either changes without another Refresh.
    int m_listSongCount = 0;
    std::vector<SongDataModel> m_listSongData;

    void Awake() override;
    void OnEnable() override;
    void Refresh();
    void OnButtonSeeAll();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
};

} // namespace Quofen::Tessiro::UI
