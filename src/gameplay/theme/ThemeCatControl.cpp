/*
 * Switches the cats of a background between idle and action as notes are pressed, held and
 * released. Gameplay events carry the column; OnEnable subscribes to them and OnDisable
 * unsubscribes. The handlers end in SetAction, which ignores a column without a cat. A press also
 * starts a routine that sets the cat back to idle, while OnHold starts no timer of its own.
 */
#include "gameplay/theme/ThemeCatControl.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"

namespace Quofen::Brevani {

bool ThemeCatControl::Valid(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < m_listAnimationCat.size() &&
           m_listAnimationCat[static_cast<std::size_t>(column)];
}

void ThemeCatControl::SetAction(int column, bool action) {
    if (!Valid(column)) return;
    const auto c = static_cast<std::size_t>(column);
    const auto& names = action ? m_listAnimationAction : m_listAnimationIdle;
    // The action loops too, so it repeats until SetAction is called again. The built-in action
    // lasts 0.375 s, so the 0.35 s press timer ends it just before its first repeat.
    if (c < names.size()) m_listAnimationCat[c]->state().SetAnimation(0, names[c], true);
    if (c < m_objVFX.size() && m_objVFX[c]) m_objVFX[c]->SetActive(action);
}

// The column is taken by value because the routine outlives the OnPress call that starts it.
engine::Routine ThemeCatControl::BackToIdle(int column) {
    co_await engine::WaitForSeconds(PRESS_SECONDS);
    SetAction(column, false);
}

void ThemeCatControl::OnPress(int column) {
    if (!Valid(column)) return;
    SetAction(column, true);
    // Each press keeps its own timer: a second press does not extend the first.
    StartRoutine(BackToIdle(column));
}

void ThemeCatControl::OnHold(int column) { SetAction(column, true); }

void ThemeCatControl::OnExitHold(int column) { SetAction(column, false); }

std::string ThemeCatControl::CurrentAnimation(int column) const {
    if (!Valid(column)) return {};
    auto* cat = m_listAnimationCat[static_cast<std::size_t>(column)].Get();
    auto entry = cat->state().GetCurrent(0);
    return entry ? entry->animationName : std::string{};
}

void ThemeCatControl::OnEnable() {
    if (m_animationCat) m_animationCat->SetActive(true);
    IGameplayEvents& events = *GameplayPorts::Current().Events;
    // An event without a column becomes -1, which Valid rejects.
    const auto column = [](IGameplayEvents::Param p) { return p ? *p : -1; };
    m_listeners.push_back(events.RegisterListener(BrevaniGamePlay::EVENT_PRESS_NOTE,
                                                  [this, column](auto p) { OnPress(column(p)); }));
    m_listeners.push_back(events.RegisterListener(BrevaniGamePlay::EVENT_HOLD_NOTE,
                                                  [this, column](auto p) { OnHold(column(p)); }));
    m_listeners.push_back(events.RegisterListener(BrevaniGamePlay::EVENT_EXIT_NOTE_HOLD,
                                                  [this, column](auto p) { OnExitHold(column(p)); }));
}

void ThemeCatControl::OnDisable() {
    for (auto token : m_listeners) GameplayPorts::Current().Events->RemoveListener(token);
    // Without this, the OnDisable after a re-enable would remove the old tokens a second time.
    m_listeners.clear();
}

} // namespace Quofen::Brevani
