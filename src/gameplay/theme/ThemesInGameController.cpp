/*
 * Applies a theme to the game scene and runs the theme picker. Initialize sizes the model cache
 * and shows the stored theme through ChangeThemes, which swaps the background and re-skins the
 * tiles; it has to run first, because the cache size is what bounds the ids ChangeThemes accepts.
 * Two ids carry the state: m_currentThemesSelected is the theme on show and m_currentThemesUsing
 * the one the player keeps. They differ while a theme the player does not own is being previewed,
 * and closing the picker brings them together again.
 */
#include "gameplay/theme/ThemesInGameController.h"

#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QFLog.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/theme/ThemeBackgrounds.h"
#include "gameplay/theme/ThemeEffects.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "gameplay/theme/UIButtonThemesInGame.h"
#include "gameplay/tiles/NoteSimple.h"

namespace Quofen::Brevani {

namespace {
constexpr const char* LOG_TAG = "[ThemesInGameController] ";
constexpr float STRIP_OFFSET_X = -100.0f;
constexpr float BUTTON_SPACING = 230.0f;

// The remote value is not range-checked here; Initialize passes it through UsableId before storing
// it.
int RemoteDefaultTheme() {
    if (GameManager* game = GameManager::TryGetInstance())
        return game->RemoteConfigData().GetInt("DefaultThemeInGame", 0);
    return 0;
}
} // namespace

// With a count of 0 this still returns 0, an index that does not exist yet; ChangeThemes makes a
// slot for it.
int ThemesInGameController::UsableId(int storedId, int count) {
    return storedId >= 0 && storedId < count ? storedId : 0;
}

bool ThemesInGameController::IsOwned(int id) {
    const auto& database = Tessiro::ThemesInGameDatabase::Instance();
    // Contains is asked first, so GetThemes is not called here with an id outside the catalogue. A
    // free theme is settled without a profile; the session is the fallback when there is no
    // ProfileManager.
    if (database.Contains(id) && database.GetThemes(id).IsFree()) return true;
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) return profile->IsThemeOwned(id);
    return GameplayPorts::Current().Session->IsThemeOwned(id);
}

void ThemesInGameController::Initialize() {
    // Templates are registered first because the ChangeThemes call at the end looks up the
    // background by its template name.
    ThemeBackgrounds::RegisterTemplates();
    ThemeEffects::RegisterTemplates();
    m_themesInGameDatabase = &Tessiro::ThemesInGameDatabase::Instance();
    const int count = m_themesInGameDatabase->Count();
    // An absent key marks the first run. The default is stored at once, so later starts skip this
    // branch.
    if (!engine::Prefs::HasKey(PREF_CURRENT_THEME)) {
        m_isFirstTime = true;
        engine::Prefs::SetInt(PREF_CURRENT_THEME, UsableId(RemoteDefaultTheme(), count));
        if (m_objThemeUI) m_objThemeUI->SetActive(false);
    }
    // Empties the cache and gives it one slot per catalogue entry; models are loaded when first
    // shown.
    m_themeData.assign(static_cast<std::size_t>(count), nullptr);
    const int stored = engine::Prefs::GetInt(PREF_CURRENT_THEME, 0);
    m_currentThemesUsing = UsableId(stored, count);
    ChangeThemes(m_currentThemesUsing);
}

const ThemesInGameDataModel& ThemesInGameController::CurrentThemes() const {
    // Stands in until a theme is applied, so callers get a valid reference with null sprites. A
    // caller that must outlive this controller should hold CurrentThemesShared instead.
    static const ThemesInGameDataModel empty;
    return m_current ? *m_current : empty;
}

