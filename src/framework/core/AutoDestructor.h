#pragma once
// Takes its object away a set time after each activation: destroyed, or
// handed back to the object pool when it came from one.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Quofen::Utility {

class AutoDestructor : public engine::Behaviour {
public:
    using Despawner = std::function<void(engine::GameObject*)>;

    void SetNormalObject(bool isNormalObj) { m_isNormalObj = isNormalObj; }
    void SetTimeDestruction(float seconds) { m_timeDestruction = seconds; }
    bool IsNormalObject() const { return m_isNormalObj; }
    float TimeDestruction() const { return m_timeDestruction; }

    // How pooled objects go back to their pool; the pool installs it. Without
    // one a pooled object is only switched off.
    static void SetPoolDespawner(Despawner despawner);

    void OnEnable() override;

private:
    engine::Routine DestroyLater();

    bool m_isNormalObj = false;
    float m_timeDestruction = 2.0f;
};

}  // namespace Quofen::Utility
