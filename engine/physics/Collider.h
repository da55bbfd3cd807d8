#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Physics;
class Rigidbody2D;

// A shape that reports contacts and answers queries while it is enabled and its object is
// active in the hierarchy; otherwise it takes part in nothing. It sits on its object's layer
// (GameObject::layer, read afresh each step and query; an index that names no layer is seen by
// nothing), follows the object's world position and rotation, and scales with its lossy scale.
// Offsets are in the object's local frame.
//
// The Box2D body and fixture exist only while the collider takes part; they are made in
// OnEnable and freed in OnDisable or the destructor.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger turns every contact it has into a trigger contact, on both sides.
    bool isTrigger = false;

    // Increases with each collider made in this engine; contacts and query results are ordered
    // by it.
    uint64_t id() const { return id_; }
    // The Rigidbody2D on the same object that carries this collider, or nullptr.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // Whether it takes part in contacts and queries now.
    bool simulated() const { return fixture_ != nullptr; }

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

protected:
    Collider();

    // Runs when the collider becomes active and enabled: it joins the world.
    void OnEnable() final;
    // Runs when it stops being active and enabled: it leaves the world, losing its contacts.
    void OnDisable() final;

    // The shape's data changed; it is refitted at the next step or query.
    void MarkShapeChanged() { shapeDirty_ = true; }

private:
    friend class Physics;
    friend class Rigidbody2D;

    // Builds this collider's shape for the given lossy scale and adds it to body.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vector3 scale) const = 0;
    // Rewrites the fixture's shape in place (same kind, same vertex count) for the given scale,
    // so the contacts it has survive.
    virtual void FitShape(b2Fixture& fixture, Vector3 scale) const = 0;

    // Makes or frees the fixture so that it exists exactly while the collider is active and
    // enabled, and rides on the object's simulating rigidbody if there is one.
    void Refresh();
    void Join();
    void Leave();
    void Attach(Rigidbody2D* host);
    // Makes the body and fixture where the placement says, and the mirrors, at the synced pose,
    // layer and scale; or frees them all.
    void MakeBodies();
    void FreeBodies();
    b2Body* MakeBody(b2World& world, bool mirror);
    template <typename F>
    void ForEachBody(F&& f) const {
        f(*body_);
        for (b2Body* mirror : mirrors_)
            if (mirror) f(*mirror);
    }
    // Copies the transform, layer and shape into Box2D when they changed.
    void Sync();
    // Sync, then lets the body sleep through the step if nothing about it changed.
    void SyncForStep();

    Physics& physics_;
    uint64_t id_;
    Vector2 offset_{};
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    std::array<b2Body*, Physics::kWorlds> mirrors_{};  // by world; never in the first
    Physics::Placement placement_;
    uint32_t syncedLayout_ = 0;
    Rigidbody2D* attached_ = nullptr;
    uint32_t generation_ = 0;  // counts joins, so a contact recorded before a leave goes stale
    int liveIndex_ = -1;
    int syncedLayer_ = 0;
    Vector3 syncedPosition_{};
    float syncedAngle_ = 0.0f;
    Vector3 syncedScale_{1, 1, 1};
    bool shapeDirty_ = false;
    bool movedSinceStep_ = false;
};

}  // namespace engine
