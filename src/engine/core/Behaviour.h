#pragma once
// A component with the well-known lifecycle: Awake once when its object is
// first active, OnEnable at each activation, Start once before its first
// Update, Update and LateUpdate each frame, OnDisable, OnDestroy.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Routines stop when this behaviour is disabled, its object deactivated,
    // or either destroyed.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::function<Routine()> makeRoutine) { return StartRoutine(makeRoutine()); }
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;

private:
    friend class App;
    friend class GameObject;
    void InternalAwake() override;
    void InternalActivate() override;
    void InternalDeactivate() override;
    bool IsBehaviour() const override { return true; }

    bool m_enabled = true;
    bool m_onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_started = false;
    bool m_startQueued = false;
    size_t m_registryIndex = SIZE_MAX;
};

}  // namespace engine
