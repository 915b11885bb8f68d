#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/game/GameManager.h"

namespace Quofen::Tessiro::UI {

class UIButton;
class UISongTextureStore;

// The home page's song list with its switch between the product songs and
// the original songs; the list chosen and each list's scroll position last
// for the whole run.
class UIHomeSongList : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float CELL_SIZE = 280;
    // The daily row is the third row.
    static constexpr int DAILY_ROW_POSITION = 2;

    engine::Ref<UISongTextureStore> m_textureSongs;
    engine::Ref<engine::ui::RecyclingListView> m_scroller;
    engine::Ref<UIButton> m_btnSongCat, m_btnSongOriginal;
    // The rows' area and the room the switch row takes above it.
    engine::Ref<engine::ui::RectTransform> m_rows;
    float m_switchRowHeight = 0;
    std::string m_songCellView, m_songCellView2;
    std::string m_songDailyCellView, m_songDailyCellView2;
    std::string m_currentSongCellView;
    bool m_isInit = false;
    std::vector<SongDataModel> m_listSongData;
    int m_listItemCount = 0;
    int m_dailySongIndex = -1;
    bool m_isNewListen = false;
    bool m_isCustomSongCover = false;

    static inline SongListType m_currentSongListType = SongListType::CatSong;
    int m_currentSongIndex = 0;
    static inline std::array<float, 2> m_currentPositionArray{0, 0};

    void Init();
    void Start() override;
    void SetUp(SongListType type);
    void OnButtonChangeListSong(int index);

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

    // A new run starts on the product songs at the top of both lists.
    static void ResetRunState();

private:
    void OnScrolled(float normalized);
    void FitToSwitchRow();
};

} // namespace Quofen::Tessiro::UI
