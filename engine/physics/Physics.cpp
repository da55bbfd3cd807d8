#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

using box2d_bridge::ColliderOf;

// The rigidbodies' world has no contacts or joints to solve, so the iteration counts do nothing
// there; Box2D's usual values.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool InSameTree(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = &a; p; p = p->parentObject())
        if (p == &b) return true;
    for (const GameObject* p = &b; p; p = p->parentObject())
        if (p == &a) return true;
    return false;
}

b2Transform PoseOf(Vector2 center, float angleDegrees) {
    return b2Transform(box2d_bridge::ToB2(center), b2Rot(angleDegrees * kDeg2Rad));
}

b2PolygonShape BoxShape(Vector2 size) {
    b2PolygonShape shape;
    box2d_bridge::FitBox(shape, 0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y), {0, 0});
    return shape;
}

bool ByCreation(const Collider* a, const Collider* b) { return a->id() < b->id(); }

// Added to a mirror fixture's layer in its filter data; layer indices stay below it.
constexpr int16_t kMirrorTag = 64;

int LayerOfGroup(int16_t group) { return group >= kMirrorTag ? group - kMirrorTag : group; }

}  // namespace

// Box2D's callbacks. They only look and record: nothing in the world may change while it steps.
struct Physics::Hooks final : b2ContactListener, b2ContactFilter {
    explicit Hooks(Physics& physics) : physics(physics) {}

    void BeginContact(b2Contact* contact) override {
        physics.RecordBegin(*ColliderOf(contact->GetFixtureA()),
                            *ColliderOf(contact->GetFixtureB()));
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return physics.ShouldTouch(*a, *b); }

    Physics& physics;
};

Physics::Physics(const std::string& assetsDir)
    : Physics(LayerMatrix::Load(assetsDir + "/physics/layers.json")) {}

Physics::Physics(LayerMatrix layers)
    : layers_(std::move(layers)),
      simWorld_(std::make_unique<b2World>(box2d_bridge::ToB2(gravity_))),
      hooks_(std::make_unique<Hooks>(*this)) {
    for (int world = 1; world < kSpreadWorlds; ++world) spreadMirrors_ |= 1u << world;
    ApplyLayout(-1, LayerMask::Nothing());
    for (auto& world : worlds_) {
        world = std::make_unique<b2World>(b2Vec2{0.0f, 0.0f});
        world->SetContactListener(hooks_.get());
        world->SetContactFilter(hooks_.get());
        // Nothing ever applies a force to a collider's body.
        world->SetAutoClearForces(false);
        // Sleep is ours to decide: a driven body sleeps through a step exactly when it did not
        // move (Collider::SyncForStep), so Box2D updates only the contacts that can have changed.
        world->SetAllowSleeping(false);
        // Sensors and fixtureless bodies need no continuous collision.
        world->SetContinuousPhysics(false);
    }
    simWorld_->SetAllowSleeping(false);
    simWorld_->SetContinuousPhysics(false);
    pending_.reserve(256);
    scratch_.reserve(64);
    castScratch_.reserve(64);
}

int Physics::Touchers(int layer) const {
    int count = 0;
    LayerMask others = layers_.TouchMask(layer) & ~LayerMask::Layer(layer);
    for (int other = 0; other < layers_.count(); ++other)
        if (others.Contains(other)) count += counts_[static_cast<size_t>(other)];
    return count;
}

