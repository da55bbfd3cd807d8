/*
 * Converts between local and world space for a tree of nodes that rotate about z only. World
 * values are not stored: each read walks up through the parents, so moving a parent carries its
 * descendants along without an update. SetParent keeps parent and child links in step and then
 * tells the owning object.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/scene/GameObject.h"

namespace engine {

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scales, rotates, then shifts: x = 1 with scale 2, angle 180 and position 5 gives 3.
    Vector3 p = localPosition_ + RotateZ(Vector3::Scale(local, localScale_), localAngle_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps in reverse, starting from the outermost parent. A zero scale has no
    // inverse, so that axis yields 0.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 p = RotateZ(inParent - localPosition_, -localAngle_);
    auto div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return RotateZ(localDirection, angle());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::angle() const { return parent_ ? parent_->angle() + localAngle_ : localAngle_; }

void Transform::SetAngle(float worldDegrees) {
    localAngle_ = parent_ ? worldDegrees - parent_->angle() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::up() const { return RotateZ(Vector3::Up(), angle()); }
Vector3 Transform::right() const { return RotateZ(Vector3::Right(), angle()); }

void Transform::Translate(Vector3 delta, Space space) {
    Vector3 world = space == Space::Self ? TransformDirection(delta) : delta;
    SetPosition(position() + world);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle of parents would make the upward walks endless.
    assert(newParent != this && (newParent == nullptr || !newParent->IsChildOf(*this)));
    // Read before the links change, because world values depend on the old parent.
    Vector3 worldPos = position();
    float worldAngle = angle();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetAngle(worldAngle);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 gives local 3; under a parent scale of zero the
        // world value is kept as it is.
        auto div = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so hooks set off by the change see the final links and placement.
    owner_.OnParentChanged();
}

Transform* Transform::Find(const char* name) const {
    // Searches a child's whole subtree before its next sibling; this node's own name is not
    // tested.
    for (Transform* child : children_) {
        if (std::strcmp(child->gameObject().name().c_str(), name) == 0) return child;
        if (Transform* found = child->Find(name)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk begins at this node, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
