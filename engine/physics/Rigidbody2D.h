#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

class b2Body;

namespace engine {

class Collider;
class Physics;

enum class ForceMode2D {
    Force,    // spread over the next step: changes velocity by force / mass x dt
    Impulse,  // at once: changes velocity by impulse / mass
};

// A body Box2D simulates (the coins): gravity, forces and torques move it, and its object's
// transform is written from it at each step, before the contacts are found. Colliders on the
// same object ride on it: they give it its inertia and follow the transform it writes. Like
// every collider they only detect, so it passes through everything and only reports overlaps.
//
// It simulates while it is enabled and its object active in the hierarchy. Each time it starts
// it is placed at the transform with no velocity; moving the transform yourself teleports it,
// keeping its velocity. Velocity and forces are ignored while it does not simulate. Angles and
// angular velocities are in degrees; a torque impulse J changes the angular velocity by
// J / inertia degrees per second.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // 1 unless set; the rotational inertia follows the colliders' shapes at this mass (0 without
    // a collider, so such a body never turns).
    float mass() const { return mass_; }
    void SetMass(float mass);
    float inertia() const;
    // Damping of the linear and angular velocity, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    bool simulating() const { return liveIndex_ >= 0; }
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    // Runs when the body starts simulating; the colliders of the object move onto it.
    void OnEnable() final;
    // Runs when it stops; the colliders of the object go back to bodies of their own.
    void OnDisable() final;

private:
    friend class Physics;
    friend class Collider;

    void RefreshColliders();
    void AddRider(Collider& collider);
    void RemoveRider(Collider& collider);
    void UpdateMass();
    // Teleports the body if game code moved the transform since the last write-back.
    void Sync();
    void WriteBack();

    Physics& physics_;
    b2Body* body_ = nullptr;  // made at the first OnEnable, disabled while not simulating
    std::vector<Collider*> riders_;  // the colliders whose shapes give it its inertia
    int liveIndex_ = -1;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    Vector3 syncedPosition_{};
    float syncedAngle_ = 0.0f;
};

}  // namespace engine
