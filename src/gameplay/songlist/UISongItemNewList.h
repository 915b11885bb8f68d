/*
 * Declares a component that owns a copy of its songs and serves them to a recycling list as its
 * delegate. The public references and the row path are filled in before Init connects the
 * scroller; SetUp then replaces the songs and their count together.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/records/SongDataModel.h"

namespace Quofen::Tessiro::UI {

class UISongTextureStore;

// The album detail's song list: one row look, no daily variant.
class UISongItemNewList : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 252;

    bool m_isManualSetup = false;
    engine::Ref<UISongTextureStore> m_textureSong;
    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    std::string m_songCellView;
    bool m_isInit = false;
    std::vector<SongDataModel> m_listSongData;
    // Kept equal to the size of m_listSongData by SetUp; the scroller is told this count.
    int m_listItemCount = 0;
    float m_currentPosition = 0;
    // Row of the inserted daily song, or -1 when none was added.
    int m_dailySongIndex = -1;
    bool m_isCustomSongCover = false;

    void Init();
    void Start() override;
    void SetUp();
    void SetUp(const std::vector<SongDataModel>& list, bool hasDailySong);
    void RefreshView();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

    const std::vector<SongDataModel>& Songs() const { return m_listSongData; }
};

} // namespace Quofen::Tessiro::UI
