/*
 * Shows one song in a list row and turns the row's buttons into play, unlock, preview and
 * favourite actions. SetUp copies the song into m_songData and sets m_hasSong before the display
 * steps run, because those steps and the button handlers read that copy. The two subclasses
 * replace SetUp to leave out the play-button step, and the daily one adds a countdown that Update
 * drives. Between OnEnable and OnDisable a row also listens for preview and theme events, so it
 * can redraw without a new SetUp.
 */
#include "gameplay/songlist/ZD_UISongListItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcherExtension.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/theme/BlendTextureDatabase.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "gameplay/songlist/SongListEvents.h"
#include "gameplay/songlist/UIStarDisplay.h"

namespace Quofen::Tessiro::UI {

namespace {
// Listeners are registered and removed under these keys, so OnDisable has to pass the same event
// and key pairs as OnEnable.
constexpr const char* PREVIEW_KEY = "ZD_UISongListItem.Preview";
constexpr const char* UPDATE_SONG_PREVIEW = "UpdateSongPreview";
constexpr const char* THEME_KEY = "ZD_UISongListItem.Theme";
constexpr const char* ON_CHANGED_HOME_THEME = "On_Changed_HomeTheme";

const ThemeBlendModel* CurrentTheme() { return BlendTextureDatabase::Instance().GetCurrentTheme(); }

void LogEvent(const std::string& name) { SongListEvents::Log(name); }
} // namespace

bool ZD_UISongListItem::IsTabSearchEnable() {
    // The home reads the same switch when it lays out its tabs.
    GameManager* game = GameManager::TryGetInstance();
    return game && game->RemoteConfigData().GetBool("MenuHome_TabSearchEnable", false);
}

void ZD_UISongListItem::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
}

void ZD_UISongListItem::Awake() {
    // The lambda calls OnButtonPlay virtually, so the daily row's override runs without a listener
    // of its own.
    if (m_buttonPlay) m_buttonPlay->onClick.AddListener(this, [this] { OnButtonPlay(); });
    if (m_buttonPlayAds) m_buttonPlayAds->onClick.AddListener(this, [this] { OnButtonPlayAds(); });
    if (m_buttonListening) m_buttonListening->onClick.AddListener(this, [this] { OnButtonListening(); });
    if (m_buttonFavorite) m_buttonFavorite->onClick.AddListener(this, [this] { OnButtonFavorite(); });
}

void ZD_UISongListItem::Start() {
    const ThemeBlendModel* theme = CurrentTheme();
    if (btnPlayBlender) btnPlayBlender->Init(theme ? theme->btnPlay : std::string());
    if (btnAdsPlayBlender) btnAdsPlayBlender->Init(theme ? theme->btnAdsPlay : std::string());
}

void ZD_UISongListItem::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, QFEventID::LoadSongMP3Success, PREVIEW_KEY,
                                               [this](const EventParam& p) { OnPreviewChanged(p); });
    EventDispatcherExtension::RegisterListener(this, UPDATE_SONG_PREVIEW, PREVIEW_KEY,
                                               [this](const EventParam& p) { OnPreviewChanged(p); });
    // The single song card has no play buttons to tint.
    if (btnPlayBlender || btnAdsPlayBlender)
        EventDispatcherExtension::RegisterListener(this, ON_CHANGED_HOME_THEME, THEME_KEY,
                                                   [this](const EventParam& p) { OnChangedHomeTheme(p); });
}

void ZD_UISongListItem::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, QFEventID::LoadSongMP3Success, PREVIEW_KEY);
    EventDispatcherExtension::RemoveListener(this, UPDATE_SONG_PREVIEW, PREVIEW_KEY);
    if (btnPlayBlender || btnAdsPlayBlender)
        EventDispatcherExtension::RemoveListener(this, ON_CHANGED_HOME_THEME, THEME_KEY);
}

void ZD_UISongListItem::OnChangedHomeTheme(const EventParam&) {
    const ThemeBlendModel* theme = CurrentTheme();
    if (btnPlayBlender) btnPlayBlender->ChangeSprite(theme ? theme->btnPlay : std::string());
    if (btnAdsPlayBlender) btnAdsPlayBlender->ChangeSprite(theme ? theme->btnAdsPlay : std::string());
}

