#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2Fixture;
class b2QueryCallback;
class b2Shape;
class b2World;
struct b2AABB;
struct b2Filter;
struct b2Transform;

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

// 2D physics on Box2D. Every active, enabled collider has a sensor fixture on a zero-gravity
// dynamic body of its own, driven by its object's transform. Rigidbody2D bodies are simulated
// apart, in a world without fixtures, and drive their objects' transforms back, so a collider
// riding on one is placed like any other. No collider ever pushes another; the worlds only
// report overlaps.
//
// The colliders' bodies are spread over a few Box2D worlds, so that colliders that never touch
// are kept out of each other's way instead of being tested pair by pair. At each step, from the
// numbers of colliders on each layer:
// - a crowd on a layer that never touches itself, far larger than what touches it (the
//   "spread" layer: Enemy in a bullet storm), is shared out over the first kSpreadWorlds worlds;
// - a layer that touches at most one other layer and outnumbers it, not touching the spread
//   layer (Item, which touches only Player), has a world of its own, the secluded world;
// - every other collider has its body in the first world, and a mirror body in each other
//   world holding a layer it touches.
// Each pair that can touch stands together in exactly one world, mirror pairs are refused and
// queries skip mirrors, so no contact is ever needed across worlds. A collider that changes
// worlds keeps its ongoing contacts.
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
    // The layer whose colliders are shared out over the worlds, or -1; chosen at each step.
    int spreadLayer() const { return spreadLayer_; }
    // The layers of the secluded world; chosen at each step.
    LayerMask secludedLayers() const { return secluded_; }
    // The fewest colliders of a layer to share out, or to seclude.
    static constexpr int kCrowd = 256;
    static constexpr int kFew = 16;

private:
    // Three worlds took the tick bench's crowd about as far as four, with fewer mirrors.
    static constexpr int kSpreadWorlds = 3;
    static constexpr int kSecludedWorld = kSpreadWorlds;
    static constexpr int kWorlds = kSpreadWorlds + 1;

    friend class Collider;
    friend class Rigidbody2D;
    struct Hooks;

    struct PendingContact {
        Collider* a;  // the one created first
        Collider* b;
        uint32_t generationA;
        uint32_t generationB;
    };

    // Brings Box2D in line with the transforms, layers and shapes of the colliders in mask
    // before a query.
    void Sync(LayerMask mask);
    void Deliver();
    static void Notify(Collider& self, Collider& other, bool trigger);
    // Asks every world that can hold a collider of a layer in mask.
    void QueryWorlds(LayerMask mask, b2QueryCallback& query, const b2AABB& bounds);
    void Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                 std::vector<Collider*>& out);
    void Cast(Vector2 center, Vector2 size, float angle, Vector2 direction, float distance,
              LayerMask mask, std::vector<CastHit>& out);

    uint64_t NextColliderId() { return nextColliderId_++; }
    void AddLive(Collider& collider);
    void RemoveLive(Collider& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // A collider is being freed: no pending contact may reach it.
    void Forget(const Collider& collider);
    // Where a collider's bodies go: its own in one world, and mirrors in the worlds of the
    // mirrors bit set (never the first).
    struct Placement {
        int world = 0;
        uint32_t mirrors = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement PlacementOf(int layer, uint64_t id) const;
    // Picks the spread and secluded layers from the numbers of colliders.
    void ChooseLayout();
    void ApplyLayout(int spread, LayerMask secluded);
    // Colliders now in the worlds whose layers touch this one, itself aside.
    int Touchers(int layer) const;
    void CountLayer(int layer, int delta);
    b2World& World(int index) { return *worlds_[static_cast<size_t>(index)]; }
    // The layer in Box2D's filter data, so the pair test reads only the fixtures.
    b2Filter FilterFor(int layer, bool mirror) const;
    bool ShouldTouch(b2Fixture& a, b2Fixture& b) const;
    void RecordBegin(Collider& a, Collider& b);
    // The collider's bodies are about to be made anew in other worlds (its layer or the layout
    // changed): the pairs it touches now go on touching rather than beginning again, if they
    // still overlap at the next step.
    void KeepTouching(const Collider& collider);
    static bool IsMirror(const b2Fixture& fixture);

    LayerMatrix layers_;
    Vector2 gravity_{0.0f, -9.81f};
    int spreadLayer_ = -1;
    LayerMask secluded_;
    uint32_t spreadMirrors_ = 0;  // the spread worlds but the first, as Placement::mirrors
    std::array<uint32_t, LayerMatrix::kMaxLayers> mirrorsOf_{};  // by layer
    std::array<int, LayerMatrix::kMaxLayers> counts_{};  // colliders in the worlds, by layer
    uint32_t layout_ = 0;  // counts the layouts applied
    // The colliders' worlds, only ever stepped by zero, never solved.
    std::array<std::unique_ptr<b2World>, kWorlds> worlds_;
    std::unique_ptr<b2World> simWorld_;  // the rigidbodies: no fixtures, so no contacts
    std::unique_ptr<Hooks> hooks_;
    std::vector<Collider*> live_;       // colliders with a fixture, in no particular order
    std::vector<Rigidbody2D*> bodies_;  // simulated rigidbodies, in no particular order
    std::vector<PendingContact> pending_;
    std::vector<PendingContact> continuing_;  // pairs not to begin at the next delivery
    std::vector<Collider*> scratch_;
    std::vector<CastHit> castScratch_;
    uint64_t nextColliderId_ = 1;
    bool stepping_ = false;  // no collider may join or leave while a world steps
};

}  // namespace engine
