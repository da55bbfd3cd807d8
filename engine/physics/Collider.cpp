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
    assert(!physics_.stepping_ && "colliders cannot join the world during its step");
    const Transform& t = transform();
    syncedScale_ = t.lossyScale();
    syncedLayer_ = gameObject().layer;
    syncedPosition_ = t.position();
    syncedAngle_ = t.angle();
    shapeDirty_ = false;
    syncedLayout_ = physics_.layout_;
    placement_ = physics_.PlacementOf(syncedLayer_, id_);
    MakeBodies();
    ++generation_;
    physics_.AddLive(*this);
}

void Collider::Leave() {
    assert(!physics_.stepping_ && "colliders cannot leave the world during its step");
    Attach(nullptr);
    physics_.RemoveLive(*this);
    FreeBodies();
}

void Collider::MakeBodies() {
    body_ = MakeBody(physics_.World(placement_.world), false);
    fixture_ = body_->GetFixtureList();
    for (int world = 1; world < Physics::kWorlds; ++world)
        if ((placement_.mirrors >> world) & 1u)
            mirrors_[static_cast<size_t>(world)] = MakeBody(physics_.World(world), true);
    movedSinceStep_ = true;
}

b2Body* Collider::MakeBody(b2World& world, bool mirror) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.gravityScale = 0.0f;
    bodyDef.position.Set(syncedPosition_.x, syncedPosition_.y);
    bodyDef.angle = syncedAngle_ * kDeg2Rad;
    b2Body* body = world.CreateBody(&bodyDef);
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = physics_.FilterFor(syncedLayer_, mirror);
    CreateFixture(*body, def, syncedScale_);
    return body;
}

void Collider::FreeBodies() {
    // Bodies of inactive colliders are freed rather than parked, so that Box2D's pair search
    // and contact update never walk past them.
    ForEachBody([](b2Body& body) { body.GetWorld()->DestroyBody(&body); });
    body_ = nullptr;
    fixture_ = nullptr;
    mirrors_.fill(nullptr);
}

void Collider::Attach(Rigidbody2D* host) {
    if (host == attached_) return;
    if (attached_) attached_->RemoveRider(*this);
    attached_ = host;
    if (host) host->AddRider(*this);
}

void Collider::Sync() {
    const GameObject& object = gameObject();
    const Transform& t = object.transform();
    // Most colliders (bullets) sit at the top level, where the world pose is the local one; this
    // runs for every collider before every step and query. A collider on a rigidbody follows
    // the transform too: the step writes the simulated pose there before the colliders move.
    bool topLevel = t.parent() == nullptr;
    Vector3 scale = topLevel ? t.localScale() : t.lossyScale();
    Vector3 position = topLevel ? t.localPosition() : t.position();
    float angle = topLevel ? t.localAngle() : t.angle();
    // Placing a body, even where it already is, refreshes its fixtures' bounds and makes the
    // next step look for new pairs at once; a refilter or a refit needs both.
    bool place = false;
    bool relayered = object.layer != syncedLayer_;
    if (relayered || syncedLayout_ != physics_.layout_) {
        if (relayered) {
            physics_.CountLayer(syncedLayer_, -1);
            syncedLayer_ = object.layer;
            physics_.CountLayer(syncedLayer_, 1);
        }
        syncedLayout_ = physics_.layout_;
        Physics::Placement placement = physics_.PlacementOf(syncedLayer_, id_);
        if (placement != placement_) {
            physics_.KeepTouching(*this);
            FreeBodies();
            placement_ = placement;
            syncedScale_ = scale;
            syncedPosition_ = position;
            syncedAngle_ = angle;
            shapeDirty_ = false;
            MakeBodies();
            if (attached_) attached_->UpdateMass();
            return;
        }
        if (relayered) {
            ForEachBody([&](b2Body& body) {
                body.GetFixtureList()->SetFilterData(
                    physics_.FilterFor(syncedLayer_, &body != body_));
            });
            place = true;
        }
    }
    if (shapeDirty_ || scale != syncedScale_) {
        syncedScale_ = scale;
        shapeDirty_ = false;
        ForEachBody([&](b2Body& body) { FitShape(*body.GetFixtureList(), scale); });
        if (attached_) attached_->UpdateMass();
        place = true;
    }
    if (place || position.x != syncedPosition_.x || position.y != syncedPosition_.y ||
        angle != syncedAngle_) {
        syncedPosition_ = position;
        syncedAngle_ = angle;
        b2Vec2 at{position.x, position.y};
        float radians = angle * kDeg2Rad;
        ForEachBody([&](b2Body& body) { body.SetTransform(at, radians); });
        movedSinceStep_ = true;
    }
}

void Collider::SyncForStep() {
    Sync();
    // Box2D re-tests a pair only while one of its bodies is awake. A driven body that has not
    // moved since the last step cannot change any of its overlaps, so it sleeps through the step
    // and costs nothing; one that moved is woken.
    bool awake = movedSinceStep_;
    ForEachBody([&](b2Body& body) { body.SetAwake(awake); });
    movedSinceStep_ = false;
}

}  // namespace engine
