/*
 * Wraps a routine runner that is stepped from LateUpdate. The owner pointer given to Start groups
 * routines, so StopAllOf can end one component's share and leave the others running.
 */
#include "gameplay/play/GameplayScheduler.h"

#include "engine/core/Time.h"

namespace Quofen::Brevani {

// Clocks are passed as functions, not values, so the runner can read the current time whenever it
// needs it.
GameplayScheduler::GameplayScheduler()
    : m_runner(std::make_unique<engine::RoutineRunner>(
          [] { return engine::Time::timeAsDouble(); }, [] { return engine::Time::unscaledTimeAsDouble(); },
          [] { return static_cast<std::uint64_t>(engine::Time::frameCount()); })) {}

GameplayScheduler::~GameplayScheduler() = default;

engine::RoutineHandle GameplayScheduler::Start(engine::Routine routine, const void* owner) {
    return m_runner->Start(std::move(routine), owner);
}

void GameplayScheduler::StopAllOf(const void* owner) { m_runner->StopAllOf(owner); }
void GameplayScheduler::StopAll() { m_runner->StopAll(); }
std::size_t GameplayScheduler::RunningCount() const { return m_runner->RunningCount(); }

void GameplayScheduler::LateUpdate() { m_runner->Step(); }

} // namespace Quofen::Brevani
