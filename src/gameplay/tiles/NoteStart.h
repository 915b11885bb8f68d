#pragma once

#include "gameplay/tiles/NoteSimple.h"

#include <memory>

namespace Quofen::Brevani {

class ThemesInGameController;

// The start tile: pressing it starts play, unless the theme it shows is
// locked, in which case it offers to unlock the theme.
class NoteStart : public NoteSimple {
public:
    void SetupGameController(BrevaniGamePlay* loop);
    void ChangeThemes(const ThemesInGameDataModel& themes) override;
    void OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) override;
    bool IsLocked() const { return m_isLocked; }
    // The endless mode's look: the current theme's NoteEndless sprite.
    void ChangeEndlessNote();

    void Start() override;

private:
    engine::Ref<ThemesInGameController> m_themesController;
    int m_currentThemeId = 0;
    bool m_isLocked = false;
};

} // namespace Quofen::Brevani
