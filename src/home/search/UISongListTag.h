#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/items/ListSongAlbum.h"
#include "home/search/SongSearchType.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIBoardSearch;
class ZD_UISongList;

// The search board's panel for a kind, a difficulty or an album, with the
// album's unlock-all offer.
class UISongListTag : public engine::Behaviour {
public:
    engine::Ref<UIBoardSearch> m_tabController;
    engine::Ref<ZD_UISongList> m_songList;
    engine::Ref<engine::ui::Text> m_txtTitleLocalize;
    engine::Ref<engine::ui::Text> m_txtTitle;
    engine::Ref<engine::ui::Image> m_imgAlbumCover;
    engine::Ref<engine::GameObject> m_objCoverFrame;
    engine::Ref<engine::GameObject> m_btnUnlockAllSong;
    engine::Ref<engine::ui::Text> m_txtAdsPrice;
    std::vector<SongDataModel> m_listSongItem;
    std::optional<ListSongAlbum> m_currentAlbum;
    // The list's rectangle and its top below the header, and below the cover.
    engine::Ref<engine::ui::RectTransform> m_listArea;
    float m_listTop = 0, m_listTopWithCover = 0;

    void ShowType(SongSearchType type);
    void ShowDifficulty(SongDifficult difficult);
    void ShowAlbum(const ListSongAlbum& album);
    void OnButtonClose();
    void OnButtonUnlockAllSong();
    void CheckUnlockAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::vector<SongDataModel>& songs, bool cover);
};

} // namespace Quofen::Tessiro::UI
