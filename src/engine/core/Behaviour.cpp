/*
 * Turns activation changes into lifecycle calls. m_onEnableCalled pairs each OnEnable() with one
 * OnDisable(), and a behaviour not yet started is queued with the App, whose Tick() calls Start().
 * Its routines are stopped before OnDisable() runs.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

Behaviour::~Behaviour() {
    // Current() would abort without an App, and a destructor has to cope with that case.
    if (App* app = App::TryCurrent()) app->routines().StopAllOf(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy() && !IsDestroyRequested();
}

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // On an inactive object only the flag changes; InternalActivate() reads it when the object
    // wakes.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (value) InternalActivate();
    else InternalDeactivate();
}

void Behaviour::InternalAwake() { Awake(); }

void Behaviour::InternalActivate() {
    if (!m_enabled || m_onEnableCalled) return;
    m_onEnableCalled = true;
    OnEnable();
    if (!m_started) App::Current().QueueStart(this);
}

void Behaviour::InternalDeactivate() {
    if (!m_onEnableCalled) return;
    m_onEnableCalled = false;
    App::Current().routines().StopAllOf(this);
    OnDisable();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine not started: '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "' is inactive or disabled");
        // An empty handle tells the caller that nothing was started.
        return {};
    }
    return App::Current().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { App::Current().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { App::Current().routines().StopAllOf(this); }

}  // namespace engine