void Physics::ChooseLayout() {
    // Box2D tests every pair whose bounds meet, so a crowd of colliders that never touch each
    // other still costs a pair test for each neighbour. Only a layer that never touches itself
    // can be shared out over worlds, and only a crowd much larger than what touches it is worth
    // the mirrors. The margins keep a layout from flapping around its thresholds.
    auto count = [&](int layer) { return counts_[static_cast<size_t>(layer)]; };
    int spread = -1;
    if (spreadLayer_ >= 0 && count(spreadLayer_) >= kCrowd / 2 &&
        count(spreadLayer_) >= Touchers(spreadLayer_)) {
        spread = spreadLayer_;
    } else {
        for (int layer = 0; layer < layers_.count(); ++layer) {
            if (layers_.Touches(layer, layer) || count(layer) < kCrowd ||
                count(layer) < 2 * Touchers(layer))
                continue;
            if (spread < 0 || count(layer) > count(spread)) spread = layer;
        }
    }
    // A layer that meets at most one other layer, and outnumbers it, is kept apart with mirrors
    // of that one; it must not meet the spread layer, whose crowd would need mirrors there.
    LayerMask secluded;
    for (int layer = 0; layer < layers_.count(); ++layer) {
        LayerMask touches = layers_.TouchMask(layer);
        if (layer == spread || touches.Contains(spread) ||
            std::popcount((touches & ~LayerMask::Layer(layer)).bits) > 1)
            continue;
        bool keep = secluded_.Contains(layer) && count(layer) >= kFew / 2 &&
                    count(layer) >= Touchers(layer);
        bool start = count(layer) >= kFew && count(layer) >= 2 * Touchers(layer);
        if (keep || start) secluded = secluded | LayerMask::Layer(layer);
    }
    if (spread != spreadLayer_ || secluded != secluded_) ApplyLayout(spread, secluded);
}

void Physics::ApplyLayout(int spread, LayerMask secluded) {
    spreadLayer_ = spread;
    secluded_ = secluded;
    LayerMask spreadMask = LayerMask::Layer(spread);
    for (int layer = 0; layer < layers_.count(); ++layer) {
        LayerMask touches = layers_.TouchMask(layer);
        uint32_t& mirrors = mirrorsOf_[static_cast<size_t>(layer)];
        mirrors = 0;
        if ((touches & spreadMask) != LayerMask::Nothing()) mirrors |= spreadMirrors_;
        if ((touches & secluded) != LayerMask::Nothing()) mirrors |= 1u << kSecludedWorld;
    }
    // Each collider moves to its new place at its next sync.
    ++layout_;
}

void Physics::CountLayer(int layer, int delta) {
    if (layer >= 0 && layer < layers_.count()) counts_[static_cast<size_t>(layer)] += delta;
}

Physics::~Physics() {
    assert(live_.empty() && bodies_.empty() && "colliders outlived the physics world");
    for (auto& world : worlds_) world.reset();
    simWorld_.reset();
}

int Physics::NameToLayer(std::string_view name) {
    return Engine::Current().physics().layers().NameToLayer(name);
}

void Physics::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    simWorld_->SetGravity(box2d_bridge::ToB2(gravity));
}

void Physics::Step(float dt) {
    ChooseLayout();
    // The rigidbodies move first, so that the contacts below are those of the poses this step
    // reaches, the coins' included.
    if (!bodies_.empty()) {
        for (Rigidbody2D* body : bodies_) body->Sync();
        stepping_ = true;
        simWorld_->Step(dt, kVelocityIterations, kPositionIterations);
        stepping_ = false;
        for (Rigidbody2D* body : bodies_) body->WriteBack();
    }
    // A step of zero finds the new pairs and updates the contacts without solving anything: the
    // colliders' bodies are placed, never integrated, so Box2D keeps no islands for them.
    for (Collider* collider : live_) collider->SyncForStep();
    stepping_ = true;
    for (auto& world : worlds_) world->Step(0.0f, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    Deliver();
}

void Physics::Sync(LayerMask mask) {
    bool all = mask == LayerMask::Everything();
    for (Collider* collider : live_)
        if (all || mask.Contains(collider->gameObject().layer)) collider->Sync();
}

Physics::Placement Physics::PlacementOf(int layer, uint64_t id) const {
    // Sharing out by creation keeps the worlds even and a collider's world fixed.
    if (spreadLayer_ >= 0 && layer == spreadLayer_)
        return {static_cast<int>(id % static_cast<uint64_t>(kSpreadWorlds)), 0};
    if (secluded_.Contains(layer)) return {kSecludedWorld, 0};
    if (layer < 0 || layer >= layers_.count()) return {0, 0};
    return {0, mirrorsOf_[static_cast<size_t>(layer)]};
}

b2Filter Physics::FilterFor(int layer, bool mirror) const {
    // Our filter replaces Box2D's, so its fields are ours: the group carries the layer index
    // (Box2D's 16 category bits could not hold 32 layers) and whether the fixture is a mirror.
    // An index that names no layer touches nothing.
    b2Filter filter;
    bool known = layer >= 0 && layer < layers_.count();
    filter.groupIndex = static_cast<int16_t>(known ? layer + (mirror ? kMirrorTag : 0) : -1);
    return filter;
}

bool Physics::IsMirror(const b2Fixture& fixture) {
    return fixture.GetFilterData().groupIndex >= kMirrorTag;
}

bool Physics::ShouldTouch(b2Fixture& a, b2Fixture& b) const {
    // Box2D asks for every pair whose bounds meet, most of them on layers that never touch, so
    // the layer test reads only the fixtures. Two mirrors may meet anywhere but the first world,
    // where their own bodies meet and their contact belongs. Colliders of one object tree
    // act as one compound shape, which never touches itself.
    int16_t ga = a.GetFilterData().groupIndex;
    int16_t gb = b.GetFilterData().groupIndex;
    if (ga >= kMirrorTag && gb >= kMirrorTag) return false;
    if (!layers_.Touches(LayerOfGroup(ga), LayerOfGroup(gb))) return false;
    return !InSameTree(ColliderOf(&a)->gameObject(), ColliderOf(&b)->gameObject());
}

void Physics::RecordBegin(Collider& a, Collider& b) {
    if (b.id() < a.id()) return RecordBegin(b, a);
    pending_.push_back({&a, &b, a.generation_, b.generation_});
}

void Physics::KeepTouching(const Collider& collider) {
    collider.ForEachBody([&](b2Body& body) {
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            if (!edge->contact->IsTouching()) continue;
            Collider* a = ColliderOf(edge->contact->GetFixtureA());
            Collider* b = ColliderOf(edge->contact->GetFixtureB());
            if (b->id() < a->id()) std::swap(a, b);
            continuing_.push_back({a, b, a->generation_, b->generation_});
        }
    });
}