void ZD_UISongListItem::OnPreviewChanged(const EventParam&) {
    // A preview event can arrive while the row is enabled but has had no SetUp; without this check
    // it would look up the status of a default record.
    if (m_hasSong) SetupPreviewDisplay();
}

void ZD_UISongListItem::SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index) {
    if (!song) return;
    // The copy keeps the row independent of the caller's list, which may change while the row is
    // on screen. A null song returns above and leaves what the row showed before.
    m_songData = *song;
    m_hasSong = true;
    SetupInformation(index);
    SetupPlayButtons();
    SetupStars();
    SetupDifficulty();
    SetupFavoriteStatus();
    SetupDisk(std::move(sprDisk));
    SetupPreviewDisplay();
}

void ZD_UISongListItem::SetupInformation(int index) {
    if (m_txtIndex) m_txtIndex->SetText(std::to_string(index));
    if (m_txtSongName) m_txtSongName->SetText(m_songData.Name);
    if (m_txtAuthor) m_txtAuthor->SetText(m_songData.Author);
}

void ZD_UISongListItem::SetupPlayButtons() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    // Without a ProfileManager the song counts as not owned, so the ad button shows instead of the
    // play button.
    const bool owned = profile && profile->IsOwnedSongPremium(m_songData);
    if (m_btnPlay) m_btnPlay->SetActive(owned);
    if (m_btnPlayAds) m_btnPlayAds->SetActive(!owned);
}

void ZD_UISongListItem::SetupStars() {
    if (m_uiStar) m_uiStar->DisplaySongStar(m_songData.ID);
}

void ZD_UISongListItem::SetupDifficulty() {
    // Difficult is the index of the one marker to show: with three markers and a value of 1, the
    // second is on and the others are off. A value past the end, or a negative one turned huge by
    // the cast, switches them all off.
    const auto difficulty = static_cast<std::size_t>(m_songData.Difficult);
    for (std::size_t i = 0; i < m_songDifficult.size(); ++i)
        if (m_songDifficult[i]) m_songDifficult[i]->SetActive(i == difficulty);
}

void ZD_UISongListItem::SetupDisk(std::shared_ptr<engine::Sprite> sprDisk) {
    if (!m_imgDisk) return;
    // A null cover is assigned too, so a reused row does not keep the previous song's picture; the
    // resize is then skipped, as there is no sprite to take a size from.
    m_imgDisk->sprite = std::move(sprDisk);
    if (m_imgDisk->sprite) m_imgDisk->SetNativeSize();
}

void ZD_UISongListItem::ShowFavorite(bool visible) {
    if (!m_btnFavorite) return;
    m_btnFavorite->gameObject()->SetActive(visible);
    ProfileManager* profile = ProfileManager::TryGetInstance();
    const bool favourite = profile && profile->IsFavoritedSong(m_songData.ID);
    m_btnFavorite->sprite = m_sprFavorite[favourite ? 1 : 0];
}

void ZD_UISongListItem::SetupFavoriteStatus() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    ShowFavorite(IsTabSearchEnable() && profile && profile->IsOwnedSongPremium(m_songData));
}

void ZD_UISongListItem::SetupPreviewDisplay() {
    SoundManager* sound = SoundManager::TryGetInstance();
    // Downloading is tested first and so wins when the sound manager reports both states. No sound
    // manager means Normal.
    if (sound && sound->IsDownloadSong(m_songData.ID))
        m_currentStatus = UISongStatus::Downloading;
    else if (sound && sound->IsListeningSong(m_songData.ID))
        m_currentStatus = UISongStatus::Listening;
    else
        m_currentStatus = UISongStatus::Normal;
    // The enum values double as indices into m_objListenStatus: Listening is 1, so the second
    // object is on and the other two are off.
    for (std::size_t i = 0; i < m_objListenStatus.size(); ++i)
        if (m_objListenStatus[i]) m_objListenStatus[i]->SetActive(i == static_cast<std::size_t>(m_currentStatus));
}

void ZD_UISongListItem::OnButtonPlay() {
    PlayButtonSound();
    if (GameManager* game = GameManager::TryGetInstance()) game->PlaySongWithMode(m_songData);
}

