/*
 * Turns a radius and offset into a Box2D circle, for a new fixture or in place.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/Box2DBridge.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void Fit(b2CircleShape& shape, float radius, Vector2 offset, Vector3 scale) {
    // A circle cannot stretch per axis, so radius 0.5 at scale (2, -3) becomes 1.5; the offset
    // still scales per axis.
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    box2d_bridge::FitCircle(shape, std::fabs(radius) * s, {offset.x * scale.x, offset.y * scale.y});
}

}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vector3 scale) const {
    b2CircleShape shape;
    Fit(shape, radius_, offset(), scale);
    // CreateFixture clones the shape, so a local one is enough.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider2D::FitShape(b2Fixture& fixture, Vector3 scale) const {
    Fit(*static_cast<b2CircleShape*>(fixture.GetShape()), radius_, offset(), scale);
}

}  // namespace engine
