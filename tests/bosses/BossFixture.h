#pragma once

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "bosses/BossProjectile.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"
#include "player/Bullet.h"
#include "player/PlayerController.h"
#include "tests/enemies/FieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless field for the seven bosses as the play screen makes them: the spawner with the
// shipped boss templates, the ship (no body, no collider: nothing kills it) at (0, -5), the boss
// bar, the real projectile hit rule, and a level that gives every launched enemy kMinionHealth.
class BossFixture : public FieldFixture {
protected:
    static constexpr int kMinionHealth = 12;

    engine::GameObject* shipObject = nullptr;
    PlayerController* ship = nullptr;
    EnemyManager* spawner = nullptr;

    void SetUp() override {
        FieldFixture::SetUp();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return kMinionHealth; };
        shipObject = &engine.scene().CreateObject("ship");
        shipObject->tag = "Player";
        shipObject->layer = engine::Physics::NameToLayer("Player");
        ship = &shipObject->AddComponent<PlayerController>();
        PlaceShip(0.0f, -5.0f);
        spawner = &engine.scene().CreateObject("EnemyManager").AddComponent<EnemyManager>();
        spawner->bossHealthBar = &MakeBar();
    }

    void PlaceShip(float x, float y) { shipObject->transform().SetPosition({x, y, 0.0f}); }

    // The boss of that kind, entered and settled at x 0 with its cycle begun.
    template <class T>
    T& Fight(TypeBoss kind, int health = 500) {
        Boss* boss = spawner->SpawnBoss({kind, health});
        Run(Ticks(1.0f) + 1);
        T* typed = dynamic_cast<T*>(boss);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    // Stops the boss's own cycle where it stands: no move, and an animation that loops with no
    // step armed and no events, so a test drives the attacks itself.
    void Hold(Boss& boss, const std::string& quietAnimation) {
        engine.tweens().Kill(&boss.transform());
        boss.ChangeStage(quietAnimation, true, {});
    }

    static std::string Playing(const Boss& boss) {
        return boss._settings.skeAni->state().currentAnimationName();
    }

    // Ticks until `done` holds, at most `limit`; the number of ticks run, -1 if it never held.
    template <class F>
    int RunUntil(F done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            engine.Tick();
            if (done()) return i;
        }
        return -1;
    }

    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> found;
        engine.scene().FindObjectsOfType(found, /*includeInactive=*/false);
        return found;
    }

    // A shot of the ship's, live where it is put.
    Bullet& ShipShot(engine::Vector3 at, float damage) {
        engine::GameObject& o = engine.scene().CreateObject("ship shot");
        o.layer = engine::Physics::NameToLayer("PlayerBullet");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        auto& bullet = o.AddComponent<Bullet>();
        bullet._damage = damage;
        return bullet;
    }

    // Cues played so far with this clip (without a shell nothing frees a cue source).
    static int Cues(const std::string& clip) {
        int n = 0;
        for (engine::AudioSource* source : SoundManager::instance()->lsSound)
            if (source->clip() && source->clip()->name() == clip) ++n;
        return n;
    }

    int LiveEnemies() { return static_cast<int>(Live<Enemy>().size()); }
    int LiveBossProjectiles() { return static_cast<int>(Live<BossProjectile>().size()); }
};
