/*
 * Keeps an object's transform and its Box2D body in step. Settings live in fields and are copied
 * to the body once it exists, so they can be set before the first enable. OnEnable makes or
 * revives the body and registers it with Physics, whose Step then calls Sync, advances the world
 * and calls WriteBack. Colliders riding on the body supply the shapes from which UpdateMass
 * derives its centre and inertia.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Engine.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

#include <cassert>

namespace engine {

Rigidbody2D::Rigidbody2D() : physics_(Engine::Current().physics()) { physics_.BodyMade(); }

Rigidbody2D::~Rigidbody2D() {
    physics_.BodyGone();
    // The colliders keep bodies of their own; they only must not reach back to this one.
    for (Collider* rider : riders_) rider->attached_ = nullptr;
    // Leaves the stepped list first, so no later step calls Sync or WriteBack on a freed object.
    if (simulating()) physics_.RemoveBody(*this);
    if (body_) physics_.simWorld_->DestroyBody(body_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    assert(mass > 0.0f && "a rigidbody needs a positive mass");
    mass_ = mass;
    // UpdateMass writes to the body unconditionally, hence the check; before the first enable the
    // stored mass waits for OnEnable.
    if (body_) UpdateMass();
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

Vector2 Rigidbody2D::velocity() const {
    if (!simulating()) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (simulating()) body_->SetLinearVelocity(box2d_bridge::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return simulating() ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (simulating()) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!simulating()) return;
    // A force lasts for one step and must be applied again to persist. With mass 2, a force of 10
    // over a 0.02 s step adds 0.1 to the velocity; an impulse of 10 adds 5.
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(box2d_bridge::ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(box2d_bridge::ToB2(force), true);
}

// Torque is in degree units, so it is converted like an angle: with inertia 2 about the centre of
// mass, an impulse of 90 adds 45 degrees per second.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!simulating()) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque * kDeg2Rad, true);
    else
        body_->ApplyAngularImpulse(torque * kDeg2Rad, true);
}

void Rigidbody2D::OnEnable() {
    const Transform& t = transform();
    syncedPosition_ = t.position();
    syncedAngle_ = t.angle();
    b2Vec2 position{syncedPosition_.x, syncedPosition_.y};
    if (!body_) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        def.angle = syncedAngle_ * kDeg2Rad;
        def.gravityScale = gravityScale_;
        def.linearDamping = drag_;
        def.angularDamping = angularDrag_;
        body_ = physics_.simWorld_->CreateBody(&def);
    } else {
        body_->SetEnabled(true);
        body_->SetTransform(position, syncedAngle_ * kDeg2Rad);
        // A disabled body keeps its old velocities, so a reused one must be stopped here.
        body_->SetLinearVelocity({0.0f, 0.0f});
        body_->SetAngularVelocity(0.0f);
    }
    // Registering makes simulating() true before the colliders refresh; OnDisable likewise makes
    // it false first.
    physics_.AddBody(*this);
    RefreshColliders();
    // Needed even after the refresh: an object without colliders adds no rider, and its mass would
    // otherwise never reach the body.
    UpdateMass();
}

void Rigidbody2D::OnDisable() {
    physics_.RemoveBody(*this);
    RefreshColliders();
    body_->SetEnabled(false);
}

void Rigidbody2D::RefreshColliders() {
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* collider = dynamic_cast<Collider*>(components[i].get())) collider->Refresh();
}

// Add a collider only once, and only when the body exists: a second entry would count its shape
// twice.
void Rigidbody2D::AddRider(Collider& collider) {
    riders_.push_back(&collider);
    UpdateMass();
}

void Rigidbody2D::RemoveRider(Collider& collider) {
    std::erase(riders_, &collider);
    UpdateMass();
}

// Example: riders of area 1 at x = 0 and area 3 at x = 4 put the centre at x = 3; for a mass of 2
// their summed inertia is halved.
void Rigidbody2D::UpdateMass() {
    // The riders' shapes at density 1, in the object's frame (where this body stands), give the centre and the shape of the inertia; both are scaled to the mass
    // asked for.
    // b2Vec2's constructor leaves it uninitialised, also inside a braced b2MassData.
    b2MassData shapes{};
    shapes.center.SetZero();
    for (const Collider* rider : riders_) {
        b2MassData part;
        box2d_bridge::Shape(rider->local_, /*keepCenter=*/true).get()->ComputeMass(&part, 1.0f);
        shapes.mass += part.mass;
        shapes.center += part.mass * part.center;
        // ComputeMass measures inertia about the shared frame's origin, as SetMassData expects, so
        // the parts simply add.
        shapes.I += part.I;
    }
    b2MassData data{};
    data.center.SetZero();
    data.mass = mass_;
    // Without riders the centre stays at the origin and the inertia at 0, avoiding a division by
    // zero.
    if (shapes.mass > 0.0f) {
        data.center = (1.0f / shapes.mass) * shapes.center;
        data.I = shapes.I * mass_ / shapes.mass;
    }
    body_->SetMassData(&data);
}

void Rigidbody2D::Sync() {
    const Transform& t = transform();
    Vector3 position = t.position();
    float angle = t.angle();
    // Exact comparison works because the saved values were themselves read from the transform. A
    // change in z alone is no move, as the body has no depth.
    if (position.x == syncedPosition_.x && position.y == syncedPosition_.y && angle == syncedAngle_)
        return;
    syncedPosition_ = position;
    syncedAngle_ = angle;
    body_->SetTransform({position.x, position.y}, angle * kDeg2Rad);
}

void Rigidbody2D::WriteBack() {
    Transform& t = transform();
    b2Vec2 p = body_->GetPosition();
    // The body knows only x and y, so the object's own z is carried over.
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetAngle(body_->GetAngle() * kRad2Deg);
    // Keep what the transform reads back, so rounding through a parent never looks like a move.
    syncedPosition_ = t.position();
    syncedAngle_ = t.angle();
}

}  // namespace engine
