#include "app/autoplay/FieldView.h"

#include "bosses/Boss.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "level/Coin.h"
#include "level/Item.h"
#include "player/Bullet.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// A long box (a laser, a ray) is seen as a row of circles along its length, so its sides count
// for what they are; past this many the row gets coarser.
constexpr int kMaxCirclesPerBox = 16;
// A jump larger than this in one tick is a pooled object started anew, not motion.
constexpr float kTeleport = 1.5f;

template <class T>
T* InParents(engine::GameObject& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

float LargerScale(const engine::Transform& t) {
    const engine::Vector3 s = t.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

struct Circle {
    engine::Vector2 centre;
    float radius;
};

// The collider as circles in world units.
void Circles(const engine::Collider& collider, std::vector<Circle>& out) {
    const engine::Transform& t = collider.transform();
    const engine::Vector2 offset = collider.offset();
    const engine::Vector2 centre = Flat(t.TransformPoint({offset.x, offset.y, 0.0f}));
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        out.push_back({centre, circle->radius() * LargerScale(t)});
        return;
    }
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        const engine::Vector3 s = t.lossyScale();
        const float w = std::abs(box->size().x * s.x);
        const float h = std::abs(box->size().y * s.y);
        const bool alongX = w >= h;
        const float length = alongX ? w : h;
        const float thick = std::max(alongX ? h : w, 0.05f);
        const engine::Vector3 axis3 = alongX ? t.right() : t.up();
        const engine::Vector2 axis = Flat(axis3).Normalized();
        int count = static_cast<int>(std::ceil(length / thick));
        count = std::clamp(count, 1, kMaxCirclesPerBox);
        const float step = length / static_cast<float>(count);
        // Each circle covers its stretch of the box, corners included.
        const float radius = std::sqrt(step * step + thick * thick) * 0.5f;
        for (int i = 0; i < count; ++i) {
            const float along = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
            out.push_back({centre + axis * along, radius});
        }
        return;
    }
    out.push_back({centre, 0.3f * LargerScale(t)});
}

}  // namespace

engine::Vector2 FieldReader::Velocity(Key key, engine::Vector2 now, float dt) {
    seen_[key] = now;
    auto it = last_.find(key);
    if (it == last_.end() || dt <= 0.0f) return {};
    const engine::Vector2 moved = now - it->second;
    if (moved.Magnitude() > kTeleport) return {};
    return moved / dt;
}

FieldView FieldReader::Read(engine::Engine& engine) {
    FieldView view;
    const float dt = engine.time().deltaTime();
    const int enemy = engine::Physics::NameToLayer("Enemy");
    const int item = engine::Physics::NameToLayer("Item");
    const int shipShot = engine::Physics::NameToLayer("PlayerBullet");

    std::vector<PlayerController*> ships;
    engine.scene().FindObjectsOfType(ships, /*includeInactive=*/true);
    if (!ships.empty()) {
        const PlayerController& ship = *ships.front();
        view.shipPresent = true;
        view.shipAlive = ship.gameObject().activeInHierarchy();
        view.shipSteerable = ship._init && view.shipAlive;
        view.ship = Flat(ship.transform().position());
        if (const auto* hit = ship.gameObject().GetComponent<engine::CircleCollider2D>()) {
            view.shipRadius = hit->radius() * LargerScale(ship.transform());
            view.shipHitOffset = hit->offset();
        }
    }

    std::vector<engine::Collider*> colliders;
    engine.scene().FindObjectsOfType(colliders, /*includeInactive=*/false);
    std::vector<Circle> circles;
    for (engine::Collider* collider : colliders) {
        if (!collider->simulated()) continue;
        engine::GameObject& object = collider->gameObject();
        if (object.layer == shipShot) {
            if (object.GetComponent<Bullet>()) ++view.shipBullets;
            continue;
        }
        if (object.layer == item) {
            const engine::Vector2 at = Flat(object.transform().position());
            if (object.GetComponent<Item>())
                view.pickups.push_back(at);
            else if (object.GetComponent<Coin>())
                view.coins.push_back(at);
            continue;
        }
        if (object.layer != enemy) continue;
        Enemy* body = InParents<Enemy>(object);
        Boss* boss = body ? nullptr : InParents<Boss>(object);
        if (body || boss) {
            engine::Transform* centre = body ? body->trnCenter : boss->trnCenter;
            Target target;
            target.centre = Flat(centre ? centre->position() : object.transform().position());
            target.boss = boss != nullptr;
            target.id = body ? static_cast<const void*>(body) : static_cast<const void*>(boss);
            target.valuable = body && (body->_idItem >= 0 || body->isMiniBoss);
            target.frozen = body && body->_isPause;
            // One target per enemy, even when its body has several colliders.
            const bool known = std::any_of(view.targets.begin(), view.targets.end(),
                                           [&](const Target& t) {
                                               return t.centre == target.centre;
                                           });
            if (!known) view.targets.push_back(target);
        } else {
            ++view.enemyBullets;
        }
        circles.clear();
        Circles(*collider, circles);
        for (size_t i = 0; i < circles.size(); ++i) {
            Threat threat;
            threat.position = circles[i].centre;
            threat.radius = circles[i].radius;
            threat.projectile = !(body || boss);
            // While game time stands still nothing moves, and the memory waits for it to run.
            if (dt > 0.0f) threat.velocity = Velocity({collider, static_cast<int>(i)}, threat.position, dt);
            view.threats.push_back(threat);
        }
    }
    if (dt > 0.0f) {
        last_.swap(seen_);
        seen_.clear();
    }
    return view;
}

}  // namespace app
