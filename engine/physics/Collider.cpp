#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <cassert>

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

Collider::Collider() : physics_(Engine::Current().physics()), id_(physics_.NextColliderId()) {}

Collider::~Collider() {
    if (fixture_) Leave();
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
        if (fixture_) Leave();
        return;
    }
    if (!fixture_) Join();
    // Riding on a rigidbody or not, the body stays: a rigidbody starting or stopping changes
    // nothing about where the collider is, so its contacts go on.
    Attach(HostOf(gameObject()));
}

void Collider::Join() {
    assert(!physics_.world_->IsLocked() && "colliders cannot join the world during its step");
    const Transform& t = transform();
    syncedScale_ = t.lossyScale();
    syncedLayer_ = gameObject().layer;
    syncedPosition_ = t.position();
    syncedAngle_ = t.angle();
    shapeDirty_ = false;

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.gravityScale = 0.0f;
    bodyDef.position.Set(syncedPosition_.x, syncedPosition_.y);
    bodyDef.angle = syncedAngle_ * kDeg2Rad;
    body_ = physics_.world_->CreateBody(&bodyDef);
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = physics_.FilterFor(syncedLayer_);
    fixture_ = CreateFixture(*body_, def, syncedScale_);
    movedSinceStep_ = true;
    ++generation_;
    physics_.AddLive(*this);
}

void Collider::Leave() {
    assert(!physics_.world_->IsLocked() && "colliders cannot leave the world during its step");
    Attach(nullptr);
    physics_.RemoveLive(*this);
    // Bodies of inactive colliders are freed rather than parked, so that Box2D's pair search
    // and contact update never walk past them.
    physics_.world_->DestroyBody(body_);
    body_ = nullptr;
    fixture_ = nullptr;
}

void Collider::Attach(Rigidbody2D* host) {
    if (host == attached_) return;
    if (attached_) attached_->RemoveRider(*this);
    attached_ = host;
    if (host) host->AddRider(*this);
}

void Collider::Sync() {
    const GameObject& object = gameObject();
    // Placing a body, even where it already is, refreshes its fixtures' bounds and makes the
    // next step look for new pairs at once; a refilter or a refit needs both.
    bool place = false;
    if (object.layer != syncedLayer_) {
        syncedLayer_ = object.layer;
        fixture_->SetFilterData(physics_.FilterFor(syncedLayer_));
        place = true;
    }
    const Transform& t = object.transform();
    // Most colliders (bullets) sit at the top level, where the world pose is the local one; this
    // runs for every collider before every step and query.
    bool topLevel = t.parent() == nullptr;
    Vector3 scale = topLevel ? t.localScale() : t.lossyScale();
    if (shapeDirty_ || scale != syncedScale_) {
        syncedScale_ = scale;
        shapeDirty_ = false;
        FitShape(*fixture_, scale);
        if (attached_) attached_->UpdateMass();
        place = true;
    }
    // A collider on a rigidbody follows the transform too: the step writes the simulated pose
    // there before the colliders are placed.
    Vector3 position = topLevel ? t.localPosition() : t.position();
    float angle = topLevel ? t.localAngle() : t.angle();
    if (place || position.x != syncedPosition_.x || position.y != syncedPosition_.y ||
        angle != syncedAngle_) {
        syncedPosition_ = position;
        syncedAngle_ = angle;
        body_->SetTransform({position.x, position.y}, angle * kDeg2Rad);
        movedSinceStep_ = true;
    }
}

void Collider::SyncForStep() {
    Sync();
    // Box2D re-tests a pair only while one of its bodies is awake. A driven body that has not
    // moved since the last step cannot change any of its overlaps, so it sleeps through the step
    // and costs nothing; one that moved is woken.
    body_->SetAwake(movedSinceStep_);
    movedSinceStep_ = false;
}

}  // namespace engine
