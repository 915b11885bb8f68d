/*
 * Holds the state of the search page and the calls its parts make on it. A strip's See all and the
 * menu buttons come in through ChangeSearchType or ChangeSearchDifficult, the tag panel's close
 * button through CloseSearchTag, and tiles get their covers from GetDiskTexture. The open panels
 * are kept in m_stackTab, and work that has to wait for a slide in m_afterSlide.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/SongDataModel.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/items/ListSongAlbum.h"
#include "home/search/SongSearchType.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class InputField;
class RectTransform;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UISongAlbumListTag;
class UISongAlbumSearchListHorizontal;
class UISongListSearchName;
class UISongListTag;
class UISongTextureStore;

// The SEARCH tab's page: a menu of song strips, albums and difficulties
// under a search field, with result panels that slide in over it as a stack.
class UIBoardSearch : public UIPopUp {
public:
    enum class BoardSearchStage { Normal = 0, SearchName = 1, SearchDifficult = 2, SearchSongAlbum = 3, SearchSongAlbumList = 4 };
    static constexpr float SLIDE_DISTANCE = 1200;
    static constexpr float SLIDE_TIME = 0.3f;

    std::string m_currentNameSearching;
    SongSearchType m_currentSearchType = SongSearchType::None;
    // Starts at Easy, which is also a real choice, so this value alone can't tell whether a
    // difficulty was picked.
    SongDifficult m_currentSearchTag = SongDifficult::Easy;
    // Empty when there is no album. It is held by value, so refilling m_listSongAlbums doesn't
    // leave it dangling.
    std::optional<ListSongAlbum> m_currentSongAlbum;
    engine::Ref<engine::ui::RectTransform> m_boardMenu;
    engine::Ref<UISongTextureStore> m_textureSong, m_textSongNormal;
    engine::Ref<UISongListSearchName> m_boardListSongSearched;
    engine::Ref<UISongListTag> m_boardListSearchTag;
    engine::Ref<UISongAlbumListTag> m_boardSongAlbumListTag;
    engine::Ref<engine::ui::InputField> m_inputTextSearch;
    engine::Ref<engine::GameObject> m_btnCancelSearching;
    bool m_isMovingListTag = false;
    engine::Ref<UISongAlbumSearchListHorizontal> m_songAlbumListHorizontal;
    std::vector<ListSongAlbum> m_listSongAlbums;
    // Each entry pairs a panel with its stage, so the two are pushed and popped together and can't
    // drift apart.
    std::vector<std::pair<BoardSearchStage, engine::Ref<engine::ui::RectTransform>>> m_stackTab;

    void Start() override;

    void ChangeSearchType(SongSearchType type);
    void ChangeSearchDifficult(SongDifficult songDifficult);
    void OpenSearchSongAlbum(const ListSongAlbum& album);
    void OpenSongAlbumList();
    void CloseSearchTag();
    void CloseSongAlbumList();
    void OnSelectSearchTab();
    void OnValueChangedSongName(const std::string& text);
    void OnButtonCancelSearchSong();
    // A strip passes the tile's position in its list as index and gives the result to the tile as
    // its cover.
    std::shared_ptr<engine::Sprite> GetDiskTexture(const SongDataModel& song, int index);

    BoardSearchStage CurrentStage() const;
    bool IsSearching() const;
    void SetupView();

private:
    void ExpandTab(BoardSearchStage stage, engine::ui::RectTransform* panel);
    void CloseExpandTab();
    void SelectTab(BoardSearchStage stage, engine::ui::RectTransform* panel);
    void CancelTab();
    void SwitchToNamePanel();
    void Restore();
    void RunAfterSlide(std::function<void()> action);
    void EndSlide();
    engine::ui::RectTransform* Top() const;

    // A list and not a single callback, so several actions can wait for the same slide.
    std::vector<std::function<void()>> m_afterSlide;
    bool m_listening = false;
};

} // namespace Quofen::Tessiro::UI
