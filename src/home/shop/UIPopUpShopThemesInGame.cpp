/*
 * Runs the theme shop page around two ids: the theme selected for viewing and the theme in use.
 * UpdateView reads the stored choice, builds the button strip if there is none yet, and brings
 * icons, action buttons and preview up to date. A tap on the strip moves only the selection; using
 * or unlocking a theme goes through UseTheme, which also stores it. The remaining methods redraw
 * from those two ids and from ownership, so they have to run after the ids or the ownership
 * change.
 */
#include "home/shop/UIPopUpShopThemesInGame.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/MainGameUtils.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "gameplay/theme/UIButtonThemesInGame.h"

namespace Quofen::Tessiro::UI {

namespace {
using Brevani::ThemesInGameController;
using Brevani::UIButtonThemesInGame;

constexpr float RATIO_MIN_PHONE = 1.6f;
// The float quotient 1920 / 1080 rounds to this same value, so the inclusive upper bound in
// PreviewScale accepts a 16:9 screen.
constexpr float RATIO_16_9 = 1.7777778f;

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}
} // namespace

float UIPopUpShopThemesInGame::PreviewScale(float deviceRatio, bool isTablet) {
    return !isTablet && deviceRatio >= RATIO_MIN_PHONE && deviceRatio <= RATIO_16_9 ? PREVIEW_SCALE_PHONE_16_9 : 1.0f;
}

// The in-use button gets no listener here: it is only shown and hidden, as a sign of the state.
void UIPopUpShopThemesInGame::Start() {
    UIPopUp::Start();
    if (engine::ui::Button* b = m_btnUse.Get()) b->onClick.AddListener(this, [this] { OnButtonUse(); });
    if (engine::ui::Button* b = m_btnUnlockAds.Get()) b->onClick.AddListener(this, [this] { OnButtonUnlockAds(); });
    if (engine::ui::Button* b = m_btnPlay.Get()) b->onClick.AddListener(this, [this] { OnButtonPlay(); });
}

void UIPopUpShopThemesInGame::UpdateView() {
    UIPopUp::UpdateView();
    if (engine::ui::RectTransform* board = m_boardPreview.Get()) {
        const float scale = PreviewScale(MainGameUtils::deviceRatio(), MainGameUtils::isTablet());
        board->localScale = {scale, scale, 0};
    }
    // Set before the calls below, since MakeButtons and RefreshButtons read the catalogue through
    // this pointer.
    m_themesInGameDatabase = &ThemesInGameDatabase::Instance();
    // Read again at every visit: the game scene's theme bar may have changed it.
    const int stored = engine::Prefs::GetInt(ThemesInGameController::PREF_CURRENT_THEME, 0);
    m_currentThemeUsing = ThemesInGameController::UsableId(stored, m_themesInGameDatabase->Count());
    // Each visit starts on the theme in use, so one that was only looked at last time is not kept
    // selected.
    m_currentThemesSelected = m_currentThemeUsing;
    // The strip is built once and reused. If nothing could be made, the map stays empty and the
    // next visit tries again.
    if (m_dicButtonThemes.empty()) MakeButtons();
    RefreshButtons();
    UpdateButtonView();
    ShowPreview();
    StartRoutine(CenterStrip());
}

// Does nothing without the strip or a registered button template, which leaves the page working
// with no buttons.
void UIPopUpShopThemesInGame::MakeButtons() {
    engine::ui::RectTransform* strip = m_transContent.Get();
    if (!strip || m_preButtonThemes.empty() || !engine::Templates::Has(m_preButtonThemes)) return;
    // A row from the strip's left edge; the strip is as long as the row.
    strip->sizeDelta = {STRIP_SPACING * static_cast<float>(m_themesInGameDatabase->Count()), strip->sizeDelta.y};
    for (const auto& config : m_themesInGameDatabase->ListThemes) {
        engine::GameObject* object = engine::Templates::Instantiate(m_preButtonThemes, strip);
        auto* button = object ? object->GetComponent<UIButtonThemesInGame>() : nullptr;
        if (!button) continue;
        // Named after its theme, so a scripted run can press one.
        object->name = "Theme" + std::to_string(config.ID);
        button->SetUp(config.ID, [this](int id) { OnSelectThemes(id); });
        // Counts the buttons made so far rather than the catalogue position, so a skipped theme
        // leaves no hole in the row. The centres fall at 115, 345, 575 and so on.
        button->transform()->localPosition = {STRIP_SPACING * (static_cast<float>(m_listThemeID.size()) + 0.5f), 0, 0};
        m_dicButtonThemes[config.ID] = button;
        m_listThemeID.push_back(config.ID);
    }
}

// Picks the icons by ownership. This runs on a visit and after an unlock; a plain selection change
// needs only UpdateButtonView.
void UIPopUpShopThemesInGame::RefreshButtons() {
    for (const auto& [id, button] : m_dicButtonThemes) {
        if (!button) continue;
        const auto& config = m_themesInGameDatabase->GetThemes(id);
        button->SetIcon(ThemesInGameController::IsOwned(id) ? config.Icon : config.IconLocked);
        button->SetSelected(id == m_currentThemesSelected);
    }
}

