#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class Physics;
class Rigidbody2D;
struct Proxy;

// A shape that reports contacts and answers queries while it is enabled and its object is
// active in the hierarchy; otherwise it takes part in nothing. It sits on its object's layer
// (GameObject::layer, read afresh each step and query; an index that names no layer is seen by
// nothing), follows the object's world position and rotation, and scales with its lossy scale.
// Offsets are in the object's local frame.
//
// While it takes part it has a proxy in the physics' broad phase; the proxy is made in OnEnable
// and dropped in OnDisable or the destructor.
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
    bool simulated() const { return proxyIndex_ >= 0; }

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

    // The shape in the object's frame (unturned, unmoved) at the given lossy scale.
    virtual ColliderShape LocalShape(Vector3 scale) const = 0;

    // Joins or leaves so that it takes part exactly while it is active and enabled, and rides
    // on the object's simulating rigidbody if there is one.
    void Refresh();
    void Join();
    void Leave();
    void Attach(Rigidbody2D* host);
    // Writes the shape where the transform puts it now, and the layer, into its proxy.
    void Place(Proxy& proxy);

    Physics& physics_;
    uint64_t id_;
    Vector2 offset_{};
    Rigidbody2D* attached_ = nullptr;
    uint32_t generation_ = 0;  // counts joins, so a contact recorded before a leave goes stale
    int proxyIndex_ = -1;
    ColliderShape local_;  // at syncedScale_
    Vector3 syncedScale_{1, 1, 1};
    float syncedAngle_ = 0.0f;
    Vector2 rotation_{1.0f, 0.0f};  // cos and sin of syncedAngle_
    bool shapeDirty_ = false;
};

}  // namespace engine
