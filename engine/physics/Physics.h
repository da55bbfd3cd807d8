#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2World;

namespace engine {

class Collider;
class Rigidbody2D;

// One hit of a box cast: the collider and how far along the cast it was met (0 when it overlaps
// the box at its start).
struct CastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

// 2D physics. Colliders only detect: each active, enabled one has a proxy in the engine's own
// broad phase (a uniform grid rebuilt at each step, see BroadPhase), placed at its object's
// transform, and no collider ever pushes another. Box2D simulates the Rigidbody2D bodies (the
// coins: gravity, forces, torques) in a world without fixtures and drives their objects'
// transforms, so a collider riding on one is placed like any other.
//
// At each step every pair of colliders that overlaps now, on layers that touch and not of one
// object tree, is found; those that did not overlap at the last step begin. Begin contacts are
// delivered after the step, ordered by the pair's creation ids: the pair whose earlier-made
// collider was made first goes first, ties by the other collider; the earlier-made side hears
// first.
class Physics {
public:
    // Reads the layer file physics/layers.json under assetsDir; throws if it is missing or bad.
    explicit Physics(const std::string& assetsDir);
    explicit Physics(LayerMatrix layers);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Advances the simulated bodies by dt and writes them back into their transforms, moves every
    // collider to its transform, and delivers the contacts that began there, ordered by the
    // colliders' creation. The engine calls it once per frame while game time runs.
    void Step(float dt);

    const LayerMatrix& layers() const { return layers_; }
    // The layer with this name in the running engine's layer file; -1 if unknown.
    static int NameToLayer(std::string_view name);

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity);

    // Queries see every transform as it is at the call, moved or not since the last step, and
    // look only at active, enabled colliders whose object's layer is in the mask. Results go into
    // out (cleared first) ordered by collider creation; the count is returned. Angles in degrees.
    int OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask,
                   std::vector<Collider*>& out);
    int OverlapCircle(Vector2 center, float radius, LayerMask mask, std::vector<Collider*>& out);
    // The first collider (in creation order) of the same queries, or nullptr.
    Collider* OverlapBox(Vector2 center, Vector2 size, float angle,
                         LayerMask mask = LayerMask::Everything());
    Collider* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::Everything());

    // Sweeps the box from center along direction for distance. A distance of 0 (or a zero
    // direction) asks what overlaps the box now. BoxCast returns the nearest hit (ties by
    // creation order); BoxCastAll every hit, nearest first.
    CastHit BoxCast(Vector2 center, Vector2 size, float angle, Vector2 direction,
                    float distance = 0.0f, LayerMask mask = LayerMask::Everything());
    int BoxCastAll(Vector2 center, Vector2 size, float angle, Vector2 direction, float distance,
                   LayerMask mask, std::vector<CastHit>& out);

    // How many colliders take part now (tests, the state dump).
    int activeColliderCount() const { return static_cast<int>(live_.size()); }

    // What the last step did and how long its parts took (benchmarks, the state dump).
    struct StepStats {
        int colliders = 0;
        int touching = 0;  // overlapping pairs
        int begins = 0;
        double placeMs = 0.0;       // moving the proxies to their transforms
        double broadPhaseMs = 0.0;  // finding the overlapping pairs
        double beginsMs = 0.0;      // ordering them and telling the new ones
        double stepMs = 0.0;        // the whole step, rigidbodies and delivery included
        BroadPhase::Stats grid;
    };
    const StepStats& lastStep() const { return lastStep_; }

private:
    friend class Collider;
    friend class Rigidbody2D;

    // A begin contact found in the step, delivered after it.
    struct Contact {
        uint64_t key;  // the two creation ids, the earlier-made one high: the delivery order
        Collider* a;   // the one made first
        Collider* b;
        uint32_t generationA;
        uint32_t generationB;
    };

    // Moves every collider's proxy to its transform.
    void PlaceAll();
    // The contacts of this step that did not stand at the last one, by key.
    void FindBegins();
    void Deliver();
    static void Notify(Collider& self, Collider& other, bool trigger);
    bool InMask(int layer, LayerMask mask) const {
        return layer >= 0 && layer < layers_.count() && mask.Contains(layer);
    }
    void Overlap(const ColliderShape& shape, LayerMask mask, std::vector<Collider*>& out);
    void Cast(Vector2 center, Vector2 size, float angle, Vector2 direction, float distance,
              LayerMask mask, std::vector<CastHit>& out);

    uint64_t NextColliderId();
    // Every collider made has room in the live lists, the broad phase's tables and the contact
    // lists (a pair for each) from then on: enabling one (a pooled shot) never grows them.
    void ColliderMade();
    void AddLive(Collider& collider);
    void RemoveLive(Collider& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // Every rigidbody made has room in bodies_ from then on: enabling one (a pooled coin) never
    // grows the list.
    void BodyMade();
    void BodyGone() { --bodiesMade_; }
    // A collider is being freed: no pending contact may reach it.
    void Forget(const Collider& collider);

    LayerMatrix layers_;
    Vector2 gravity_{0.0f, -9.81f};
    std::unique_ptr<b2World> simWorld_;  // the rigidbodies: no fixtures, so no contacts
    BroadPhase broadPhase_;
    std::vector<Collider*> live_;  // colliders taking part, in no particular order
    std::vector<Proxy> proxies_;   // live_[i]'s proxy at i
    std::vector<Rigidbody2D*> bodies_;  // simulated rigidbodies, in no particular order
    size_t bodiesMade_ = 0;
    size_t collidersMade_ = 0;
    std::vector<BroadPhase::Pair> found_;
    std::vector<Contact> touching_;  // the pairs overlapping at the last step, by key
    std::vector<Contact> now_;       // and at this one
    std::vector<Contact> pending_;   // those that began, being delivered
    std::vector<Collider*> scratch_;
    std::vector<CastHit> castScratch_;
    uint64_t nextColliderId_ = 1;
    StepStats lastStep_;
    bool stepping_ = false;  // no rigidbody may start or stop while Box2D steps
};

}  // namespace engine
