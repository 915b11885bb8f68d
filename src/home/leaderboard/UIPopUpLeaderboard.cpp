/*
 * Drives the star ranking popup from opening to a filled list. UpdateView either shows a
 * closed-state panel or goes to InitTopPlayerView, which pins an own row built from local data and
 * lets GetCachedData choose between stored pages and an online read. Both routes, once they have
 * both pages, sort them, set m_isInitTopPlayerCompleted and force an UpdateData, which reloads the
 * list. The list then calls back for its cells through CurrentPage, so the pages and m_currentTab
 * must be set before ReloadData.
 */
#include "home/leaderboard/UIPopUpLeaderboard.h"

#include "engine/i18n/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/leaderboard/LeaderboardCache.h"
#include "home/leaderboard/LeaderboardRanking.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"
#include "home/widgets/UIButtonView.h"

namespace Quofen::Tessiro::UI {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void UIPopUpLeaderboard::Awake() {
    if (auto* list = m_scrollView.Get()) list->SetDelegate(this);
}

void UIPopUpLeaderboard::Start() {
    UIPopUp::Start();
    if (auto* tab = btnTabGlobal.Get()) tab->Setup([this] { OnButtonTabGlobal(); });
    if (auto* tab = btnTabLocal.Get()) tab->Setup([this] { OnButtonTabLocal(); });
}

// A fetch still waiting sees this through its own copy of the token and leaves without touching
// members of a destroyed popup.
void UIPopUpLeaderboard::OnDestroy() { m_cancellationTokenSource.Cancel(); }

void UIPopUpLeaderboard::UpdateView() {
    auto* profile = ProfileManager::Instance();
    // The stored flag makes the event go out once: the first opening with enough stars finds 0,
    // writes 1 and logs, and later ones find 1. It runs ahead of the availability check, so it
    // does not depend on the backend.
    if (profile->GetStarCollected() >= GameConfig::LEADERBOARD_LEVEL_REQUIRED &&
        engine::Prefs::GetInt(QFPlayerPrefsDefine::CHECK_LEADERBOARD_LEVEL_PASSED, 0) == 0) {
        engine::Prefs::SetInt(QFPlayerPrefsDefine::CHECK_LEADERBOARD_LEVEL_PASSED, 1);
        TrackingManager::Instance()->LogEvent("leaderboard_level_require_passed");
    }
    auto* game = GameManager::Instance();
    if (!game->NakamaAvailable()) {
        // With no backend the remote flag picks the panel: true shows m_objLocked, false shows
        // m_objCommingSoon. The return below keeps this state from starting a fetch.
        const bool enabled = game->RemoteConfigData().GetBool("LeaderboardEnable", false);
        Show(m_objCommingSoon, !enabled);
        Show(m_objLocked, enabled);
        Show(m_content, false);
        Show(m_loading, false);
        Show(m_objRegionTab, false);
        return;
    }
    Show(m_objCommingSoon, false);
    Show(m_objLocked, false);
    Port<IBackendClient>::Get().SetupSDK();
    profile->Nakama_FetchProfile();
    InitTopPlayerView();
}

void UIPopUpLeaderboard::InitTopPlayerView() {
    Show(m_loading, true);
    Show(m_content, false);
    if (auto* mine = m_slotMine.Get()) mine->gameObject()->SetActive(true);
    Show(m_objRegionTab, true);
    // Also used as the starting state: it fills the pinned row from local data while the pages
    // load. It must run before GetCachedData, which may set the completed flag that this call
    // clears.
    OnLoadDataFailed();
    GetCachedData();
}

void UIPopUpLeaderboard::OnLoadDataFailed() {
    m_isInitTopPlayerCompleted = false;
    if (auto* mine = m_slotMine.Get()) mine->SetData(LeaderboardCache::LocalRow(), true, false);
}

void UIPopUpLeaderboard::GetCachedData() {
    // Existence is asked of the global file alone; the local one is judged by whether its text
    // parses. Unless both pages parse, both are read online.
    if (LeaderboardCache::Exists(CACHE_GLOBAL)) {
        auto global = LeaderboardCache::Parse(LeaderboardCache::Load(CACHE_GLOBAL));
        auto local = LeaderboardCache::Parse(LeaderboardCache::Load(CACHE_LOCAL));
        if (global && local) {
            m_leaderboardDataGlobal = std::move(global);
            m_leaderboardDataLocal = std::move(local);
            // One flag does two jobs: it starts the background refresh and makes SortCachedData
            // write the merged pages back. The cached pages are shown either way.
            const bool stale =
                LeaderboardRanking::IsStale(engine::DateTime::Now().ToUnixTimeUtc(), m_leaderboardDataGlobal->fetchedTime,
                                            m_leaderboardDataLocal->fetchedTime, m_refreshRate);
            if (stale) FetchLatestDataAndSave();
            SortCachedData(stale);
            m_isInitTopPlayerCompleted = true;
            // Forced because m_currentTab starts as Global, and an unforced call for the same tab
            // would return before filling the list.
            UpdateData(LeaderboardTab::Global, true);
            Show(m_content, true);
            Show(m_loading, false);
            return;
        }
    }
    m_fetch = FetchLatestDataAndUpdateView(m_cancellationTokenSource.Token());
}

engine::Task<void> UIPopUpLeaderboard::FetchLatestDataAndUpdateView(engine::CancellationToken popupToken) {
    auto& backend = Port<IBackendClient>::Get();
    if (!backend.IsReady()) {
        OnLoadDataFailed();
        co_return;
    }
    // Both requests share this one limit of 5.0: if the global page takes 3.5, the local one has
    // 1.5 left. The source is also tied to popupToken, so closing the popup ends the wait.
    engine::CancellationTokenSource limit = LeaderboardCache::LimitedSource(FETCH_TIMEOUT, popupToken);
    const int32_t level = ProfileManager::Instance()->Level();
    std::optional<LeaderboardData> global, local;
    try {
        global = co_await backend.GetLeaderboardData(LEADERBOARD_ID, LeaderboardRanking::TOP_COUNT, std::nullopt,
                                                     level, false, limit.Token());
        // popupToken lives in the coroutine's own frame, so it can be read after the popup is
        // destroyed, when the members cannot.
        if (popupToken.IsCancellationRequested()) co_return;
        local = co_await backend.GetLeaderboardData(LEADERBOARD_ID, LeaderboardRanking::TOP_COUNT, std::nullopt,
                                                    level, true, limit.Token());
    } catch (const engine::OperationCanceled&) {
        // The popup is gone (nothing to touch) or the time ran out.
        if (popupToken.IsCancellationRequested()) co_return;
    }
    if (popupToken.IsCancellationRequested()) co_return;
    m_leaderboardDataGlobal = std::move(global);
    m_leaderboardDataLocal = std::move(local);
    if (m_leaderboardDataGlobal && m_leaderboardDataLocal) {
        m_isInitTopPlayerCompleted = true;
        SortCachedData(true);
        UpdateData(LeaderboardTab::Global, true);
        Show(m_content, true);
        Show(m_loading, false);
    } else {
        OnLoadDataFailed();
    }
}

// Static and free of popup state, so it does not depend on the popup staying open. The result goes
// to the files and not to the pages in memory. A timeout drops both pages rather than saving one.
engine::Task<void> UIPopUpLeaderboard::FetchLatestDataAndSave() {
    auto& backend = Port<IBackendClient>::Get();
    if (!backend.IsReady()) co_return;
    engine::CancellationTokenSource limit(FETCH_TIMEOUT);
    const int32_t level = ProfileManager::Instance()->Level();
    std::optional<LeaderboardData> global, local;
    try {
        global = co_await backend.GetLeaderboardData(LEADERBOARD_ID, LeaderboardRanking::TOP_COUNT, std::nullopt,
                                                     level, false, limit.Token());
        local = co_await backend.GetLeaderboardData(LEADERBOARD_ID, LeaderboardRanking::TOP_COUNT, std::nullopt,
                                                    level, true, limit.Token());
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    if (global && local) WriteCaches(LeaderboardCache::ToText(global), LeaderboardCache::ToText(local));
}

void UIPopUpLeaderboard::UpdateData(LeaderboardTab tab, bool forceUpdate) {
    if (!forceUpdate && tab == m_currentTab) return;
    m_currentTab = tab;
    const bool global = tab == LeaderboardTab::Global;
    if (auto* b = btnTabGlobal.Get())
        b->ChangeStateActive(global, global ? m_colorTextActive : m_colorTextOff, engine::Color::white());
    if (auto* b = btnTabLocal.Get())
        b->ChangeStateActive(!global, global ? m_colorTextOff : m_colorTextActive, engine::Color::white());
    if (!m_isInitTopPlayerCompleted) return;
    LeaderboardData* page = CurrentPage();
    // ApplyPlayer is handed the stored page itself, before the pinned row and the list read from
    // it; in the other order they would draw the earlier look and name.
    if (page && page->currentUser) {
        const auto* profile = ProfileManager::Instance();
        LeaderboardRanking::ApplyPlayer(*page, profile->UserData().AvatarID, profile->UserData().FrameID,
                                        LeaderboardCache::Username(), LeaderboardCache::DisplayName(),
                                        LeaderboardCache::IsPlayerVip());
        if (auto* mine = m_slotMine.Get()) mine->SetData(*page->currentUser, true, true);
    }
    if (auto* list = m_scrollView.Get()) list->ReloadData();
}

// Points into the optional member, so the pointer is good until that page is assigned again or
// reset.
UIPopUpLeaderboard::LeaderboardData* UIPopUpLeaderboard::CurrentPage() {
    auto& page = m_currentTab == LeaderboardTab::Local ? m_leaderboardDataLocal : m_leaderboardDataGlobal;
    return page ? &*page : nullptr;
}

void UIPopUpLeaderboard::OnButtonTabGlobal() {
    if (auto* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    UpdateData(LeaderboardTab::Global, false);
}

void UIPopUpLeaderboard::OnButtonTabLocal() {
    if (auto* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    UpdateData(LeaderboardTab::Local, false);
}

int UIPopUpLeaderboard::GetNumberOfCells(engine::ui::RecyclingListView&) {
    const LeaderboardData* page = CurrentPage();
    return page && page->players ? static_cast<int>(page->players->size()) : 0;
}

float UIPopUpLeaderboard::GetCellViewSize(engine::ui::RecyclingListView&, int) { return size; }

engine::ui::ListCellView* UIPopUpLeaderboard::GetCellView(engine::ui::RecyclingListView& scroller, int dataIndex,
                                                          int) {
    engine::ui::ListCellView* cell = scroller.GetCellView(m_cellViewPrefab);
    auto* row = dynamic_cast<UIPopUpLeaderboardUser*>(cell);
    const LeaderboardData* page = CurrentPage();
    // The cast gives null when the cell is not a UIPopUpLeaderboardUser. With 100 players, index
    // 99 is the last one accepted.
    if (!row || !page || !page->players || dataIndex < 0 ||
        dataIndex >= static_cast<int>(page->players->size()))
        return nullptr;
    row->SetData((*page->players)[static_cast<std::size_t>(dataIndex)], false, false);
    return row;
}

void UIPopUpLeaderboard::SortCachedData(bool save) {
    const int32_t stars = ProfileManager::Instance()->GetStarCollected();
    if (m_leaderboardDataGlobal) LeaderboardRanking::SortCachedData(*m_leaderboardDataGlobal, stars);
    if (m_leaderboardDataLocal) LeaderboardRanking::SortCachedData(*m_leaderboardDataLocal, stars);
    if (save) SaveCachedData({}, {});
}

void UIPopUpLeaderboard::SaveCachedData(std::string inputDataGlobal, std::string inputDataLocal) {
    if (inputDataGlobal.empty()) inputDataGlobal = LeaderboardCache::ToText(m_leaderboardDataGlobal);
    if (inputDataLocal.empty()) inputDataLocal = LeaderboardCache::ToText(m_leaderboardDataLocal);
    // Both texts or nothing: a half-loaded pair does not replace the stored one.
    if (inputDataGlobal.empty() || inputDataLocal.empty()) return;
    WriteCaches(inputDataGlobal, inputDataLocal);
}

bool UIPopUpLeaderboard::WriteCaches(const std::string& global, const std::string& local) {
    // The global file goes first, and && stops there if it fails, leaving the local file as it
    // was. True means both were written.
    return LeaderboardCache::Write(CACHE_GLOBAL, global) && LeaderboardCache::Write(CACHE_LOCAL, local);
}

}  // namespace Quofen::Tessiro::UI
