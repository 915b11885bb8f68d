#pragma once
// A skeletal animation on an object: its parts are child objects found by
// name (images or sprites), posed each frame from the animation state's
// tracks as offsets from their setup pose, and dressed by the current skin.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace engine::anim {

class SkeletonAnimation : public Behaviour {
public:
    std::string dataPath;  // loaded when it wakes unless skeletonData is set
    std::shared_ptr<SkeletonData> skeletonData;
    std::string initialSkinName = "default";
    std::string initialAnimation;  // played looping on track 0 when it wakes
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;

    AnimationState& state() { return m_state; }
    // Re-reads the parts and their setup pose (after the data or the tree changed).
    void Initialize(bool overwrite = true);
    void SetSkin(const std::string& name);
    const std::string& skinName() const { return m_skin; }
    // Every part back to its setup pose.
    void SetToSetupPose();
    // Advances by dt seconds and poses the parts (Update does this each frame).
    void Tick(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Part {
        Ref<Transform> transform;
        Vector3 position;
        float rotation = 0;
        Vector3 scale;
        float alpha = 1;
    };
    Transform* FindPart(const std::string& name) const;
    void Apply();
    void SetAlpha(Transform* t, float alpha);
    float GetAlpha(Transform* t) const;

    AnimationState m_state;
    std::map<std::string, Part> m_parts;
    std::string m_skin = "default";
    bool m_initialised = false;
};

}  // namespace engine::anim
