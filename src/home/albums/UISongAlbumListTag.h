/*
 * Declares a thin panel between the search board and the album grid; it keeps a reference to the
 * board for closing but no albums of its own, which go straight to the grid.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "gamedata/items/ListSongAlbum.h"

namespace Quofen::Tessiro::UI {

class UIBoardSearch;
class UISongAlbumListScoller;

// The search board's all-albums panel.
class UISongAlbumListTag : public engine::Behaviour {
public:
    engine::Ref<UIBoardSearch> m_tabController;
    engine::Ref<UISongAlbumListScoller> m_albumScroller;

    void SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums);
    void OnButtonClose();
};

} // namespace Quofen::Tessiro::UI
