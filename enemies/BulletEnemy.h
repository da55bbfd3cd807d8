#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "player/Bullet.h"

// What the enemies' projectile classes share: they are aimed once when started (or fall straight
// down the field), fly on their own each frame, never react to a contact (the ship dies on the
// layer "Enemy"), and leave by one of two rules: below y = -10, or as soon as they are beyond the
// field's edges. Each class says how it aims, how fast it flies and which rule it leaves by.
class BulletEnemy : public Bullet {
public:
    // Below this height a falling shot can never come back into view.
    static constexpr float kBottom = -10.0f;

    // Enemy projectiles started since launch, for run reports and tests (readers take differences).
    static inline int64_t shotsFired = 0;

    // Direction of travel in the bullet's own axes; its local down once started.
    engine::Vector3 arrow{0.0f, -1.0f, 0.0f};

    // Where the projectile went in its last frame, in field units per second of game time (its
    // own motion and any tween moving it); before its first frame, what its own motion will be.
    engine::Vector2 velocity() const { return velocity_; }

    // The ship's position now; nothing when the field has no ship.
    static engine::Vector2 ShipPosition();
    // A pet's position now (0: the first pet, 1: the second), shown or not; the ship's when the
    // ship carries no pets.
    static engine::Vector2 PetPosition(int pet);
    // The ship for any id but 1 and 2, which aim at the first and the second pet.
    static engine::Vector2 ShipOrPet(int id);

protected:
    enum class Motion { Aimed, Falls, Still };
    enum class Leave { BelowBottom, OffScreen };

    BulletEnemy(Motion motion, float speedFactor, Leave leave)
        : motion_(motion), speedFactor_(speedFactor), leave_(leave) {}

    // Every frame: the move of the class's motion while enabled, then the leave test.
    void Update() override;
    // Between the move and the leave test, only in frames where game time ran and the bullet
    // moved (the turning classes).
    virtual void AfterMove() {}
    // The speed factor of this shot (class 17 draws one per shot).
    virtual float SpeedFactor() const { return speedFactor_; }

    // The base start, then a fresh measure of motion.
    void StartAt(engine::Vector3 gun, int id);
    // FixRotation: the local down axis from the bullet towards the target, turned `turn` degrees
    // clockwise; arrow back to local down.
    void Aim(engine::Vector2 target, float turn);

private:
    engine::Vector2 OwnVelocity() const;

    Motion motion_;
    float speedFactor_;
    Leave leave_;
    engine::Vector3 last_;
    engine::Vector2 velocity_;
    bool measured_ = false;
};
