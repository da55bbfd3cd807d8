#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {

// The rigidbody that carries the colliders of this object: the first one that simulates.
Rigidbody2D* HostOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* body = dynamic_cast<Rigidbody2D*>(component.get());
        if (body && !body->destroyed() && body->simulating()) return body;
    }
    return nullptr;
}

}  // namespace

Collider::Collider() : physics_(Engine::Current().physics()), id_(physics_.NextColliderId()) {
    physics_.ColliderMade();
}

Collider::~Collider() {
    if (simulated()) Leave();
    physics_.Forget(*this);
}

void Collider::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider::OnEnable() { Refresh(); }

void Collider::OnDisable() { Refresh(); }

void Collider::Refresh() {
    if (!isActiveAndEnabled() || destroyed()) {
        if (simulated()) Leave();
        return;
    }
    if (!simulated()) Join();
    // Riding on a rigidbody or not, the proxy stays: a rigidbody starting or stopping changes
    // nothing about where the collider is, so its contacts go on.
    Attach(HostOf(gameObject()));
}

void Collider::Join() {
    // The shape is fitted before the proxy exists, so a rigidbody it rides on can weigh it.
    syncedScale_ = transform().lossyScale();
    local_ = LocalShape(syncedScale_);
    shapeDirty_ = false;
    ++generation_;
    physics_.AddLive(*this);
}

void Collider::Leave() {
    Attach(nullptr);
    physics_.RemoveLive(*this);
}

void Collider::Attach(Rigidbody2D* host) {
    if (host == attached_) return;
    if (attached_) attached_->RemoveRider(*this);
    attached_ = host;
    if (host) host->AddRider(*this);
}

void Collider::Place(Proxy& proxy) {
    const GameObject& object = gameObject();
    const Transform& t = object.transform();
    // Most colliders (bullets) sit at the top level, where the world pose is the local one; this
    // runs for every collider before every step and query. A collider on a rigidbody follows
    // the transform too: the step writes the simulated pose there before the colliders move.
    bool topLevel = t.parent() == nullptr;
    Vector3 scale = topLevel ? t.localScale() : t.lossyScale();
    Vector3 position = topLevel ? t.localPosition() : t.position();
    float angle = topLevel ? t.localAngle() : t.angle();
    if (shapeDirty_ || scale != syncedScale_) {
        syncedScale_ = scale;
        shapeDirty_ = false;
        local_ = LocalShape(scale);
        if (attached_) attached_->UpdateMass();
    }
    if (angle != syncedAngle_) {
        syncedAngle_ = angle;
        float radians = angle * kDeg2Rad;
        rotation_ = {std::cos(radians), std::sin(radians)};
    }
    proxy.layer = object.layer;
    proxy.shape = local_.Placed(rotation_, position.xy());
    proxy.bounds = proxy.shape.Bounds();
}

}  // namespace engine
