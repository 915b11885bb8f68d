/*
 * Runs the battle board with one page per mode, held in m_dictLeaderboard. UpdateView readies the
 * backend, then InitTopPlayerView pins a local row and GetCachedData either shows the stored pages
 * or starts an online read of all three modes. Once m_isInited is set, UpdateData points
 * m_leaderboardData at the chosen mode's page and reloads the list, whose callbacks read through
 * that pointer. A tab press picks another page from the map and makes no request of its own.
 * Destroying the popup cancels the token watched by the viewing fetch.
 */
#include "home/leaderboard/UI_PopUp_BattleRanking.h"

#include <vector>

#include "engine/i18n/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/MainGameUtils.h"
#include "framework/core/QFLog.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/Port.h"
#include "framework/ui/UISeams.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/leaderboard/LeaderboardCache.h"
#include "home/leaderboard/LeaderboardRanking.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"

namespace Quofen::Tessiro::UI {

namespace {

constexpr const char* LOG_TAG = "[UI_PopUp_BattleRanking] ";
constexpr BattleMode MODES[] = {BattleMode::Amateur, BattleMode::Professional, BattleMode::SuperStar};

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The enum value doubles as the index into the tab, label and icon arrays, so those must be filled
// in the enum's order.
std::size_t Index(BattleMode mode) { return static_cast<std::size_t>(mode); }

// The three modes' pages, read one after the other under one token; a
// mode whose read fails or runs out of time is left out.
engine::Task<std::map<BattleMode, LeaderboardRecords::LeaderboardData>> ReadPages(
    engine::CancellationToken token, engine::CancellationToken stop) {
    std::map<BattleMode, LeaderboardRecords::LeaderboardData> pages;
    auto& backend = Port<IBackendClient>::Get();
    for (BattleMode mode : MODES) {
        std::optional<LeaderboardRecords::LeaderboardData> page;
        try {
            page = co_await backend.GetLeaderboardBattleOnlineData(UI_PopUp_BattleRanking::LeaderboardId(mode),
                                                                   LeaderboardRanking::TOP_COUNT, std::nullopt, 0,
                                                                   token);
        } catch (const engine::OperationCanceled&) {
        }
        // stop tells a closed popup from a timeout. A timeout does not leave the loop, and pages
        // already read are kept; a closed popup ends it before the next request.
        if (stop.IsCancellationRequested()) break;
        if (page) pages[mode] = std::move(*page);
    }
    co_return pages;
}

}  // namespace

std::string UI_PopUp_BattleRanking::CacheFile(BattleMode mode) {
    return std::string(GameDataFilePath::BATTLE_LEADERBOARD_CACHED_DATA) + std::string(BattleModeName(mode));
}

std::string UI_PopUp_BattleRanking::LeaderboardId(BattleMode mode) {
    return std::string(LEADERBOARD_PREFIX) + std::string(BattleModeName(mode));
}

void UI_PopUp_BattleRanking::Awake() {
    if (auto* list = m_scrollView.Get()) list->SetDelegate(this);
    const float width = MainGameUtils::deviceWidthMultiplier() * 346;
    for (BattleMode mode : MODES) {
        engine::ui::Button* tab = m_tabs[Index(mode)].Get();
        if (!tab) continue;
        // mode is captured by value, since each button must keep its own mode after the loop moves
        // on.
        tab->onClick.AddListener(this, [this, mode] { OnSelectTab(mode); });
        tab->rectTransform()->sizeDelta = {width, 104};
        if (engine::ui::RectTransform* mark = m_tabMarks[Index(mode)].Get()) mark->sizeDelta = {width, 104};
    }
    // Set directly, because OnSelectTab returns at once for the tab already current and would
    // leave the first tab undrawn.
    m_currentTab = BattleMode::Amateur;
    EnableTab(BattleMode::Amateur, true);
}

void UI_PopUp_BattleRanking::OnDestroy() { m_cancellationTokenSource.Cancel(); }

void UI_PopUp_BattleRanking::UpdateView() {
    Port<IBackendClient>::Get().SetupSDK();
    ProfileManager::Instance()->Nakama_FetchProfile();
    InitTopPlayerView();
}

void UI_PopUp_BattleRanking::InitTopPlayerView() {
    Show(m_loading, true);
    Show(m_content, false);
    if (auto* mine = m_slotMine.Get()) mine->gameObject()->SetActive(true);
    // Serves as the loading state too: it clears m_isInited, so a tab press before the pages
    // arrive changes the tab but not the list.
    OnLoadDataFailed();
    GetCachedData();
}

void UI_PopUp_BattleRanking::OnLoadDataFailed() {
    m_isInited = false;
    LeaderboardCache::Row row = LeaderboardCache::LocalRow();
    // The local score is the star total; this board ranks battle points.
    row.score = ProfileManager::Instance()->GetBattlePoint(m_currentTab);
    if (auto* mine = m_slotMine.Get()) mine->SetData(row, true, false);
}

void UI_PopUp_BattleRanking::GetCachedData() {
    // The Amateur file stands for the whole set here; gaps in the other two are caught in the loop
    // below, through incomplete.
    if (!LeaderboardCache::Exists(CacheFile(BattleMode::Amateur))) {
        m_fetch = FetchLatestDataAndUpdateView(m_cancellationTokenSource.Token());
        return;
    }
    bool incomplete = false;
    std::vector<int64_t> fetched;
    for (BattleMode mode : MODES) {
        std::string error;
        const std::string text = LeaderboardCache::Load(CacheFile(mode), &error);
        if (!error.empty()) QFLog::LogWarning(std::string(LOG_TAG) + "Get data cached failed: " + error);
        auto page = LeaderboardCache::Parse(text);
        // Text that is no page counts as a missing page: all modes are read again.
        if (!page) {
            if (!text.empty()) QFLog::LogWarning(std::string(LOG_TAG) + "Get data cached failed: unreadable page");
            incomplete = true;
            continue;
        }
        fetched.push_back(page->fetchedTime);
        m_dictLeaderboard[mode] = std::move(*page);
    }
    // Pages that did parse stay in the map, and the online read replaces just the modes it gets.
    // If Amateur parses, SuperStar does not and the new Amateur read fails, the stored Amateur
    // page is still there to show.
    if (incomplete) {
        m_fetch = FetchLatestDataAndUpdateView(m_cancellationTokenSource.Token());
        return;
    }
    const bool stale = LeaderboardRanking::IsStale(engine::DateTime::Now().ToUnixTimeUtc(), fetched, m_refreshRate);
    // The merged pages are saved before the refresh starts, so the fresh
    // pages it saves are never overwritten by the old ones.
    SortCachedData(stale);
    if (stale) FetchLatestDataAndSave();
    // Must be set before UpdateData, which otherwise returns without choosing a page for the list.
    m_isInited = true;
    UpdateData(m_currentTab);
    Show(m_content, true);
    Show(m_loading, false);
}

engine::Task<void> UI_PopUp_BattleRanking::FetchLatestDataAndUpdateView(engine::CancellationToken popupToken) {
    if (!Port<IBackendClient>::Get().IsReady()) {
        OnLoadDataFailed();
        co_return;
    }
    // One time limit spans all three reads and is linked to the popup's token, so a slow first
    // mode leaves less for the other two.
    engine::CancellationTokenSource limit = LeaderboardCache::LimitedSource(FETCH_TIMEOUT, popupToken);
    auto pages = co_await ReadPages(limit.Token(), popupToken);
    // The popup is gone: nothing of it may be touched.
    if (popupToken.IsCancellationRequested()) co_return;
    // Assignment replaces a page in its place and std::map does not move its nodes, so
    // m_leaderboardData stays valid if it already points at one. Erasing an entry would break
    // that.
    for (auto& [mode, page] : pages) m_dictLeaderboard[mode] = std::move(page);
    m_isInited = true;
    SortCachedData(true);
    UpdateData(m_currentTab);
    Show(m_content, true);
    Show(m_loading, false);
}

engine::Task<void> UI_PopUp_BattleRanking::FetchLatestDataAndSave() {
    if (!Port<IBackendClient>::Get().IsReady()) co_return;
    engine::CancellationTokenSource limit(FETCH_TIMEOUT);
    // Goes straight to the files and leaves m_dictLeaderboard alone, so the fresh pages are seen
    // when the cache is next loaded. Being static, it has no popup to watch and passes an empty
    // stop token.
    SaveCachedData(co_await ReadPages(limit.Token(), {}));
}

void UI_PopUp_BattleRanking::SortCachedData(bool save) {
    const auto* profile = ProfileManager::Instance();
    // Each page is given the points of its own mode: the Professional page gets the Professional
    // points, whichever tab is open.
    for (auto& [mode, page] : m_dictLeaderboard) LeaderboardRanking::SortCachedData(page, profile->GetBattlePoint(mode));
    if (save) SaveCachedData(m_dictLeaderboard);
}

void UI_PopUp_BattleRanking::SaveCachedData(const std::map<BattleMode, LeaderboardData>& pages) {
    for (const auto& [mode, page] : pages) {
        const std::string text = LeaderboardCache::ToText(page);
        // A mode without text is skipped and keeps its earlier file, while the others are still
        // saved.
        if (!text.empty()) LeaderboardCache::Write(CacheFile(mode), text);
    }
}

void UI_PopUp_BattleRanking::UpdateData(BattleMode mode) {
    if (!m_isInited) return;
    auto found = m_dictLeaderboard.find(mode);
    if (found == m_dictLeaderboard.end()) return;
    m_leaderboardData = &found->second;
    const auto* profile = ProfileManager::Instance();
    LeaderboardRanking::ApplyPlayer(*m_leaderboardData, profile->UserData().AvatarID, profile->UserData().FrameID,
                                    LeaderboardCache::Username(), LeaderboardCache::DisplayName(),
                                    LeaderboardCache::IsPlayerVip());
    if (auto* mine = m_slotMine.Get(); mine && m_leaderboardData->currentUser)
        mine->SetData(*m_leaderboardData->currentUser, true, true);
    if (auto* list = m_scrollView.Get()) list->ReloadData();
}

void UI_PopUp_BattleRanking::OnSelectTab(BattleMode mode) {
    if (mode == m_currentTab) return;
    UISeams::CallPlayButtonSound();
    // Off before on: EnableTab sets the mode icon in both cases, so going from Amateur to
    // SuperStar writes the Amateur icon and then the SuperStar one. Swapped, the icon would end on
    // Amateur.
    EnableTab(m_currentTab, false);
    EnableTab(mode, true);
    m_currentTab = mode;
    UpdateData(mode);
}

void UI_PopUp_BattleRanking::EnableTab(BattleMode mode, bool isEnable) {
    const std::size_t index = Index(mode);
    if (index >= MODE_COUNT) return;
    if (engine::ui::Button* tab = m_tabs[index].Get())
        if (auto* image = tab->gameObject()->GetComponent<engine::ui::Image>())
            image->color = isEnable ? engine::Color::Hex(0xFFFFFF, 0.0f) : engine::Color::white();
    if (engine::ui::Text* label = m_txtTabs[index].Get()) label->color = isEnable ? m_colorOn : m_colorOff;
    if (engine::ui::Image* icon = m_iconBattleMode.Get()) {
        icon->sprite = m_sprBattleModes[index];
        icon->SetNativeSize();
    }
}

int UI_PopUp_BattleRanking::GetNumberOfCells(engine::ui::RecyclingListView&) {
    return m_leaderboardData && m_leaderboardData->players ? static_cast<int>(m_leaderboardData->players->size()) : 0;
}

float UI_PopUp_BattleRanking::GetCellViewSize(engine::ui::RecyclingListView&, int) { return size; }

engine::ui::ListCellView* UI_PopUp_BattleRanking::GetCellView(engine::ui::RecyclingListView& scroller, int dataIndex,
                                                              int) {
    auto* row = dynamic_cast<UIPopUpLeaderboardUser*>(scroller.GetCellView(m_cellViewPrefab));
    // A row asked for before a page is chosen, or past either end, gets null; with 20 players the
    // last valid index is 19.
    if (!row || !m_leaderboardData || !m_leaderboardData->players || dataIndex < 0 ||
        dataIndex >= static_cast<int>(m_leaderboardData->players->size()))
        return nullptr;
    row->SetData((*m_leaderboardData->players)[static_cast<std::size_t>(dataIndex)], false, false);
    return row;
}

}  // namespace Quofen::Tessiro::UI
