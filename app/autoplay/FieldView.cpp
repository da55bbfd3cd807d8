/*
 * Turns the scene into the flat picture the pilot decides on: the ship, the enemies as targets,
 * everything deadly as circles with velocities, and the positions of pickups and coins. Read sorts
 * the simulated colliders by layer, and Circles breaks each one on the enemy layer into circles. A
 * circle's velocity comes from where the same circle was at the previous read, so one reader has
 * to be kept between ticks and read once per tick; a second read in the same tick would find
 * nothing moved. Positions gathered in seen_ become last_ at the end of each read while time runs.
 */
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

// Starts at the object itself and climbs to the root, so a collider on a child part still finds
// the enemy it belongs to. The nearest match wins.
template <class T>
T* InParents(engine::GameObject& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// Absolute values, because a mirrored object has a negative scale: (-2, 1) gives 2.
float LargerScale(const engine::Transform& t) {
    const engine::Vector3 s = t.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

// The collider as circles in world units: centre, then radius in x.
void Circles(const engine::Collider& collider, std::vector<engine::Vector2>& out) {
    auto add = [&](engine::Vector2 centre, float radius) {
        out.push_back(centre);
        out.push_back({radius, 0.0f});
    };
    const engine::Transform& t = collider.transform();
    const engine::Vector2 offset = collider.offset();
    const engine::Vector2 centre = Flat(t.TransformPoint({offset.x, offset.y, 0.0f}));
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        add(centre, circle->radius() * LargerScale(t));
        return;
    }
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        const engine::Vector3 s = t.lossyScale();
        const float w = std::abs(box->size().x * s.x);
        const float h = std::abs(box->size().y * s.y);
        const bool alongX = w >= h;
        const float length = alongX ? w : h;
        // The lower limit keeps the division below from dividing by zero for a box without
        // thickness.
        const float thick = std::max(alongX ? h : w, 0.05f);
        const engine::Vector3 axis3 = alongX ? t.right() : t.up();
        const engine::Vector2 axis = Flat(axis3).Normalized();
        int count = static_cast<int>(std::ceil(length / thick));
        // At least one circle, even for a box of no size. A 10 by 0.1 box would need 100 and gets
        // 16, each covering 0.625 of the length, so the radius grows to about 0.32.
        count = std::clamp(count, 1, kMaxCirclesPerBox);
        const float step = length / static_cast<float>(count);
        // Each circle covers its stretch of the box, corners included.
        const float radius = std::sqrt(step * step + thick * thick) * 0.5f;
        for (int i = 0; i < count; ++i) {
            // A 4 by 0.5 box gets 8 circles of radius about 0.35, with centres from -1.75 to 1.75
            // in steps of 0.5.
            const float along = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
            add(centre + axis * along, radius);
        }
        return;
    }
    // Any other collider shape is taken as one circle of a fixed size, scaled with the object.
    add(centre, 0.3f * LargerScale(t));
}

// Uses std::less because the built-in < gives no guaranteed order for unrelated pointers. The sort
// in Read and the search in Velocity must both use this order.
bool ByKey(const std::pair<const void*, int>& a, const std::pair<const void*, int>& b) {
    return std::less<const void*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
}

}  // namespace

// Notes the position for the next read before any early return, so a new or restarted object has a
// velocity one read later. An unknown key, stopped time or a jump beyond kTeleport gives zero; a
// move of 0.2 in 0.02 seconds gives 10 units per second.
engine::Vector2 FieldReader::Velocity(Key key, engine::Vector2 now, float dt) {
    seen_.push_back({key, now});
    auto it = std::lower_bound(last_.begin(), last_.end(), key,
                               [](const Seen& s, const Key& k) { return ByKey(s.key, k); });
    if (it == last_.end() || it->key != key || dt <= 0.0f) return {};
    const engine::Vector2 moved = now - it->at;
    if (moved.Magnitude() > kTeleport) return {};
    return moved / dt;
}

