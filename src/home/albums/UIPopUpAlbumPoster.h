#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "framework/records/SongDataModel.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/items/ListSongAlbum.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

// The album poster the home shows by itself: previews the album's topic
// song and leads to its detail; each closing moves on to the next album.
class UIPopUpAlbumPoster : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_AlbumPoster";

    engine::Ref<engine::ui::Image> m_imgPoster;
    engine::Ref<engine::ui::Text> m_txtSongTopicName;
    std::optional<ListSongAlbum> m_songAlbum;
    std::optional<SongDataModel> m_songData;

    void UpdateView() override;
    void TrackingShowPopup() override;
    void OnDisable() override;
    void OnButtonClose();
    void OnButtonSeeIt();

private:
    engine::Routine PreviewAfterFrame(SongDataModel song);
};

} // namespace Quofen::Tessiro::UI
