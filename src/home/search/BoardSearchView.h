#pragma once
// The search board's page template, its tiles, the album popups and the
// home page's song list, in the shared look.
namespace engine::ui {
class RectTransform;
}

namespace Quofen::Tessiro::UI {

class UIHomeSongList;

class BoardSearchView {
public:
    // The board ("Prefabs/UI_PopUp_BoardSearch"), the strip tiles, the album
    // grid row and both album popups.
    static void RegisterTemplates();
    // The home page's two song lists with their switch, filling `area`.
    static UIHomeSongList* BuildHomeSongs(engine::ui::RectTransform* area);
};

} // namespace Quofen::Tessiro::UI
