#pragma once

#include "engine/core/Behaviour.h"
#include "framework/records/SongDataModel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Quofen {
class UIBannerAutoResize;
}

namespace Quofen::Tessiro::UI {

class ZD_UISongList;

// The song result screen: shows the song, the score and the stars, stores a
// better star count and best score, awards Christmas candies, lists songs to
// play next and runs the ad break; from here the player replays, plays the
// next song or goes home.
class ZD_ResultController : public engine::Behaviour {
public:
    static constexpr float TIME_STEP = 0.2f;
    static constexpr float STAR_STEP_SECONDS = 0.5f;
    static constexpr float STAR_FINAL_WAIT = 0.2f;
    static constexpr float BREAK_ADS_WAIT = 1.0f;
    // An interstitial asked for that never reports back frees the screen.
    static constexpr float INTERSTITIAL_ANSWER_TIMEOUT = 10.0f;
    static constexpr int NEXT_SONG_COUNT = 10;
    static constexpr int XMAS_BUTTON_MIN_CANDIES = 3;
    static constexpr const char* SOUND_STAR_TAKE = "event:/MiniGame/zd_star_take";
    static constexpr const char* SOUND_STAR_PREFIX = "event:/MiniGame/zd_star_";
    static constexpr const char* SOUND_BUTTON = "event:/Master/button_sound";
    static constexpr const char* XMAS_POPUP = "Prefabs/PopUpXMas/UI_PopUp_XMasGacha";
    static constexpr const char* EVENT_SONG_END = "song_end";
    static constexpr const char* EVENT_FIRST_ADS_SHOW = "first_ads_show";

    // Scene references.
    engine::Ref<UIBannerAutoResize> m_uiBanner;
    engine::Ref<ZD_UISongList> m_songList;
    std::string m_popupFreeSong; // template path of the free-song popup
    engine::Ref<engine::ui::Text> m_txtSongName;
    engine::Ref<engine::ui::Text> m_txtScore;
    engine::Ref<engine::ui::Button> m_btnNext;
    engine::Ref<engine::ui::Button> m_btnReplay;
    engine::Ref<engine::ui::Button> m_btnHome;
    std::array<engine::Ref<engine::GameObject>, 3> m_vfxStar;
    engine::Ref<engine::GameObject> m_boardCandy;
    engine::Ref<engine::ui::Text> m_txtTotalCandy;
    engine::Ref<engine::ui::Text> m_txtAddingCandy;
    engine::Ref<engine::ui::Button> m_btnXMasEvent;

    void OnButtonReplay();
    void OnButtonNextSong();
    void OnButtonHome();
    void OnButtonXMasEvent();
    void UpdateListSong(const SongDataModel& songData);
    void CloseFreeSong() {}
    void ActionAfterInterstitialAds();
    void OnNativeAdsClosed();

    // Stores a better star count and best score for the current song,
    // awards candies, and unlocks the next song on a first three stars.
    void SaveSongResult();
    void ChooseNextSongs();

    const std::vector<SongDataModel>& NextSongs() const { return m_listSong; }
    const std::optional<SongDataModel>& NextSong() const { return m_nextSong; }
    bool IsWaitInterstitialAds() const { return m_isWaitInterstitialAds; }
    bool WasShowAds() const { return m_wasShowAds; }
    bool IsAdBreakDone() const { return m_adBreakDone; }
    bool ShowsDailySong() const { return m_showDailySong; }
    int StarsAnimated() const { return m_starsAnimated; }

    void Start() override;
    void OnDestroy() override;

private:
    void SetupScene();
    void SetupBanner();
    bool ComputeDailySongFlag() const;
    void RefreshList();
    void GiveCandies(int stars);
    engine::Routine StarAnimation(int stars);
    engine::Routine AdBreak();
    void FreeButtonsAfterAd(bool adShown);
    void PlayOneShot(const std::string& path);

    std::vector<SongDataModel> m_listSong;
    std::optional<SongDataModel> m_nextSong;
    std::optional<SongDataModel> m_nextSongAds;
    bool m_isWaitInterstitialAds = false;
    bool m_wasShowAds = false;
    bool m_isShowingFreeSong = false;
    bool m_showDailySong = false;
    bool m_adBreakDone = false;
    bool m_listeningVip = false;
    int m_starsAnimated = 0;
    int m_shownListener = 0;
};

} // namespace Quofen::Tessiro::UI
