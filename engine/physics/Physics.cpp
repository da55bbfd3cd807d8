#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The rigidbodies' world has no contacts or joints to solve, so the iteration counts do nothing
// there; Box2D's usual values.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool InSameTree(const GameObject& a, const GameObject& b) {
    if (&a == &b) return true;
    // Most colliders stand at the top level, alone in their tree.
    if (!a.parentObject() && !b.parentObject()) return false;
    for (const GameObject* p = a.parentObject(); p; p = p->parentObject())
        if (p == &b) return true;
    for (const GameObject* p = b.parentObject(); p; p = p->parentObject())
        if (p == &a) return true;
    return false;
}

Vector2 Direction(float degrees) {
    float radians = degrees * kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

ColliderShape BoxAt(Vector2 center, Vector2 size, float angle) {
    return ColliderShape::Box(center, {0.5f * size.x, 0.5f * size.y}, Direction(angle));
}

bool ByCreation(const Collider* a, const Collider* b) { return a->id() < b->id(); }

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

Physics::Physics(const std::string& assetsDir)
    : Physics(LayerMatrix::Load(assetsDir + "/physics/layers.json")) {}

Physics::Physics(LayerMatrix layers)
    : layers_(std::move(layers)),
      simWorld_(std::make_unique<b2World>(box2d_bridge::ToB2(gravity_))) {
    simWorld_->SetAllowSleeping(false);
    simWorld_->SetContinuousPhysics(false);
    pending_.reserve(256);
    scratch_.reserve(64);
    castScratch_.reserve(64);
}

Physics::~Physics() {
    assert(live_.empty() && bodies_.empty() && "colliders outlived the physics world");
    simWorld_.reset();
}

int Physics::NameToLayer(std::string_view name) {
    return Engine::Current().physics().layers().NameToLayer(name);
}

void Physics::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    simWorld_->SetGravity(box2d_bridge::ToB2(gravity));
}

uint64_t Physics::NextColliderId() {
    // A contact's key holds two ids in 32 bits each; four billion colliders in one engine is
    // far beyond any run.
    assert(nextColliderId_ < std::numeric_limits<uint32_t>::max());
    return nextColliderId_++;
}

void Physics::Step(float dt) {
    Clock::time_point start = Clock::now();
    // The rigidbodies move first, so that the contacts below are those of the poses this step
    // reaches, the coins' included.
    if (!bodies_.empty()) {
        for (Rigidbody2D* body : bodies_) body->Sync();
        stepping_ = true;
        simWorld_->Step(dt, kVelocityIterations, kPositionIterations);
        stepping_ = false;
        for (Rigidbody2D* body : bodies_) body->WriteBack();
    }
    Clock::time_point placing = Clock::now();
    PlaceAll();
    Clock::time_point pairing = Clock::now();
    broadPhase_.FindPairs(proxies_, layers_, found_);
    Clock::time_point ordering = Clock::now();
    FindBegins();
    Clock::time_point delivering = Clock::now();
    lastStep_.colliders = static_cast<int>(live_.size());
    lastStep_.touching = static_cast<int>(touching_.size());
    lastStep_.begins = static_cast<int>(pending_.size());
    lastStep_.grid = broadPhase_.stats();
    Deliver();
    Clock::time_point end = Clock::now();
    lastStep_.placeMs = Ms(placing, pairing);
    lastStep_.broadPhaseMs = Ms(pairing, ordering);
    lastStep_.beginsMs = Ms(ordering, delivering) + Ms(delivering, end);
    lastStep_.stepMs = Ms(start, end);
}

void Physics::PlaceAll() {
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->Place(proxies_[i]);
}