void Physics::Deliver() {
    auto byPair = [](const PendingContact& x, const PendingContact& y) {
        return x.a->id() != y.a->id() ? x.a->id() < y.a->id() : x.b->id() < y.b->id();
    };
    std::sort(pending_.begin(), pending_.end(), byPair);
    if (!continuing_.empty()) {
        // Pairs that touched before their collider moved to other worlds and touch still: the
        // contact goes on, it does not begin. Records made by the callbacks below wait for the
        // next step.
        std::sort(continuing_.begin(), continuing_.end(), byPair);
        auto same = [](const PendingContact& x, const PendingContact& y) {
            return x.a == y.a && x.b == y.b && x.generationA == y.generationA &&
                   x.generationB == y.generationB;
        };
        for (PendingContact& p : pending_) {
            auto it = std::lower_bound(continuing_.begin(), continuing_.end(), p, byPair);
            for (; it != continuing_.end() && it->a == p.a && it->b == p.b; ++it)
                if (same(*it, p)) p.a = nullptr;
        }
        continuing_.clear();
    }
    // Callbacks may deactivate, re-activate or disable any collider. A contact whose collider
    // left the world since it was recorded is dropped; the generation catches one that left and
    // came back elsewhere within the same delivery.
    auto current = [](const PendingContact& p) {
        return p.a && p.b && p.a->fixture_ && p.b->fixture_ && p.a->generation_ == p.generationA &&
               p.b->generation_ == p.generationB;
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

void Physics::Forget(const Collider& collider) {
    for (PendingContact& p : pending_) {
        if (p.a == &collider) p.a = nullptr;
        if (p.b == &collider) p.b = nullptr;
    }
    // Another collider may be made at the same address.
    std::erase_if(continuing_, [&](const PendingContact& p) {
        return p.a == &collider || p.b == &collider;
    });
}

void Physics::AddLive(Collider& collider) {
    CountLayer(collider.syncedLayer_, 1);
    collider.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&collider);
}

void Physics::RemoveLive(Collider& collider) {
    CountLayer(collider.syncedLayer_, -1);
    auto index = static_cast<size_t>(collider.liveIndex_);
    live_[index] = live_.back();
    live_[index]->liveIndex_ = static_cast<int>(index);
    live_.pop_back();
    collider.liveIndex_ = -1;
}

void Physics::AddBody(Rigidbody2D& body) {
    body.liveIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics::RemoveBody(Rigidbody2D& body) {
    auto index = static_cast<size_t>(body.liveIndex_);
    bodies_[index] = bodies_.back();
    bodies_[index]->liveIndex_ = static_cast<int>(index);
    bodies_.pop_back();
    body.liveIndex_ = -1;
}

void Physics::QueryWorlds(LayerMask mask, b2QueryCallback& query, const b2AABB& bounds) {
    // After a sync every collider stands where its layer puts it.
    worlds_[0]->QueryAABB(&query, bounds);
    if (mask.Contains(spreadLayer_))
        for (int world = 1; world < kSpreadWorlds; ++world) World(world).QueryAABB(&query, bounds);
    if ((mask & secluded_) != LayerMask::Nothing())
        World(kSecludedWorld).QueryAABB(&query, bounds);
}

void Physics::Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                      std::vector<Collider*>& out) {
    out.clear();
    Sync(mask);
    struct Query final : b2QueryCallback {
        Query(const b2Shape& s, const b2Transform& x, LayerMask m, std::vector<Collider*>& o)
            : shape(s), xf(x), mask(m), out(o) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (IsMirror(*fixture)) return true;
            Collider* collider = ColliderOf(fixture);
            if (mask.Contains(collider->gameObject().layer) &&
                b2TestOverlap(&shape, 0, fixture->GetShape(), 0, xf,
                              fixture->GetBody()->GetTransform()))
                out.push_back(collider);
            return true;
        }
        const b2Shape& shape;
        const b2Transform& xf;
        LayerMask mask;
        std::vector<Collider*>& out;
    } query(shape, xf, mask, out);
    b2AABB bounds;
    shape.ComputeAABB(&bounds, xf, 0);
    QueryWorlds(mask, query, bounds);
    std::sort(out.begin(), out.end(), ByCreation);
}

