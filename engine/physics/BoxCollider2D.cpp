/*
 * Turns a box's size and offset, scaled per axis, into a Box2D polygon, for a new fixture or in
 * place.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Box2DBridge.h"

#include <cmath>

namespace engine {

namespace {

void Fit(b2PolygonShape& shape, Vector2 size, Vector2 offset, Vector3 scale) {
    // Box2D takes half extents: size 2 at scale -3 gives 3, while the offset keeps its sign.
    box2d_bridge::FitBox(shape, 0.5f * std::fabs(size.x * scale.x),
                         0.5f * std::fabs(size.y * scale.y),
                         {offset.x * scale.x, offset.y * scale.y});
}

}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vector3 scale) const {
    b2PolygonShape shape;
    Fit(shape, size_, offset(), scale);
    // A local shape is enough, as Box2D clones it.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider2D::FitShape(b2Fixture& fixture, Vector3 scale) const {
    Fit(*static_cast<b2PolygonShape*>(fixture.GetShape()), size_, offset(), scale);
}

}  // namespace engine