void Physics::FindBegins() {
    // The pairs overlapping now, by key; colliders of one object tree act as one compound shape,
    // which never touches itself.
    now_.clear();
    if (now_.capacity() < found_.size()) now_.reserve(found_.size() + found_.size() / 2);
    if (pending_.capacity() < found_.size()) pending_.reserve(found_.size() + found_.size() / 2);
    for (const BroadPhase::Pair& pair : found_) {
        Collider* a = live_[pair.a];
        Collider* b = live_[pair.b];
        if (b->id() < a->id()) std::swap(a, b);
        if (InSameTree(a->gameObject(), b->gameObject())) continue;
        now_.push_back({a->id() << 32 | b->id(), a, b, a->generation_, b->generation_});
    }
    std::sort(now_.begin(), now_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    // A pair begins when it did not overlap at the last step, or when either collider left and
    // came back since (a new generation): a sorted difference.
    pending_.clear();
    auto last = touching_.begin();
    for (const Contact& c : now_) {
        while (last != touching_.end() && last->key < c.key) ++last;
        bool stood = last != touching_.end() && last->key == c.key &&
                     last->generationA == c.generationA && last->generationB == c.generationB;
        if (!stood) pending_.push_back(c);
    }
    touching_.swap(now_);
}

void Physics::Deliver() {
    // Callbacks may deactivate, re-activate or disable any collider. A contact whose collider
    // left the world since it was recorded is dropped; the generation catches one that left and
    // came back within the same delivery. Records for colliders made by the callbacks wait for
    // the next step.
    auto current = [](const Contact& c) {
        return c.a && c.b && c.a->simulated() && c.b->simulated() &&
               c.a->generation_ == c.generationA && c.b->generation_ == c.generationB;
    };
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (!current(pending_[i])) continue;
        bool trigger = pending_[i].a->isTrigger || pending_[i].b->isTrigger;
        Notify(*pending_[i].a, *pending_[i].b, trigger);
        // Both sides hear of a contact that was current when its delivery began.
        if (pending_[i].a && pending_[i].b) Notify(*pending_[i].b, *pending_[i].a, trigger);
    }
    pending_.clear();
}

void Physics::Notify(Collider& self, Collider& other, bool trigger) {
    // Every component of the object hears it, enabled or not, as long as it was not destroyed;
    // components added by a callback wait for the next contact.
    const auto& components = self.gameObject().components();
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i].get();
        if (component->destroyed()) continue;
        if (trigger)
            component->OnTriggerEnter2D(other);
        else
            component->OnCollisionEnter2D(other);
    }
}

void Physics::ColliderMade() {
    if (++collidersMade_ <= live_.capacity()) return;
    const size_t room = 2 * collidersMade_;
    live_.reserve(room);
    proxies_.reserve(room);
    broadPhase_.Reserve(room);
    // And as many touching pairs as colliders: a full field where each touches one other.
    found_.reserve(room);
    touching_.reserve(room);
    now_.reserve(room);
    pending_.reserve(room);
}

void Physics::Forget(const Collider& collider) {
    --collidersMade_;
    for (Contact& c : pending_) {
        if (c.a == &collider) c.a = nullptr;
        if (c.b == &collider) c.b = nullptr;
    }
}

void Physics::AddLive(Collider& collider) {
    collider.proxyIndex_ = static_cast<int>(live_.size());
    live_.push_back(&collider);
    proxies_.emplace_back();
    collider.Place(proxies_.back());
}

void Physics::RemoveLive(Collider& collider) {
    auto index = static_cast<size_t>(collider.proxyIndex_);
    live_[index] = live_.back();
    proxies_[index] = proxies_.back();
    live_[index]->proxyIndex_ = static_cast<int>(index);
    live_.pop_back();
    proxies_.pop_back();
    collider.proxyIndex_ = -1;
}

void Physics::BodyMade() {
    if (++bodiesMade_ > bodies_.capacity()) bodies_.reserve(2 * bodiesMade_);
}