int Physics::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask,
                        std::vector<Collider*>& out) {
    Overlap(BoxShape(size), PoseOf(center, angle), mask, out);
    return static_cast<int>(out.size());
}

int Physics::OverlapCircle(Vector2 center, float radius, LayerMask mask,
                           std::vector<Collider*>& out) {
    b2CircleShape shape;
    box2d_bridge::FitCircle(shape, std::fabs(radius), {0, 0});
    Overlap(shape, PoseOf(center, 0.0f), mask, out);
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
    Sync(mask);
    b2PolygonShape box = BoxShape(size);
    b2Transform xf = PoseOf(center, angle);
    Vector2 unit = direction.Normalized();
    if (distance < 0.0f || unit == Vector2{}) distance = 0.0f;
    b2Vec2 translation = box2d_bridge::ToB2(unit * distance);

    struct Query final : b2QueryCallback {
        Query(const b2PolygonShape& s, const b2Transform& x, b2Vec2 t, float d, LayerMask m,
              std::vector<CastHit>& o)
            : box(s), xf(x), translation(t), distance(d), mask(m), out(o) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (IsMirror(*fixture)) return true;
            Collider* collider = ColliderOf(fixture);
            if (!mask.Contains(collider->gameObject().layer)) return true;
            const b2Transform& other = fixture->GetBody()->GetTransform();
            if (b2TestOverlap(&box, 0, fixture->GetShape(), 0, xf, other)) {
                out.push_back({collider, 0.0f});
            } else if (distance > 0.0f) {
                b2ShapeCastInput input;
                input.proxyA.Set(fixture->GetShape(), 0);
                input.proxyB.Set(&box, 0);
                input.transformA = other;
                input.transformB = xf;
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input))
                    out.push_back({collider, output.lambda * distance});
            }
            return true;
        }
        const b2PolygonShape& box;
        const b2Transform& xf;
        b2Vec2 translation;
        float distance;
        LayerMask mask;
        std::vector<CastHit>& out;
    } query(box, xf, translation, distance, mask, out);

    b2AABB start;
    box.ComputeAABB(&start, xf, 0);
    b2AABB end = start;
    end.lowerBound += translation;
    end.upperBound += translation;
    b2AABB swept;
    swept.Combine(start, end);
    QueryWorlds(mask, query, swept);
    std::sort(out.begin(), out.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->id() < b.collider->id();
    });
}

}  // namespace engine
