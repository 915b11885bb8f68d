/*
 * Runs the search board as a stack of panels, each stored with the stage it was opened for, with
 * the menu at the bottom. Kinds, difficulties, albums and the album list slide in and out, while
 * the name search swaps in at once. One flag marks a running slide: opening and closing calls are
 * dropped while it is set, and text field events are queued until the slide ends. The current
 * album, difficulty and search text are kept beside the stack, so that the top panel can be filled
 * again when the board is restored.
 */
#include "home/search/UIBoardSearch.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "home/albums/UISongAlbumListTag.h"
#include "home/albums/UISongAlbumSearchListHorizontal.h"
#include "home/scene/UIMenuHomeController.h"
#include "home/search/UISongListSearchName.h"
#include "home/search/UISongListTag.h"

namespace Quofen::Tessiro::UI {

namespace {
void PlaceX(engine::ui::RectTransform* panel, float x) {
    engine::Vector2 at = panel->anchoredPosition();
    at.x = x;
    panel->SetAnchoredPosition(at);
}
// Accepts null, so callers can pass the result of RectOf without a check of their own.
void Show(engine::ui::RectTransform* panel, bool shown) {
    if (panel) panel->gameObject()->SetActive(shown);
}
template <class T>
engine::ui::RectTransform* RectOf(const engine::Ref<T>& panel) {
    return panel ? panel->gameObject()->template GetComponent<engine::ui::RectTransform>() : nullptr;
}
} // namespace

void UIBoardSearch::Start() {
    UIPopUp::Start();
    // The flag keeps a second Start from adding the listeners again, which would handle each
    // keystroke twice.
    if (m_inputTextSearch && !m_listening) {
        m_listening = true;
        m_inputTextSearch->onSelect.AddListener(this, [this](const std::string&) { OnSelectSearchTab(); });
        m_inputTextSearch->onValueChanged.AddListener(this, [this](const std::string& t) { OnValueChangedSongName(t); });
    }
    GameManager* game = GameManager::TryGetInstance();
    const auto* albums = game ? game->GetAllSongAlbums() : nullptr;
    // The board keeps its own copy of the albums; with no game manager or no list it is empty and
    // the album strip is hidden.
    m_listSongAlbums = albums ? *albums : std::vector<ListSongAlbum>{};
    if (m_songAlbumListHorizontal) {
        m_songAlbumListHorizontal->gameObject()->SetActive(!m_listSongAlbums.empty());
        if (!m_listSongAlbums.empty()) m_songAlbumListHorizontal->RefreshView(m_listSongAlbums);
    }
    Restore();
}

void UIBoardSearch::SetupView() { Restore(); }

// Hides every panel first, then shows just the one on top of the stack. An empty stack is seeded
// with the menu, which gives the other methods their bottom entry.
void UIBoardSearch::Restore() {
    Show(m_boardMenu.Get(), false);
    Show(RectOf(m_boardListSongSearched), false);
    Show(RectOf(m_boardListSearchTag), false);
    Show(RectOf(m_boardSongAlbumListTag), false);
    if (m_stackTab.empty()) {
        if (!m_boardMenu) return;
        PlaceX(m_boardMenu.Get(), 0);
        Show(m_boardMenu.Get(), true);
        m_stackTab.emplace_back(BoardSearchStage::Normal, m_boardMenu);
        return;
    }
    // One tag panel serves kinds, difficulties and albums, so it may hold another entry's songs
    // and is filled again from the remembered choice. Kinds are stacked as Normal and are shown
    // without a refill.
    switch (CurrentStage()) {
        case BoardSearchStage::SearchName:
            // Setting the text silently keeps this from coming back through the value listener.
            if (m_inputTextSearch) m_inputTextSearch->SetTextWithoutNotify(m_currentNameSearching);
            if (m_btnCancelSearching) m_btnCancelSearching->SetActive(true);
            if (m_boardListSongSearched) m_boardListSongSearched->SearchSong(m_currentNameSearching);
            break;
        case BoardSearchStage::SearchSongAlbum:
            if (m_boardListSearchTag && m_currentSongAlbum) m_boardListSearchTag->ShowAlbum(*m_currentSongAlbum);
            break;
        case BoardSearchStage::SearchDifficult:
            if (m_boardListSearchTag) m_boardListSearchTag->ShowDifficulty(m_currentSearchTag);
            break;
        default: break;
    }
    if (engine::ui::RectTransform* top = Top()) {
        PlaceX(top, 0);
        Show(top, true);
    }
}

engine::ui::RectTransform* UIBoardSearch::Top() const { return m_stackTab.empty() ? nullptr : m_stackTab.back().second.Get(); }

UIBoardSearch::BoardSearchStage UIBoardSearch::CurrentStage() const {
    return m_stackTab.empty() ? BoardSearchStage::Normal : m_stackTab.back().first;
}

// Albums and kinds do not count as searching, only the name and difficulty stages.
bool UIBoardSearch::IsSearching() const {
    return CurrentStage() == BoardSearchStage::SearchName || CurrentStage() == BoardSearchStage::SearchDifficult;
}

void UIBoardSearch::ChangeSearchType(SongSearchType type) {
    // A request during a slide is dropped, not queued, so a quick double tap opens one panel.
    if (m_isMovingListTag || !m_boardListSearchTag) return;
    m_currentSearchType = type;
    m_boardListSearchTag->ShowType(type);
    ExpandTab(BoardSearchStage::Normal, RectOf(m_boardListSearchTag));
}

void UIBoardSearch::ChangeSearchDifficult(SongDifficult songDifficult) {
    if (m_isMovingListTag || !m_boardListSearchTag) return;
    m_currentSearchTag = songDifficult;
    m_boardListSearchTag->ShowDifficulty(songDifficult);
    ExpandTab(BoardSearchStage::SearchDifficult, RectOf(m_boardListSearchTag));
}

void UIBoardSearch::OpenSearchSongAlbum(const ListSongAlbum& album) {
    if (m_isMovingListTag || !m_boardListSearchTag) return;
    m_currentSongAlbum = album;
    m_boardListSearchTag->ShowAlbum(album);
    ExpandTab(BoardSearchStage::SearchSongAlbum, RectOf(m_boardListSearchTag));
}

void UIBoardSearch::OpenSongAlbumList() {
    if (m_isMovingListTag || !m_boardSongAlbumListTag) return;
    m_boardSongAlbumListTag->SetUp(this, m_listSongAlbums);
    ExpandTab(BoardSearchStage::SearchSongAlbumList, RectOf(m_boardSongAlbumListTag));
}

void UIBoardSearch::CloseSearchTag() {
    if (!m_isMovingListTag) CloseExpandTab();
}

void UIBoardSearch::CloseSongAlbumList() {
    if (!m_isMovingListTag) CloseExpandTab();
}

void UIBoardSearch::RunAfterSlide(std::function<void()> action) {
    // The field's events that come during a slide wait for its end, so the
    // stack never changes under a running slide.
    if (m_isMovingListTag)
        m_afterSlide.push_back(std::move(action));
    else
        action();
}

// The flag drops before the queued actions run, so they see an idle board. The queue is moved out
// first, so the loop walks a list that nothing can append to.
void UIBoardSearch::EndSlide() {
    m_isMovingListTag = false;
    auto waiting = std::move(m_afterSlide);
    m_afterSlide.clear();
    for (auto& action : waiting) action();
}

void UIBoardSearch::SwitchToNamePanel() {
    const BoardSearchStage stage = CurrentStage();
    // Both the select and the value event lead here, so without this test each typed letter would
    // stack another name panel.
    if (stage == BoardSearchStage::SearchName || stage == BoardSearchStage::SearchDifficult) return;
    if (m_btnCancelSearching) m_btnCancelSearching->SetActive(true);
    SelectTab(BoardSearchStage::SearchName, RectOf(m_boardListSongSearched));
}

void UIBoardSearch::OnSelectSearchTab() {
    RunAfterSlide([this] { SwitchToNamePanel(); });
}

void UIBoardSearch::OnValueChangedSongName(const std::string& text) {
    // The text is captured by value because the action may run after the event's reference is
    // gone.
    RunAfterSlide([this, text] {
        SwitchToNamePanel();
        m_currentNameSearching = text;
        if (m_boardListSongSearched) m_boardListSongSearched->SearchSong(text);
    });
}

void UIBoardSearch::OnButtonCancelSearchSong() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    RunAfterSlide([this] {
        m_currentNameSearching.clear();
        // The silent call matters: a notified change would reach the value listener, which could
        // open the name panel again.
        if (m_inputTextSearch) m_inputTextSearch->SetTextWithoutNotify("");
        if (m_btnCancelSearching) m_btnCancelSearching->SetActive(false);
        CancelTab();
    });
}

