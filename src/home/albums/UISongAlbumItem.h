#pragma once

#include "engine/ui/widgets/ListCellView.h"
#include "gamedata/items/ListSongAlbum.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIBoardSearch;

// An album tile: name and icon; a tap opens the album's songs on the board.
class UISongAlbumItem : public engine::ui::ListCellView {
public:
    engine::Ref<engine::ui::Text> m_txtName;
    engine::Ref<engine::ui::Image> m_imgAlbumCover;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<UIBoardSearch> m_boardController;
    ListSongAlbum m_songAlbum;

    void Awake() override;
    void SetUp(UIBoardSearch* board, const ListSongAlbum& album);
    void OnButtonAlbumDetail();
};

} // namespace Quofen::Tessiro::UI