FieldView FieldReader::Read(engine::Engine& engine) {
    FieldView view;
    Read(engine, view);
    return view;
}

void FieldReader::Read(engine::Engine& engine, FieldView& view) {
    // The lists are moved out, emptied and moved back round the reset, so each plain field returns
    // to its default while the lists keep their storage from tick to tick.
    std::vector<Threat> threats = std::move(view.threats);
    std::vector<Target> targets = std::move(view.targets);
    std::vector<engine::Vector2> pickups = std::move(view.pickups);
    std::vector<engine::Vector2> coins = std::move(view.coins);
    view = FieldView{};
    threats.clear();
    targets.clear();
    pickups.clear();
    coins.clear();
    view.threats = std::move(threats);
    view.targets = std::move(targets);
    view.pickups = std::move(pickups);
    view.coins = std::move(coins);
    const float dt = engine.time().deltaTime();
    const int enemy = engine::Physics::NameToLayer("Enemy");
    const int item = engine::Physics::NameToLayer("Item");
    const int shipShot = engine::Physics::NameToLayer("PlayerBullet");

    ships_.clear();
    // Inactive objects are included so that a ship switched off on death is still found: it is
    // then present but not alive.
    engine.scene().FindObjectsOfType(ships_, /*includeInactive=*/true);
    if (!ships_.empty()) {
        const PlayerController& ship = *ships_.front();
        view.shipPresent = true;
        view.shipAlive = ship.gameObject().activeInHierarchy();
        view.shipSteerable = ship._init && view.shipAlive;
        view.ship = Flat(ship.transform().position());
        if (const auto* hit = ship.gameObject().GetComponent<engine::CircleCollider2D>()) {
            view.shipRadius = hit->radius() * LargerScale(ship.transform());
            view.shipHitOffset = hit->offset();
        }
    }

    colliders_.clear();
    engine.scene().FindObjectsOfType(colliders_, /*includeInactive=*/false);
    for (engine::Collider* collider : colliders_) {
        if (!collider->simulated()) continue;
        engine::GameObject& object = collider->gameObject();
        // The ship's own shots are counted and go no further, so they never become threats.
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
            // An enemy is worth hunting when it has an item id of 0 or more, or is a mini boss; a
            // boss is never marked so.
            target.valuable = body && (body->_idItem >= 0 || body->isMiniBoss);
            target.frozen = body && body->_isPause;
            // One target per enemy, even when its body has several colliders.
            const bool known = std::any_of(view.targets.begin(), view.targets.end(),
                                           [&](const Target& t) {
                                               return t.centre == target.centre;
                                           });
            if (!known) view.targets.push_back(target);
        } else {
            // Whatever is on the enemy layer without an Enemy or Boss on itself or above it counts
            // as an enemy bullet.
            ++view.enemyBullets;
        }
        circles_.clear();
        Circles(*collider, circles_);
        // Two entries make one circle, so i / 2 is the circle's number within its collider, and
        // that number is part of its velocity key.
        for (size_t i = 0; i + 1 < circles_.size(); i += 2) {
            Threat threat;
            threat.position = circles_[i];
            threat.radius = circles_[i + 1].x;
            // Bodies are threats as well as targets; this flag tells them from shots.
            threat.projectile = !(body || boss);
            // While game time stands still nothing moves, and the memory waits for it to run.
            if (dt > 0.0f)
                threat.velocity = Velocity({collider, static_cast<int>(i / 2)}, threat.position, dt);
            view.threats.push_back(threat);
        }
    }
    if (dt > 0.0f) {
        // The binary search in Velocity needs last_ sorted, so the sort comes before the swap.
        // Colliders not seen in this read drop out of the memory and count as new when they
        // return.
        std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) { return ByKey(a.key, b.key); });
        last_.swap(seen_);
        seen_.clear();
    }
}

}  // namespace app
