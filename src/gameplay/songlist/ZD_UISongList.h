#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/records/SongDataModel.h"

namespace Quofen::Tessiro::UI {

class UISongTextureStore;
class ZD_UISongListItem;

// What every song list shares: the daily row's place and a row made from a
// template for one position.
struct SongListRows {
    // Inserts today's daily song at `position` (at the end when the list is
    // shorter) and answers its index, or -1 when there is none (switch off,
    // every song owned, unknown id). `needSwitch` reads MenuHome_SongDailyFree.
    static int InsertDailySong(std::vector<SongDataModel>& songs, int position, bool needSwitch);
    // A row of `templatePath` from the list's pool, set up for position i
    // (numbered i + 1).
    static engine::ui::ListCellView* MakeRow(engine::ui::RecyclingListView& list, const std::string& templatePath,
                                             const std::vector<SongDataModel>& songs, int i,
                                             UISongTextureStore* covers, bool canCustom);
    static bool Remote(const char* key);
};

// The song list of the result screen and the search board's panels.
class ZD_UISongList : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 280;

    bool m_isManualSetup = false;
    engine::Ref<UISongTextureStore> m_textureSong;
    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    std::string m_songCellView, m_songCellView2;
    std::string m_songDailyCellView, m_songDailyCellView2;
    std::string m_currentSongCellView;
    bool m_isInit = false;
    std::vector<SongDataModel> m_listSongData;
    int m_listItemCount = 0;
    float m_currentPosition = 0;
    int m_dailySongIndex = -1;
    bool m_isNewListen = false;
    bool m_isCustomSongCover = false;

    void Init();
    void Start() override;
    // The product songs, no daily row.
    void SetUp();
    void SetUp(const std::vector<SongDataModel>& list, bool hasDailySong);
    void RefreshView();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

    const std::vector<SongDataModel>& Songs() const { return m_listSongData; }
};

} // namespace Quofen::Tessiro::UI
