/*
 * Converts between local and world space by walking the parent chain, and edits the hierarchy that
 * GameObject and Scene own. World values are computed on each call rather than stored, so a change
 * to a parent shows at once in its children. SetParent builds on these conversions to keep an
 * object in place while its parent changes.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Turns x towards y for positive angles: (1, 0) by 90 degrees gives (0, 1). z is left alone.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::PI / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero scale cannot be inverted; 0 keeps infinities and NaN out of the results.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    // Each level scales, then rotates, then translates. With scale 2, rotation 90 and position (5,
    // 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    for (const Transform* t = this; t; t = t->parent())
        p = t->localPosition + Rotate(Vector3::Scale(p, t->localScale), t->localRotation);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in the opposite order: the recursion handles the outermost parent
    // first, and each level then subtracts, rotates back and divides.
    Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {SafeDiv(p.x, localScale.x), SafeDiv(p.y, localScale.y), SafeDiv(p.z, localScale.z)};
}

// localPosition is already in the parent's space, so the conversion starts at the parent and
// leaves out this object's own scale and rotation.
Vector3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
    localPosition = parent() ? parent()->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies per axis and ignores rotation, so under a rotated parent with unequal scales it
    // only approximates the real world scale.
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->localScale);
    return s;
}

float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* t = parent(); t; t = t->parent()) r += t->localRotation;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    // IsChildOf counts the object itself, so making a transform its own parent is refused here
    // too.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world values must be read before Reparent, because they depend on the old parent chain.
    Vector3 worldPos = position();
    Vector3 worldScale = lossyScale();
    float worldRot = rotation();
    GameObject* go = gameObject();
    go->Reparent(newParent ? newParent->gameObject() : nullptr, newParent ? newParent->gameObject()->scene() : go->scene());
    if (worldPositionStays) {
        // parent() is the new one by now, so SetPosition converts into its space.
        SetPosition(worldPos);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5.
        localScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
        localRotation = worldRot - (newParent ? newParent->rotation() : 0);
    }
    OnParentChanged();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& child : gameObject()->children()) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return child->transform();
        // A failed search below one match goes on to the next sibling of the same name, so "a/b"
        // is found even if only the second "a" has a "b".
        if (auto* t = child->transform()->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = go->parentObject() ? go->parentObject()->children() : go->scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = go->parentObject() ? go->parentObject()->m_children : go->scene()->m_roots;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index means the final place, counted after removal. In [a, b, c], moving a to 2 leaves
    // [b, c] and inserts at its end, giving [b, c, a].
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(owned));
}

// The large index is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace engine
