#pragma once
// Position, rotation (about z, degrees) and scale relative to the parent.
// The hierarchy itself (which object owns which child) lives in GameObject;
// Transform offers the familiar calls over it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition;
    float localRotation = 0;  // degrees about z
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;

    // Local point -> world point, through every parent.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct children first, by name; "a/b" walks down.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    // Called after any change of parent, so layout-aware transforms can react.
    virtual void OnParentChanged() {}
    virtual bool IsRectTransform() const { return false; }
};

}  // namespace engine