void ZD_UISongListItem::OnButtonPlayAds() {
    auto& ads = Port<IAdsManager>::Get();
    // The preview stops only when an ad is loaded; the request below is made either way.
    if (ads.IsRewardedAdsLoaded())
        if (SoundManager* sound = SoundManager::TryGetInstance()) sound->StopSong();
    // The callback holds its own copy of the song and not the row, because the row may be given
    // another song or destroyed before the ad ends.
    const SongDataModel song = m_songData;
    ads.ViewRewardedVideo(
        UNLOCK_SONG_PLACEMENT,
        [song](bool success) {
            // An ad that did not succeed neither unlocks nor plays. On success the unlock is
            // stored before the song starts.
            if (!success) return;
            LogEvent("view_ads_to_zindle_song");
            if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->UnlockSongPremium(song);
            if (GameManager* game = GameManager::TryGetInstance()) game->PlaySongWithMode(song);
        },
        true);
}

void ZD_UISongListItem::OnButtonListening() {
    PlayButtonSound();
    if (SoundManager* sound = SoundManager::TryGetInstance()) {
        // One button toggles the preview: a playing song is stopped, otherwise this row's song is
        // loaded. The status is redrawn at once below, and later changes come in through
        // OnPreviewChanged.
        if (sound->IsPlayingSong(m_songData.ID))
            sound->StopSong();
        else
            sound->LoadSongListeningZindle(m_songData, nullptr, false);
    }
    SetupPreviewDisplay();
}

void ZD_UISongListItem::OnButtonFavorite() {
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->ChangeSongFavoriteStatus(m_songData.ID);
    // Reads the state back from the profile; the call is virtual and so keeps the daily row's own
    // visibility rule.
    SetupFavoriteStatus();
}

void UISongItemNew::SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index) {
    if (!song) return;
    m_songData = *song;
    m_hasSong = true;
    SetupInformation(index);
    SetupStars();
    SetupDifficulty();
    SetupFavoriteStatus();
    SetupDisk(std::move(sprDisk));
    SetupPreviewDisplay();
}

// The daily row.

void UISongListItemDailyFree::SetUp(const SongDataModel* song, std::shared_ptr<engine::Sprite> sprDisk, int index) {
    if (!song) return;
    m_songData = *song;
    m_hasSong = true;
    SetupInformation(index);
    SetupStars();
    SetupPreviewDisplay();
    SetupDifficulty();
    SetupFavoriteStatus();
    SetupDisk(std::move(sprDisk));
    const auto now = Port<IDateSource>::Get().Now();
    // The last second of now's calendar day. At 10:00:00 the remainder is 13:59:59, and the
    // CountdownStep call below takes off the first second, so the row opens with 13:59:58.
    const auto endOfDay = std::chrono::floor<std::chrono::days>(now) + std::chrono::hours(23) +
                          std::chrono::minutes(59) + std::chrono::seconds(59);
    m_timeRemaining = endOfDay - now;
    m_countTimeUpdate = 0;
    CountdownStep();
}

// Drops the base row's ownership test: with it, a daily song the player does not own would show no
// favourite mark.
void UISongListItemDailyFree::SetupFavoriteStatus() { ShowFavorite(IsTabSearchEnable()); }

void UISongListItemDailyFree::Update() {
    m_countTimeUpdate += engine::Time::deltaTime();
    if (m_countTimeUpdate < UPDATE_TIME_STEP) return;
    m_countTimeUpdate = 0;
    CountdownStep();
}

void UISongListItemDailyFree::CountdownStep() {
    m_timeRemaining -= m_timeSpanOneSecond;
    if (m_txtTime) m_txtTime->SetText(FormatCountdown(m_timeRemaining));
}

std::string UISongListItemDailyFree::FormatCountdown(std::chrono::seconds remaining) {
    // Past the end of the day (the row stays up over midnight) it holds at zero.
    const long long total = std::max<long long>(0, remaining.count());
    // For example, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 01:02:05.
    char text[48];
    std::snprintf(text, sizeof text, "Refresh in: %02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void UISongListItemDailyFree::OnButtonPlay() {
    PlayButtonSound();
    if (GameManager* game = GameManager::TryGetInstance()) game->PlaySongWithMode(m_songData);
    LogEvent("song_start_daily_free");
}

} // namespace Quofen::Tessiro::UI