void UIPopUpShopThemesInGame::UpdateButtonView() {
    for (const auto& [id, button] : m_dicButtonThemes)
        if (button) button->SetSelected(id == m_currentThemesSelected);
    // Whatever its price, a theme not owned is offered for an ad.
    const bool owned = ThemesInGameController::IsOwned(m_currentThemesSelected);
    // Three states follow: not owned shows the ad button, owned and in use shows the in-use sign
    // with play, and owned but not in use shows the use button.
    const bool using_ = m_currentThemesSelected == m_currentThemeUsing;
    SetShown(m_btnUnlockAds, !owned);
    SetShown(m_btnInUse, owned && using_);
    SetShown(m_btnPlay, owned && using_);
    SetShown(m_btnUse, owned && !using_);
}

void UIPopUpShopThemesInGame::ShowPreview() {
    const int id = m_currentThemesSelected;
    // Looked up before emplace, because building emplace's argument would load the sprite even for
    // an id already in the map.
    auto cached = m_dicTexturePreview.find(id);
    if (cached == m_dicTexturePreview.end())
        cached = m_dicTexturePreview.emplace(id, engine::Resources::LoadSprite(ThemesInGameDatabase::GetThemesPreviewPath(id)))
                     .first;
    if (engine::ui::Image* preview = m_imgPreview.Get()) preview->sprite = cached->second;
}

// Nothing is stored here, so browsing leaves the theme in use as it was.
void UIPopUpShopThemesInGame::OnSelectThemes(int id) {
    m_currentThemesSelected = id;
    UpdateButtonView();
    ShowPreview();
}

// Keeps the field and the stored preference in step. It redraws nothing, so callers follow it with
// UpdateButtonView.
void UIPopUpShopThemesInGame::UseTheme(int id) {
    m_currentThemeUsing = id;
    engine::Prefs::SetInt(ThemesInGameController::PREF_CURRENT_THEME, id);
}

void UIPopUpShopThemesInGame::OnButtonUse() {
    PlayButtonSound();
    UseTheme(m_currentThemesSelected);
    UpdateButtonView();
}

void UIPopUpShopThemesInGame::OnButtonUnlockAds() {
    IAdsManager& ads = Port<IAdsManager>::Get();
    // The song is stopped only when an ad is ready; otherwise the music plays on.
    if (ads.IsRewardedAdsLoaded())
        if (SoundManager* sound = SoundManager::TryGetInstance()) sound->StopSong();
    // The theme asked for is the one given, whatever the page shows when the
    // answer comes.
    const int id = m_currentThemesSelected;
    // The answer may come after this page is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<UIPopUpShopThemesInGame> self(this);
    ads.ViewRewardedVideo(
        PLACEMENT_UNLOCK_THEME,
        [self, id](bool rewarded) {
            if (rewarded && self) self->OnThemeUnlocked(id);
        },
        true);
}

// Ownership and the theme in use change first, because both refreshes read them. The unlocked
// theme goes straight into use, while the selection stays put: if the player has moved to another
// theme meanwhile, that one remains on show.
void UIPopUpShopThemesInGame::OnThemeUnlocked(int id) {
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->UnlockTheme(id);
    UseTheme(id);
    UpdateButtonView();
    RefreshButtons();
    Port<ITrackingService>::Get().LogEvent(EVENT_UNLOCK_THEME, std::to_string(id));
}

void UIPopUpShopThemesInGame::OnButtonPlay() {
    PlayButtonSound();
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    // With no last song stored, the configured first song is taken; if the game has no data for
    // the id, nothing starts.
    const int songId = engine::Prefs::GetInt(QFPlayerPrefsDefine::LAST_SONG_ID, QFGameConfig::Instance()->FirstSongID);
    if (const auto song = game->GetSongData(songId)) game->PlaySongWithMode(*song);
}

engine::Routine UIPopUpShopThemesInGame::CenterStrip() {
    // Lets a frame pass before the popup's size is read. The selected button is looked up after
    // the wait, so a selection made in between counts and no map iterator is held across it.
    co_await engine::NextFrame{};
    auto it = m_dicButtonThemes.find(m_currentThemesSelected);
    engine::ui::RectTransform* strip = m_transContent.Get();
    engine::ui::RectTransform* popup = m_transPopUp.Get();
    if (!strip || !popup || it == m_dicButtonThemes.end() || !it->second) co_return;
    const float buttonX = it->second->transform()->localPosition.x;
    // Strip x plus button x comes to half the popup's width. For a popup 1080 wide and a button at
    // 575, the strip goes to 540 - 575 = -35.
    strip->localPosition = {popup->size().x / 2 - buttonX, strip->localPosition.y, 0.0f};
}

} // namespace Quofen::Tessiro::UI
