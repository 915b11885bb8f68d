#pragma once
// The free-song offer of the result screen: shown after an interstitial when
// the next song is still locked, it counts the views and gives that song on
// every third one.
#include "framework/records/SongDataModel.h"
#include "framework/ui/popup/UIPopUp.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class ZD_ResultController;
class ZD_UISongListItem;

class UIPopUpFreeSong : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_FreeSong";
    static constexpr int VIEWS_PER_SONG = 3;
    static constexpr const char* EVENT_SHOW = "popup_free_song_show";
    static constexpr const char* EVENT_CLOSE = "popup_free_song_close";

    // One showing: the view number shown (1 to 3), the count stored for the
    // next showing and whether this view gives the song. A stored count
    // outside 0..2 (an edited or damaged preference) reads as 0.
    struct Progress {
        int shown = 1;
        int stored = 1;
        bool unlocks = false;
    };
    static Progress Advance(int storedCount);
    // The bar's fill for a view number: 0, 0.5 or 1.
    static float PercentFor(int timeWatchAd);

    engine::Ref<ZD_ResultController> m_resultController;
    engine::Ref<ZD_UISongListItem> m_songItem;
    std::shared_ptr<engine::Sprite> m_sprSongDefault;
    std::array<engine::Ref<engine::ui::Image>, VIEWS_PER_SONG> m_imgTicks;
    // 0 an empty tick, 1 a done tick.
    std::array<std::shared_ptr<engine::Sprite>, 2> m_sprTick;
    engine::Ref<engine::ui::Image> m_imgPercent;
    engine::Ref<engine::ui::Button> m_btnClaim;
    // The template's close button (the claim button closes too).
    engine::Ref<engine::ui::Button> m_btnClose;
    int m_timeWatchAd = 0;

    // Counts this showing and, on the third, gives the song; called by the
    // result screen right after it opened the popup.
    void SetUp(ZD_ResultController* resultController, const SongDataModel& songData);
    void OnButtonClosePopUp();

    void Start() override;
    void TrackingShowPopup() override;
    void TrackingClosePopup() override;

    static void RegisterTemplate();

private:
    void ShowProgress();
};

} // namespace Quofen::Tessiro::UI