void ThemesInGameController::ChangeThemes(int id) {
    if (!m_themesInGameDatabase) m_themesInGameDatabase = &Tessiro::ThemesInGameDatabase::Instance();
    // The limit is the cache size: with three slots, id 2 stays 2 and id 3 becomes 0.
    id = UsableId(id, static_cast<int>(m_themeData.size()));
    // Choosing the theme already on show would otherwise rebuild its background. The m_current
    // test still lets the first load through.
    if (id == m_currentThemesSelected && m_current) return;
    m_currentThemesSelected = id;
    // Gives theme 0 a slot when the catalogue is empty, so the indexing below stays in range.
    if (m_themeData.empty()) m_themeData.resize(1);
    auto& cached = m_themeData[static_cast<std::size_t>(id)];
    if (!cached) {
        cached = ThemesInGameDataModel::Load(m_themesInGameDatabase->GetThemesDataPath(id));
        // The fallback goes into the cache slot too, so a failed load is logged once and not
        // retried at each change. The model then carries Classic's ID, not the id that was asked
        // for.
        if (!cached) {
            QFLog::LogError(std::string(LOG_TAG) + "no data for theme " + std::to_string(id) + "; the default look is used");
            cached = ThemesInGameDataModel::Classic();
        }
    }
    m_current = cached;
    if (m_isFirstTime)
        if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->UnlockTheme(m_current->ID);

    if (m_objBGTheme) engine::Object::Destroy(m_objBGTheme.Get());
    // The handle is cleared even if nothing replaces it: a theme whose background template is not
    // registered leaves Background() empty.
    m_objBGTheme = {};
    if (!m_current->BGTheme.empty() && engine::Templates::Has(m_current->BGTheme))
        m_objBGTheme = engine::Templates::Instantiate(m_current->BGTheme, m_transBG.Get());

    ApplyToTiles(*m_current);
    BrevaniGamePlay::SIZE_TAIL_X = m_current->SizeTailX;
}

void ThemesInGameController::ApplyToTiles(const ThemesInGameDataModel& theme) {
    // Searched at every change, not once: the board's tiles and the pool's
    // resting ones are made after the first theme is applied.
    m_listNote.clear();
    for (NoteSimple* tile : engine::FindObjectsOfType<NoteSimple>(true)) m_listNote.emplace_back(tile);
    for (auto& tile : m_listNote)
        if (tile) tile->ChangeThemes(theme);
}

// OnEnable shows m_objUISelect again, but not the change button; that returns through
// OnButtonCloseThemeUI or OnUnlockTheme.
void ThemesInGameController::OffUIThemeSelect() {
    if (m_objUISelect) m_objUISelect->SetActive(false);
    if (m_btnChangeTheme) m_btnChangeTheme->gameObject()->SetActive(false);
}

void ThemesInGameController::OffButtonChangeTheme() {
    if (m_btnChangeTheme) m_btnChangeTheme->gameObject()->SetActive(false);
}

void ThemesInGameController::PlayButtonSound() { GameplayPorts::Current().Sound->PlayOneShot(SOUND_BUTTON); }

// Keeps the stored preference and m_currentThemesUsing in step. It does not check ownership
// itself; both callers test IsOwned first.
void ThemesInGameController::StoreUsed(int id) {
    engine::Prefs::SetInt(PREF_CURRENT_THEME, id);
    m_currentThemesUsing = id;
}

void ThemesInGameController::OnButtonEnableTheme() {
    // The click is logged once in this controller's lifetime, however often the picker opens.
    if (!m_wasTrackChangeTheme) {
        m_wasTrackChangeTheme = true;
        GameplayPorts::Current().Session->LogEvent(EVENT_CLICK_THEME_UI);
    }
    // Starts the highlight and the scroll position from the theme in use.
    m_currentThemesSelected = m_currentThemesUsing;
    PlayButtonSound();
    if (m_btnChangeTheme) m_btnChangeTheme->gameObject()->SetActive(false);
    if (m_objThemeUI) m_objThemeUI->SetActive(true);
    // If the button template is missing the map stays empty, and the next opening tries again.
    if (m_dicButtonThemes.empty()) MakeButtons();
    RefreshButtons();
    StartRoutine(ScrollToSelected());
}

void ThemesInGameController::MakeButtons() {
    if (m_preButtonThemes.empty() || !engine::Templates::Has(m_preButtonThemes)) return;
    for (const auto& config : m_themesInGameDatabase->ListThemes) {
        engine::GameObject* object = engine::Templates::Instantiate(m_preButtonThemes, m_transContent.Get());
        auto* button = object ? object->GetComponent<UIButtonThemesInGame>() : nullptr;
        // A skipped entry leaves no gap in the row, because positions count the buttons added so
        // far: x is -100, then 130, then 360.
        if (!button) continue;
        button->SetUp(config.ID, [this](int id) { OnButtonChangeThemes(id); });
        // In a row from the strip's anchor; the strip scrolls to the shown one.
        button->transform()->localPosition = {STRIP_OFFSET_X + BUTTON_SPACING * static_cast<float>(m_listThemeID.size()),
                                              0.0f, 0.0f};
        m_dicButtonThemes[config.ID] = button;
        m_listThemeID.push_back(config.ID);
    }
}

