#pragma once

#include <array>
#include <chrono>
#include <string>
#include <memory>
#include <vector>

#include "engine/ui/widgets/ListCellView.h"
#include "framework/core/EventDispatcher.h"
#include "framework/records/SongDataModel.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIImageBlender;
class UIStarDisplay;

// One song row of a song list: cover, position, name, author, best stars,
// difficulty, preview state and favourite mark; plays an owned song, or a
// locked one after a rewarded ad that unlocks it for good.
class ZD_UISongListItem : public engine::ui::ListCellView {
public:
    enum class UISongStatus { Normal = 0, Listening = 1, Downloading = 2 };

    static constexpr const char* UNLOCK_SONG_PLACEMENT = "unlock_song";

    engine::Ref<engine::ui::Image> m_imgDisk;
    engine::Ref<engine::ui::Text> m_txtIndex;
    engine::Ref<engine::ui::Text> m_txtSongName;
    engine::Ref<engine::ui::Text> m_txtAuthor;
    engine::Ref<engine::ui::Image> m_btnFavorite;
    std::array<std::shared_ptr<engine::Sprite>, 2> m_sprFavorite;
    engine::Ref<engine::GameObject> m_btnPlay;
    engine::Ref<engine::GameObject> m_btnPlayAds;
    engine::Ref<UIStarDisplay> m_uiStar;
    std::array<engine::Ref<engine::GameObject>, 3> m_objListenStatus;
    std::vector<engine::Ref<engine::GameObject>> m_songDifficult;
    // The two play buttons' images, tinted by the home theme; either may be
    // missing.
    engine::Ref<UIImageBlender> btnPlayBlender, btnAdsPlayBlender;
    // The buttons the template binds to the actions below.
    engine::Ref<engine::ui::Button> m_buttonPlay, m_buttonPlayAds, m_buttonListening, m_buttonFavorite;

    UISongStatus m_currentStatus = UISongStatus::Normal;
    SongDataModel m_songData;

    virtual void SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index);
    virtual void SetupFavoriteStatus();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnButtonPlay();
    void OnButtonPlayAds();
    void OnButtonListening();
    void OnButtonFavorite();

    void SetupPreviewDisplay();
    bool HasSong() const { return m_hasSong; }

    // Whether the home's search tab is on (favourites show only then).
    static bool IsTabSearchEnable();

protected:
    void SetupInformation(int index);
    void SetupPlayButtons();
    void SetupStars();
    void SetupDifficulty();
    void SetupDisk(std::shared_ptr<engine::Sprite> sprDisk);
    void ShowFavorite(bool visible);
    static void PlayButtonSound();
    bool m_hasSong = false;

private:
    void OnPreviewChanged(const EventParam&);
    void OnChangedHomeTheme(const EventParam&);
};

// One song on its own (the battle result's song): the row without play
// buttons.
class UISongItemNew : public ZD_UISongListItem {
public:
    void SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index) override;
};

// The daily free row: plays one locked song today without unlocking it and
// counts down to the end of the local day.
class UISongListItemDailyFree : public ZD_UISongListItem {
public:
    static constexpr const char* STRING_COUNTDOWN_FORMAT = "Refresh in: {0:hh\\:mm\\:ss}";
    static constexpr float UPDATE_TIME_STEP = 1.0f;

    engine::Ref<engine::ui::Text> m_txtTime;
    std::chrono::seconds m_timeRemaining{0};
    const std::chrono::seconds m_timeSpanOneSecond{1};
    float m_countTimeUpdate = 0;

    void SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index) override;
    void SetupFavoriteStatus() override;
    void Update() override;
    void OnButtonPlay() override;

    // "Refresh in: hh:mm:ss", never below zero.
    static std::string FormatCountdown(std::chrono::seconds remaining);

private:
    void CountdownStep();
};

} // namespace Quofen::Tessiro::UI
