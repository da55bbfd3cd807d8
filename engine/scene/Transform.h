#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. Rotation is one angle in
// degrees about the axis out of the screen, positive anticlockwise, 0 pointing up.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float localAngle() const { return localAngle_; }
    void SetLocalAngle(float degrees) { localAngle_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float angle() const;
    void SetAngle(float worldDegrees);
    Vector3 lossyScale() const;

    // The object's own axes in the play field.
    Vector3 up() const;
    Vector3 right() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 localDirection) const;
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(float degrees) { localAngle_ += degrees; }

    Transform* parent() const { return parent_; }
    // Keeps the world position, angle and scale when worldPositionStays is true.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // Depth-first search by object name below this transform; nullptr when absent.
    Transform* Find(const char* name) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Scene;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localAngle_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
