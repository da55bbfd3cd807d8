/*
 * Builds circles and boxes, places them in the world, bounds them and decides whether two of them
 * overlap. Overlap picks a test by the two kinds, and touching counts as overlapping in all three.
 * Lengths are compared squared or projected onto axes, so no square root is taken, but the box
 * tests hold only if a box's axis has unit length, which callers of Box and Placed must provide.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// The box's y axis, a quarter turn anticlockwise from its x axis.
Vector2 Normal(Vector2 axis) { return {-axis.y, axis.x}; }

bool CircleCircle(const ColliderShape& a, const ColliderShape& b) {
    float reach = a.radius() + b.radius();
    return (b.center - a.center).SqrMagnitude() <= reach * reach;
}

bool CircleBox(const ColliderShape& circle, const ColliderShape& box) {
    // The circle's centre in the box's frame, against the nearest point of the box.
    Vector2 d = circle.center - box.center;
    float x = Dot(d, box.axis);
    float y = Dot(d, Normal(box.axis));
    // Zero while the centre lies within the box's span on this axis, so a centre inside the box is
    // at distance zero; with half.x 1, x = 1.5 gives 0.5.
    float outX = std::max(std::fabs(x) - box.half.x, 0.0f);
    float outY = std::max(std::fabs(y) - box.half.y, 0.0f);
    return outX * outX + outY * outY <= circle.radius() * circle.radius();
}

// Half the box's extent along a unit direction.
float Reach(const ColliderShape& box, Vector2 direction) {
    return box.half.x * std::fabs(Dot(box.axis, direction)) +
           box.half.y * std::fabs(Dot(Normal(box.axis), direction));
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Two convex shapes are apart exactly when some edge normal separates them; a box has two.
    Vector2 d = b.center - a.center;
    // Opposite sides share a normal up to sign, which fabs drops, so two axes a box are enough.
    const Vector2 axes[] = {a.axis, Normal(a.axis), b.axis, Normal(b.axis)};
    for (Vector2 axis : axes)
        if (std::fabs(Dot(d, axis)) > Reach(a, axis) + Reach(b, axis)) return false;
    return true;
}

}  // namespace

ColliderShape ColliderShape::Circle(Vector2 center, float radius) {
    ColliderShape shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.half = {std::max(std::fabs(radius), kMinShapeExtent), 0.0f};
    return shape;
}

ColliderShape ColliderShape::Box(Vector2 center, Vector2 half, Vector2 axis) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.half = {std::max(std::fabs(half.x), kMinShapeExtent),
                  std::max(std::fabs(half.y), kMinShapeExtent)};
    shape.axis = axis;
    return shape;
}

ColliderShape ColliderShape::Placed(Vector2 rotation, Vector2 offset) const {
    auto turn = [&](Vector2 v) {
        return Vector2{v.x * rotation.x - v.y * rotation.y, v.x * rotation.y + v.y * rotation.x};
    };
    ColliderShape placed = *this;
    placed.center = turn(center) + offset;
    // Turning the axis adds the two angles; a circle looks the same turned, so its axis is left
    // alone.
    if (kind == Kind::Box) placed.axis = turn(axis);
    return placed;
}

Aabb ColliderShape::Bounds() const {
    // A box with half (2, 1) and axis (0, 1) stands upright and reaches (1, 2).
    Vector2 reach = kind == Kind::Circle
                        ? Vector2{half.x, half.x}
                        : Vector2{half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y),
                                  half.x * std::fabs(axis.y) + half.y * std::fabs(axis.x)};
    return {center - reach, center + reach};
}

bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Circle) return b.kind == Kind::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    // CircleBox takes the circle first; swapping the arguments doesn't change the answer.
    return b.kind == Kind::Circle ? CircleBox(b, a) : BoxBox(a, b);
}

}  // namespace engine