void ThemesInGameController::RefreshButtons() {
    // Lock icons depend on ownership and the highlight on the selected id, so this has to follow a
    // change to either.
    for (const auto& [id, button] : m_dicButtonThemes) {
        if (!button) continue;
        const auto& config = m_themesInGameDatabase->GetThemes(id);
        button->SetIcon(IsOwned(id) ? config.Icon : config.IconLocked);
        button->SetSelected(id == m_currentThemesSelected);
    }
}

engine::Routine ThemesInGameController::ScrollToSelected() {
    // The strip moves one frame after the picker opens. The references are looked up and tested
    // after the wait, as they may have gone by then.
    co_await engine::NextFrame{};
    auto it = m_dicButtonThemes.find(m_currentThemesSelected);
    if (!m_transContent || it == m_dicButtonThemes.end() || !it->second) co_return;
    const engine::Vector3 buttonLocal = it->second->transform()->localPosition;
    engine::Vector3 strip = m_transContent->localPosition;
    // Shifts the strip by the button's own offset, so the chosen one lands at x 0 less the
    // buttons' shared start: a button at 130 puts the strip at -230, and the two add up to -100.
    m_transContent->localPosition = {STRIP_OFFSET_X - buttonLocal.x, strip.y, 0.0f};
}

void ThemesInGameController::OnButtonChangeThemes(int id) {
    PlayButtonSound();
    ChangeThemes(id);
    RefreshButtons();
    // Uses m_currentThemesSelected and not id, since ChangeThemes may have replaced an unusable id
    // with 0. A theme that is not owned stays a preview and is not stored.
    if (IsOwned(m_currentThemesSelected)) StoreUsed(m_currentThemesSelected);
}

void ThemesInGameController::OnButtonCloseThemeUI() {
    PlayButtonSound();
    if (m_btnChangeTheme) m_btnChangeTheme->gameObject()->SetActive(true);
    if (m_objThemeUI) m_objThemeUI->SetActive(false);
    // A preview is undone on closing: with theme 0 in use and theme 2 shown but not owned, theme 0
    // is applied again.
    if (!IsOwned(m_currentThemesSelected))
        ChangeThemes(m_currentThemesUsing);
    else
        StoreUsed(m_currentThemesSelected);
}

void ThemesInGameController::OnButtonUnlockTheme() {
    // The ad's result may arrive after this controller is gone, so the callback holds a Ref and
    // tests it before use.
    engine::Ref<ThemesInGameController> self(this);
    Port<IAdsManager>::Get().ViewRewardedVideo(
        IAdsManager::UNLOCK_THEME,
        [self](bool success) {
            if (success && self) self->OnUnlockTheme();
        },
        true);
}

void ThemesInGameController::OnUnlockTheme() {
    if (!m_current) return;
    const int id = m_current->ID;
    engine::Prefs::SetInt(PREF_CURRENT_THEME, id);
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->UnlockTheme(id);
    // ChangeThemes would return early for the theme already on show, so the tiles are skinned
    // directly, after the unlock is recorded.
    ApplyToTiles(*m_current);
    if (m_btnChangeTheme) m_btnChangeTheme->gameObject()->SetActive(true);
    if (m_objThemeUI) m_objThemeUI->SetActive(false);
    m_currentThemesUsing = id;
    RefreshButtons();
}

void ThemesInGameController::OnEnable() {
    if (m_objUISelect) m_objUISelect->SetActive(true);
}

void ThemesInGameController::OnDisable() {
    if (m_objUISelect) m_objUISelect->SetActive(false);
}

void ThemesInGameController::OnDestroy() {
    // Drops this controller's shares of the models; one still held through CurrentThemesShared
    // lives on until its holder lets go.
    m_current.reset();
    m_themeData.clear();
}

} // namespace Quofen::Brevani