void Physics::AddBody(Rigidbody2D& body) {
    assert(!stepping_ && "rigidbodies cannot start while the world steps");
    body.liveIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics::RemoveBody(Rigidbody2D& body) {
    assert(!stepping_ && "rigidbodies cannot stop while the world steps");
    auto index = static_cast<size_t>(body.liveIndex_);
    bodies_[index] = bodies_.back();
    bodies_[index]->liveIndex_ = static_cast<int>(index);
    bodies_.pop_back();
    body.liveIndex_ = -1;
}

void Physics::Overlap(const ColliderShape& shape, LayerMask mask, std::vector<Collider*>& out) {
    // A query places the colliders it looks at where their transforms stand now, so it sees a
    // move made earlier in the frame; the next step places them all again anyway.
    out.clear();
    Aabb bounds = shape.Bounds();
    for (size_t i = 0; i < live_.size(); ++i) {
        Collider* collider = live_[i];
        if (!InMask(collider->gameObject().layer, mask)) continue;
        Proxy& proxy = proxies_[i];
        collider->Place(proxy);
        if (proxy.bounds.Overlaps(bounds) && engine::Overlap(shape, proxy.shape))
            out.push_back(collider);
    }
    std::sort(out.begin(), out.end(), ByCreation);
}

int Physics::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask,
                        std::vector<Collider*>& out) {
    Overlap(BoxAt(center, size, angle), mask, out);
    return static_cast<int>(out.size());
}

int Physics::OverlapCircle(Vector2 center, float radius, LayerMask mask,
                           std::vector<Collider*>& out) {
    Overlap(ColliderShape::Circle(center, radius), mask, out);
    return static_cast<int>(out.size());
}

Collider* Physics::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    OverlapBox(center, size, angle, mask, scratch_);
    return scratch_.empty() ? nullptr : scratch_.front();
}

Collider* Physics::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    OverlapCircle(center, radius, mask, scratch_);
    return scratch_.empty() ? nullptr : scratch_.front();
}

CastHit Physics::BoxCast(Vector2 center, Vector2 size, float angle, Vector2 direction,
                         float distance, LayerMask mask) {
    Cast(center, size, angle, direction, distance, mask, castScratch_);
    return castScratch_.empty() ? CastHit{} : castScratch_.front();
}

int Physics::BoxCastAll(Vector2 center, Vector2 size, float angle, Vector2 direction,
                        float distance, LayerMask mask, std::vector<CastHit>& out) {
    Cast(center, size, angle, direction, distance, mask, out);
    return static_cast<int>(out.size());
}

void Physics::Cast(Vector2 center, Vector2 size, float angle, Vector2 direction, float distance,
                   LayerMask mask, std::vector<CastHit>& out) {
    out.clear();
    ColliderShape box = BoxAt(center, size, angle);
    Vector2 unit = direction.Normalized();
    if (distance < 0.0f || unit == Vector2{}) distance = 0.0f;
    Vector2 translation = unit * distance;
    Aabb start = box.Bounds();
    Aabb swept = start;
    swept.min = {std::min(start.min.x, start.min.x + translation.x),
                 std::min(start.min.y, start.min.y + translation.y)};
    swept.max = {std::max(start.max.x, start.max.x + translation.x),
                 std::max(start.max.y, start.max.y + translation.y)};
    // The sweep itself is Box2D's time of impact between the two convex shapes; Box2D stops
    // it a hair (about 0.005) short of contact.
    b2PolygonShape castShape;
    box2d_bridge::FitBox(castShape, box.half.x, box.half.y, {0, 0});
    b2Transform castPose = box2d_bridge::PoseOf(box);
    for (size_t i = 0; i < live_.size(); ++i) {
        Collider* collider = live_[i];
        if (!InMask(collider->gameObject().layer, mask)) continue;
        Proxy& proxy = proxies_[i];
        collider->Place(proxy);
        if (!proxy.bounds.Overlaps(swept)) continue;
        if (proxy.bounds.Overlaps(start) && engine::Overlap(box, proxy.shape)) {
            out.push_back({collider, 0.0f});
        } else if (distance > 0.0f) {
            box2d_bridge::Shape other(proxy.shape);
            b2ShapeCastInput input;
            input.proxyA.Set(other.get(), 0);
            input.proxyB.Set(&castShape, 0);
            input.transformA = box2d_bridge::PoseOf(proxy.shape);
            input.transformB = castPose;
            input.translationB = box2d_bridge::ToB2(translation);
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input)) out.push_back({collider, output.lambda * distance});
        }
    }
    std::sort(out.begin(), out.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->id() < b.collider->id();
    });
}

}  // namespace engine