std::shared_ptr<engine::Sprite> UIBoardSearch::GetDiskTexture(const SongDataModel& song, int index) {
    return m_textureSong ? m_textureSong->GetSprite(song, index, UIMenuHomeController::IsSongCustomCover) : nullptr;
}

// Slides the old panel out to the left while the new one comes in from the right. The stack grows
// only when the slide completes, so until then Top() still gives the old panel.
void UIBoardSearch::ExpandTab(BoardSearchStage stage, engine::ui::RectTransform* panel) {
    if (!panel) return;
    m_isMovingListTag = true;
    engine::ui::RectTransform* old = Top();
    if (old) engine::Tween::AnchorPosX(old, -SLIDE_DISTANCE, SLIDE_TIME);
    PlaceX(panel, SLIDE_DISTANCE);
    Show(panel, true);
    engine::Ref<engine::ui::RectTransform> oldRef = old, panelRef = panel;
    engine::Tween::AnchorPosX(panel, 0, SLIDE_TIME).OnComplete([this, oldRef, panelRef, stage] {
        // When an entry reuses the panel already on top, old and new are the same object, and
        // hiding it would blank the board.
        if (oldRef && oldRef != panelRef) Show(oldRef.Get(), false);
        m_stackTab.emplace_back(stage, panelRef);
        EndSlide();
    });
}

