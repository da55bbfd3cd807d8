/*
 * Gives the supers one shared blast, a run-bound timer and a hook on the clear-field signal.
 * Explosion fills found_ from a box query centred on the world origin, so the ship's position
 * plays no part.
 */
#include "player/Super.h"

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "core/RunScope.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "player/Bullet.h"

#include <algorithm>

void Super::Awake() {
    GameManager::hideObject.AddListener([this](int) { OnClearField(); });
}

void Super::Later(float seconds, std::function<void()> step) { RunScope::After(seconds, std::move(step)); }

void Super::Explosion() {
    engine().physics().OverlapBox({0.0f, 0.0f}, kBlastSize, 0.0f, mask, found_);
    // One hit per collider: an enemy made of several colliders in the box is hit for each.
    for (engine::Collider* collider : found_) {
        engine::GameObject& other = collider->gameObject();
        // The first match decides: an object with both Enemy and Boss would count as an enemy and
        // take 10.
        if (Enemy* enemy = other.GetComponent<Enemy>()) {
            enemy->OnHit(kEnemyDamage);
        } else if (Boss* boss = other.GetComponent<Boss>()) {
            boss->OnHit(kBossDamage);
        } else if (other.GetComponent<Bullet>()) {
            other.SetActive(false);
        }
    }
}
