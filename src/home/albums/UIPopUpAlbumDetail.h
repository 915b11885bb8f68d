/*
 * Declares the album popup, which holds its own copies of the album and songs, so the caller's
 * data need not outlive SetUp.
 */
#pragma once

#include <vector>

#include "framework/records/SongDataModel.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/items/ListSongAlbum.h"

namespace engine::ui {
class Text;
}

namespace Quofen::Tessiro::UI {

class UISongItemNewList;

// An album's songs with its unlock-all offer.
class UIPopUpAlbumDetail : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_AlbumDetail";

    engine::Ref<UISongItemNewList> m_songList;
    std::vector<engine::Ref<engine::GameObject>> m_objUnlockAlls;
    engine::Ref<engine::ui::Text> m_txtAdsPrice;
    engine::Ref<engine::ui::Text> m_txtTitle;
    ListSongAlbum m_songAlbum;
    // The offer is judged on this list, so replace it before calling CheckUnlockAll.
    std::vector<SongDataModel> m_listSongItem;

    void SetUp(const ListSongAlbum& album);
    void OnButtonClose();
    void OnButtonAds();
    void CheckUnlockAll();
    bool OfferShown() const { return m_offerShown; }

private:
    // Result of the last CheckUnlockAll; false until SetUp has run.
    bool m_offerShown = false;
};

} // namespace Quofen::Tessiro::UI
