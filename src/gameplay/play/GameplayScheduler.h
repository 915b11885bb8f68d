#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineRunner.h"

#include <memory>

namespace Quofen::Brevani {

// The game scene's second scheduler of routines: stepped once per frame,
// with its own stop-all, so the head-up display can end every routine it
// started (and the speed controller's waits) in one call.
class GameplayScheduler : public engine::Behaviour {
public:
    GameplayScheduler();
    ~GameplayScheduler() override;

    engine::RoutineHandle Start(engine::Routine routine, const void* owner = nullptr);
    void StopAllOf(const void* owner);
    void StopAll();
    std::size_t RunningCount() const;

    void LateUpdate() override;

private:
    std::unique_ptr<engine::RoutineRunner> m_runner;
};

} // namespace Quofen::Brevani
