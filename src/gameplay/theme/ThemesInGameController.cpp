#include "gameplay/theme/ThemesInGameController.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/tiles/NoteSimple.h"

namespace Quofen::Brevani {

void ThemesInGameController::Initialize() {
    if (!m_current) m_current = ThemesInGameDataModel::Classic();
    if (m_objBGTheme) engine::Object::Destroy(m_objBGTheme.Get());
    if (!m_current->BGTheme.empty() && engine::Templates::Has(m_current->BGTheme))
        m_objBGTheme = engine::Templates::Instantiate(m_current->BGTheme, m_transBG.Get());
    ApplyToTiles();
    BrevaniGamePlay::SIZE_TAIL_X = m_current->SizeTailX;
}

const ThemesInGameDataModel& ThemesInGameController::CurrentThemes() const {
    static const ThemesInGameDataModel empty;
    return m_current ? *m_current : empty;
}

void ThemesInGameController::ApplyToTiles() {
    for (NoteSimple* tile : engine::FindObjectsOfType<NoteSimple>(true)) tile->ChangeThemes(*m_current);
}

void ThemesInGameController::OnButtonUnlockTheme() {
    // The default theme is everyone's; locked themes come with the catalogue.
    engine::Log::Info("[ThemesInGameController] no locked theme to unlock");
}

void ThemesInGameController::OnDestroy() { m_current.reset(); }

} // namespace Quofen::Brevani
