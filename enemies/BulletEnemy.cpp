/*
 * Flies an enemy bullet and keeps an estimate of its velocity. StartAt arms it, Aim turns it
 * toward a target, and Update moves it according to motion_ and switches the object off once it
 * has left the field. The velocity comes from the bullet's own speed at first and from measured
 * positions afterwards.
 */
#include "enemies/BulletEnemy.h"

#include "enemies/EnemyFire.h"

#include "core/Extensions.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/Pet.h"
#include "player/PlayerController.h"

engine::Vector2 BulletEnemy::ShipPosition() {
    const engine::Vector3 p = PlayerController::instance()->transform().position();
    return {p.x, p.y};
}

engine::Vector2 BulletEnemy::PetPosition(int pet) {
    const PlayerController* ship = PlayerController::instance();
    const Pet* body = ship->pets.at(static_cast<size_t>(pet));
    // A ship built without its pets (a bare field) has nothing else to aim at.
    if (!body) return ShipPosition();
    const engine::Vector3 p = body->transform().position();
    return {p.x, p.y};
}

// Ids 1 and 2 mean the pets at index 0 and 1; any other id means the ship.
engine::Vector2 BulletEnemy::ShipOrPet(int id) {
    if (id == 1) return PetPosition(0);
    if (id == 2) return PetPosition(1);
    return ShipPosition();
}

void BulletEnemy::StartAt(engine::Vector3 gun, int id) {
    Bullet::Init(gun, id);
    // Without this reset, a bullet started again would read the jump from its last position to the
    // gun as velocity.
    measured_ = false;
    ++shotsFired;
}

void BulletEnemy::Aim(engine::Vector2 target, float turn) {
    Extensions::FixRotation(transform(), target, turn);
    arrow = engine::Vector3::Down();
    velocity_ = OwnVelocity();
}

engine::Vector2 BulletEnemy::OwnVelocity() const {
    if (!_isEnable) return {};
    const float speed = _speed * SpeedFactor() * EnemyFire::speed;
    switch (motion_) {
        case Motion::Aimed: {
            const engine::Vector3 d = transform().TransformDirection(arrow) * speed;
            return {d.x, d.y};
        }
        case Motion::Falls:
            return {0.0f, -speed};
        case Motion::Still:
            break;
    }
    return {};
}

void BulletEnemy::Update() {
    const float dt = engine().time().deltaTime();
    engine::Vector3 p = transform().position();
    if (dt > 0.0f) {
        // p is still the position before this frame's step, so the difference also covers shifts
        // made outside Update. Going from y 2.0 to 1.9 with dt 0.02 gives -5 per second.
        velocity_ = measured_ ? engine::Vector2{(p.x - last_.x) / dt, (p.y - last_.y) / dt} : OwnVelocity();
        measured_ = true;
        last_ = p;
    }
    if (_isEnable && dt > 0.0f) {
        // This is the same speed product as in OwnVelocity; change both together, or the first
        // velocity no longer matches the movement.
        const float step = dt * _speed * SpeedFactor() * EnemyFire::speed;
        switch (motion_) {
            case Motion::Aimed:
                transform().Translate(arrow * step, engine::Space::Self);
                break;
            case Motion::Falls:
                transform().SetPosition({p.x, p.y - step, p.z});
                break;
            case Motion::Still:
                break;
        }
        AfterMove();
    }
    const bool gone = leave_ == Leave::BelowBottom ? transform().position().y < kBottom
                                                   : Extensions::CheckOut(transform());
    if (gone) {
        gameObject().SetActive(false);
        _isEnable = false;
    }
}