void UIBoardSearch::CloseExpandTab() {
    // The menu is the floor of the stack: it is never slid away.
    if (m_stackTab.size() <= 1) return;
    // Here the entry is popped before the slide, the reverse of opening, so Top() already gives
    // the panel being uncovered. That one was left at -SLIDE_DISTANCE when covered by a slide, and
    // moves back to 0.
    m_isMovingListTag = true;
    engine::Ref<engine::ui::RectTransform> top = m_stackTab.back().second;
    m_stackTab.pop_back();
    engine::ui::RectTransform* below = Top();
    if (top) {
        engine::Tween::AnchorPosX(top.Get(), SLIDE_DISTANCE, SLIDE_TIME).OnComplete([this, top] {
            // The same panel may be below again (a kind over an album): keep it shown then.
            if (top && top.Get() != Top()) Show(top.Get(), false);
            EndSlide();
        });
    } else {
        // With no panel to animate no completion would come, and the flag would stay set and block
        // all later opening and closing.
        EndSlide();
    }
    if (below) {
        Show(below, true);
        engine::Tween::AnchorPosX(below, 0, SLIDE_TIME);
    }
}

// Swaps panels without a slide, so the stack changes at once and the moving flag is not touched.
// Callers go through RunAfterSlide to keep this out of a running slide.
void UIBoardSearch::SelectTab(BoardSearchStage stage, engine::ui::RectTransform* panel) {
    if (!panel) return;
    if (engine::ui::RectTransform* top = Top(); top && top != panel) Show(top, false);
    PlaceX(panel, 0);
    Show(panel, true);
    m_stackTab.emplace_back(stage, panel);
}

// Undoes SelectTab in one step: from menu and name panel, the name entry is popped and the menu is
// shown again. With the menu alone it does nothing.
void UIBoardSearch::CancelTab() {
    if (m_stackTab.size() <= 1) return;
    engine::Ref<engine::ui::RectTransform> top = m_stackTab.back().second;
    m_stackTab.pop_back();
    if (top && top.Get() != Top()) Show(top.Get(), false);
    if (engine::ui::RectTransform* below = Top()) {
        // The panel below may still be off to the side from an earlier slide, so it is put back at
        // 0 before it is shown.
        PlaceX(below, 0);
        Show(below, true);
    }
}

} // namespace Quofen::Tessiro::UI
