#pragma once
// The score board page: the top 100 by total stars, Global and Local tabs,
// the player's own row pinned apart. Each board is cached on the device and
// shown from the cache; a stale cache is refreshed in the background for
// the next visit. The player's newest star total is merged in before any
// board is shown.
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

namespace Quofen::Tessiro::UI {

class UIButtonView;
class UIPopUpLeaderboardUser;

class UIPopUpLeaderboard : public UIPopUp, public engine::ui::IRecyclingListDelegate {
public:
    using LeaderboardData = LeaderboardRecords::LeaderboardData;
    enum class LeaderboardTab { Global = 0, Local = 1 };

    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_LEADERBOARD;
    static constexpr const char* CACHE_GLOBAL = "leaderboard_cached_data";
    static constexpr const char* CACHE_LOCAL = "local_leaderboard_cached_data";
    static constexpr const char* LEADERBOARD_ID = "leaderboard_all_time";
    static constexpr double FETCH_TIMEOUT = 5.0;

    float m_refreshRate = 3600;
    engine::Ref<engine::ui::RecyclingListView> m_scrollView;
    std::string m_cellViewPrefab = "Prefabs/UI_PopUp_LeaderBoard_User";
    float size = 150;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_loading;
    engine::Ref<UIPopUpLeaderboardUser> m_slotMine;
    engine::Ref<UIButtonView> btnTabGlobal, btnTabLocal;
    engine::Color m_colorTextActive = engine::Color::white();
    engine::Color m_colorTextOff = engine::Color::white();
    engine::Ref<engine::GameObject> m_objRegionTab;
    engine::Ref<engine::GameObject> m_objLocked;
    engine::Ref<engine::GameObject> m_objCommingSoon;

    bool m_isInitTopPlayerCompleted = false;
    std::optional<LeaderboardData> m_leaderboardDataGlobal, m_leaderboardDataLocal;
    LeaderboardTab m_currentTab = LeaderboardTab::Global;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateView() override;

    void OnButtonTabGlobal();
    void OnButtonTabLocal();
    void UpdateData(LeaderboardTab tab, bool forceUpdate);

    int GetNumberOfCells(engine::ui::RecyclingListView& scroller) override;
    float GetCellViewSize(engine::ui::RecyclingListView& scroller, int dataIndex) override;
    engine::ui::ListCellView* GetCellView(engine::ui::RecyclingListView& scroller, int dataIndex,
                                          int cellIndex) override;

    // The page of the tab shown, or null.
    LeaderboardData* CurrentPage();
    // The last view fetch, for those who wait on it.
    engine::Task<void>* PendingFetch() { return m_fetch ? &*m_fetch : nullptr; }

private:
    void InitTopPlayerView();
    void OnLoadDataFailed();
    void GetCachedData();
    engine::Task<void> FetchLatestDataAndUpdateView(engine::CancellationToken popupToken);
    static engine::Task<void> FetchLatestDataAndSave();
    void SortCachedData(bool save);
    void SaveCachedData(std::string inputDataGlobal, std::string inputDataLocal);
    static bool WriteCaches(const std::string& global, const std::string& local);

    engine::CancellationTokenSource m_cancellationTokenSource;
    std::optional<engine::Task<void>> m_fetch;
};

}  // namespace Quofen::Tessiro::UI
