/*
 * Poses child objects from the animation tracks. Initialize records the resting transform and
 * alpha of each animated part in m_parts, and every Tick advances the state and then rewrites the
 * parts from those recorded values. Since poses are computed from the setup pose and not from the
 * last frame, offsets do not build up. Initialize reads the live transforms, so running it again
 * in mid-animation makes the current pose the new setup pose.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::anim {

// Depth-first search below this object, which is itself excluded. Children are pushed in reverse
// so the first child is popped first; when names repeat, the first match in tree order wins.
Transform* SkeletonAnimation::FindPart(const std::string& name) const {
    std::vector<GameObject*> stack{gameObject()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g != gameObject() && g->name == name) return g->transform();
        for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

float SkeletonAnimation::GetAlpha(Transform* t) const {
    if (auto* g = t->GetComponent<ui::Graphic>()) return g->color.a;
    if (auto* s = t->GetComponent<SpriteRenderer>()) return s->color.a;
    // Without a graphic or sprite the alpha counts as opaque, which keeps the multiplication in
    // Apply neutral.
    return 1;
}

void SkeletonAnimation::SetAlpha(Transform* t, float a) {
    if (auto* g = t->GetComponent<ui::Graphic>()) g->color.a = a;
    if (auto* s = t->GetComponent<SpriteRenderer>()) s->color.a = a;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (m_initialised && !overwrite) return;
    if (!skeletonData && !dataPath.empty()) skeletonData = SkeletonData::Load(dataPath);
    m_state.SetData(skeletonData);
    m_parts.clear();
    if (skeletonData)
        for (auto& [name, clip] : skeletonData->animations)
            for (auto& tl : clip.timelines) {
                // Several timelines can drive one part, and its setup pose needs recording just
                // once.
                if (m_parts.count(tl.bone)) continue;
                Transform* t = FindPart(tl.bone);
                // A bone with no matching child is left out of m_parts, and Apply then passes over
                // its timelines.
                if (!t) continue;
                m_parts[tl.bone] = {t, t->localPosition, t->localRotation, t->localScale, GetAlpha(t)};
            }
    // Set even when no data was loaded, so Tick does not retry the load each frame.
    m_initialised = true;
}

void SkeletonAnimation::Awake() {
    Initialize(false);
    if (!initialSkinName.empty() && initialSkinName != "default") SetSkin(initialSkinName);
    if (!initialAnimation.empty()) m_state.SetAnimation(0, initialAnimation, loop);
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    if (!skeletonData || !skeletonData->HasSkin(name)) {
        Log::Warning("Skin '" + name + "' not found");
        return;
    }
    m_skin = name;
    auto it = skeletonData->skins.find(name);
    // HasSkin accepts "default" even if the data has no such entry. In that case only the name
    // changes and the parts keep the sprites they have.
    if (it == skeletonData->skins.end()) return;
    for (auto& [part, path] : it->second) {
        Transform* t = FindPart(part);
        if (!t) continue;
        auto sprite = Resources::LoadSprite(path);
        if (auto* img = t->GetComponent<ui::Image>()) img->sprite = sprite;
        if (auto* sr = t->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
    }
}

void SkeletonAnimation::SetToSetupPose() {
    for (auto& [name, p] : m_parts)
        if (Transform* t = p.transform.Get()) {
            t->localPosition = p.position;
            t->localRotation = p.rotation;
            t->localScale = p.scale;
            SetAlpha(t, p.alpha);
        }
}

void SkeletonAnimation::Apply() {
    // Resetting first returns parts to rest once no track animates them any more, for example
    // after a track is cleared.
    SetToSetupPose();
    // Tracks run in ascending index, and a later one replaces an earlier value for the same
    // property. With setup x 10, offsets 5 on track 0 and 2 on track 1 give 12, not 17.
    for (auto& [index, entry] : m_state.tracks()) {
        if (!entry || !skeletonData) continue;
        const SkeletonAnimationClip* clip = skeletonData->FindAnimation(entry->animationName);
        if (!clip) continue;
        float time = entry->AnimationTime();
        for (const Timeline& tl : clip->timelines) {
            auto it = m_parts.find(tl.bone);
            if (it == m_parts.end()) continue;
            Transform* t = it->second.transform.Get();
            if (!t) continue;
            const Part& setup = it->second;
            float v = tl.Evaluate(time);
            switch (tl.property) {
                case TimelineProperty::X: t->localPosition.x = setup.position.x + v; break;
                case TimelineProperty::Y: t->localPosition.y = setup.position.y + v; break;
                case TimelineProperty::Rotation: t->localRotation = setup.rotation + v; break;
                // Sets both axes from the setup scale, so a ScaleX or ScaleY timeline evaluated
                // later overrides its own axis.
                case TimelineProperty::Scale:
                    t->localScale.x = setup.scale.x * v;
                    t->localScale.y = setup.scale.y * v;
                    break;
                case TimelineProperty::ScaleX: t->localScale.x = setup.scale.x * v; break;
                case TimelineProperty::ScaleY: t->localScale.y = setup.scale.y * v; break;
                case TimelineProperty::Alpha: SetAlpha(t, setup.alpha * v); break;
            }
        }
    }
}

// This timeScale multiplies with those of the state and of the track entry. The pose is applied
// even when dt is 0 and the state does not move.
void SkeletonAnimation::Tick(float dt) {
    if (!m_initialised) Initialize(false);
    m_state.Update(dt * timeScale);
    Apply();
}

void SkeletonAnimation::Update() { Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine::anim
