/*
 * Puts a theme's start sprite on the tile and turns a press into either the start of play or the
 * unlock offer. SetupGameController has to run before Start, which takes the current theme from
 * the stored loop unless a theme was applied already. The lock flag set by ChangeThemes then
 * decides which way OnPress goes.
 */
#include "gameplay/tiles/NoteStart.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/theme/ThemesInGameDataModel.h"

namespace Quofen::Brevani {

void NoteStart::SetupGameController(BrevaniGamePlay* loop) {
    m_gameController = loop;
    m_themesController = loop ? loop->m_CurrentThemes : engine::Ref<ThemesInGameController>();
}

void NoteStart::Start() {
    if (m_gameController && !m_themeApplied) ChangeThemes(m_gameController->CurrentThemes());
}

void NoteStart::ChangeThemes(const ThemesInGameDataModel& themes) {
    m_themeApplied = true;
    m_appliedTheme = &themes;
    m_currentThemeId = themes.ID;
    // Ownership is read only here, so a theme gained later stays locked on this tile until
    // ChangeThemes runs again.
    m_isLocked = !GameplayPorts::Current().Session->IsThemeOwned(themes.ID);
    if (noteNormal) noteNormal->sprite = m_isLocked ? themes.NoteStartUnlock : themes.NoteStart;
}

void NoteStart::ChangeEndlessNote() {
    if (m_gameController && noteNormal) noteNormal->sprite = m_gameController->CurrentThemes().NoteEndless;
}

void NoteStart::OnPress(TouchCover*, std::optional<engine::Vector3>) {
    if (m_isLocked) {
        if (m_themesController) m_themesController->OnButtonUnlockTheme();
        return;
    }
    if (m_gameController) m_gameController->StartGame(-1.0f);
    isClickable = false;
    gameObject()->SetActive(false);
}

} // namespace Quofen::Brevani
