#pragma once

#include "engine/math/Vector.h"

#include <utility>
#include <vector>

class PlayerController;

namespace engine {
class Collider;
class Engine;
}

namespace app {

// Something on the field that destroys the ship on contact: an enemy projectile, an enemy body,
// the boss. Velocities are measured from the last two ticks, in units per second of game time.
struct Threat {
    engine::Vector2 position;
    engine::Vector2 velocity;
    float radius = 0.2f;
    bool projectile = false;
    // A place about to turn deadly rather than a shot in flight (a boss's warning line): what
    // counts is how long a move stays in it, since a ship inside it now can still get out.
    bool warning = false;
};

// An enemy or the boss, as a target to line up under.
struct Target {
    engine::Vector2 centre;
    // Which enemy or boss it is, to follow one across ticks; never dereferenced.
    const void* id = nullptr;
    bool boss = false;
    // Carries a pickup or is a mini-boss: worth shooting first.
    bool valuable = false;
    // Held in the ice of the freezing shot: wherever it stands, the player put it there.
    bool frozen = false;
};

// What the bot sees of the field in one tick, in the order the scene holds the objects, so a run
// is a function of its seed and its input.
struct FieldView {
    bool shipPresent = false;
    bool shipAlive = false;
    bool shipSteerable = false;
    engine::Vector2 ship;
    float shipRadius = 0.35f;
    engine::Vector2 shipHitOffset;
    std::vector<Threat> threats;
    std::vector<Target> targets;
    std::vector<engine::Vector2> pickups;
    std::vector<engine::Vector2> coins;
    int shipBullets = 0;
    int enemyBullets = 0;
};

// Reads the field from the running scene each tick, remembering last tick's positions to measure
// motion. Objects are matched by identity for that lookup only; nothing is ever iterated in
// address order.
class FieldReader {
public:
    FieldView Read(engine::Engine& engine);
    // The same into a view kept from tick to tick, whose storage is reused: a warm read allocates
    // nothing.
    void Read(engine::Engine& engine, FieldView& view);
    // Forget the motion memory (a new scene, a new level).
    void Reset() { last_.clear(); }

private:
    // A collider and the place of one of its circles.
    using Key = std::pair<const void*, int>;
    struct Seen {
        Key key;
        engine::Vector2 at;
    };
    engine::Vector2 Velocity(Key key, engine::Vector2 now, float dt);

    // Last tick's positions sorted by key, for lookups only; this tick's as they are met.
    std::vector<Seen> last_;
    std::vector<Seen> seen_;
    std::vector<PlayerController*> ships_;
    std::vector<engine::Collider*> colliders_;
    std::vector<engine::Vector2> circles_;  // centre and radius of a collider's circles, in pairs
};

}  // namespace app
