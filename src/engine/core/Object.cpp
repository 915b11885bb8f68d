/*
 * Gives each object an id and a life token, and passes destruction requests to the App.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

// Handles hold the token weakly, so they expire when the object is freed.
Object::Object() : m_life(std::make_shared<char>(0)), m_id(g_nextId++) {}
Object::~Object() = default;

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    // A delayed request leaves the flag unset here.
    if (delaySeconds <= 0) obj->m_destroyRequested = true;
    App::Current().ScheduleDestroy(obj, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go) return;
    while (go->parentObject()) go = go->parentObject();
    // The whole tree moves with its root, not just the object passed in.
    go->Reparent(nullptr, SceneManager::persistentScene());
}

}  // namespace engine
