/*
 * Fills an album tile from the record it is given and reports a tap to the board. SetUp keeps its
 * own copy of the album, so a later tap does not depend on the caller's list, and a repeated SetUp
 * simply points a reused tile at another album.
 */
#include "home/albums/UISongAlbumItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/sound/SoundManager.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

void UISongAlbumItem::Awake() {
    if (m_button) m_button->onClick.AddListener(this, [this] { OnButtonAlbumDetail(); });
}

void UISongAlbumItem::SetUp(UIBoardSearch* board, const ListSongAlbum& album) {
    m_boardController = board;
    m_songAlbum = album;
    if (m_txtName) m_txtName->SetText(album.AlbumName);
    if (m_imgAlbumCover) m_imgAlbumCover->sprite = GameDataFilePath::GetAlbumIcon(album.ID);
}

void UISongAlbumItem::OnButtonAlbumDetail() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_boardController) m_boardController->OpenSearchSongAlbum(m_songAlbum);
}

} // namespace Quofen::Tessiro::UI
