#pragma once
// The battle ranking: per battle mode, the top 100 of the mode's board with
// the player's own row pinned, one tab per mode. The pages are cached on
// the device, one file per mode, and every showing starts from the cache
// (or a fetch when any mode's page is missing or unreadable), with the
// player's newest battle points merged in before the board is shown; a
// stale cache is refreshed in the background for the next showing.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ports/LeaderboardRecords.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/model/BattleMode.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIPopUpLeaderboardUser;

class UI_PopUp_BattleRanking : public UIPopUp, public engine::ui::IRecyclingListDelegate {
public:
    using LeaderboardData = LeaderboardRecords::LeaderboardData;
    static constexpr std::size_t MODE_COUNT = 3;
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_BATTLE_RANKING;
    static constexpr const char* LEADERBOARD_PREFIX = "leaderboard_ranking_";
    static constexpr double FETCH_TIMEOUT = 5.0;

    // "battle_leaderboard_cached_data_" followed by the mode's name.
    static std::string CacheFile(BattleMode mode);
    static std::string LeaderboardId(BattleMode mode);

    std::array<engine::Ref<engine::ui::Button>, MODE_COUNT> m_tabs;
    // The chosen tab's mark behind each tab, sized with it.
    std::array<engine::Ref<engine::ui::RectTransform>, MODE_COUNT> m_tabMarks;
    std::array<engine::Ref<engine::ui::Text>, MODE_COUNT> m_txtTabs;
    engine::Color m_colorOn = engine::Color::white();
    engine::Color m_colorOff = engine::Color::white();
    float m_refreshRate = 3600;
    engine::Ref<engine::ui::RecyclingListView> m_scrollView;
    std::string m_cellViewPrefab;
    float size = 150;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_loading;
    engine::Ref<engine::ui::Image> m_iconBattleMode;
    std::array<std::shared_ptr<engine::Sprite>, MODE_COUNT> m_sprBattleModes;
    engine::Ref<UIPopUpLeaderboardUser> m_slotMine;
    BattleMode m_currentTab = BattleMode::Amateur;
    // Points into m_dictLeaderboard; null until a page is shown.
    LeaderboardData* m_leaderboardData = nullptr;
    bool m_isInited = false;
    std::map<BattleMode, LeaderboardData> m_dictLeaderboard;

    void Awake() override;
    void OnDestroy() override;
    void UpdateView() override;

    void OnSelectTab(BattleMode mode);
    void UpdateData(BattleMode mode);
    void EnableTab(BattleMode mode, bool isEnable);

    int GetNumberOfCells(engine::ui::RecyclingListView& scroller) override;
    float GetCellViewSize(engine::ui::RecyclingListView& scroller, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& scroller, int dataIndex,
                                          int cellIndex) override;

    // The last view fetch, for those who wait on it.
    engine::Task<void>* PendingFetch() { return m_fetch ? &*m_fetch : nullptr; }

private:
    void InitTopPlayerView();
    void OnLoadDataFailed();
    void GetCachedData();
    engine::Task<void> FetchLatestDataAndUpdateView(engine::CancellationToken popupToken);
    static engine::Task<void> FetchLatestDataAndSave();
    void SortCachedData(bool save);
    static void SaveCachedData(const std::map<BattleMode, LeaderboardData>& pages);

    engine::CancellationTokenSource m_cancellationTokenSource;
    std::optional<engine::Task<void>> m_fetch;
};

}  // namespace Quofen::Tessiro::UI
