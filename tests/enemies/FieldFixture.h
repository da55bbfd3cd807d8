/*
 * Builds enemies, bars and bullets in code and puts recording hooks in place of the rest of the
 * game. A contact reaches the bulletHit hook, which answers with the damage and switches the
 * bullet off; a death comes back through the burst, coin, score and item hooks and ends up in the
 * fixture's members. The hooks are static while their lambdas hold this fixture, so SetUp installs
 * them afresh and TearDown must clear them before the fixture goes. Time passes only through Run.
 */
#pragma once

#include "bosses/HealthBar.h"
#include "core/Pool.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffectDie.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Two 0.5 s animations with a 0.1 s cross-fade between them; "attack" fires "shot" halfway.
inline std::shared_ptr<const engine::SkeletonData> TinySkeleton() {
    // At sixty ticks a second an animation lasts 30 ticks, the cross-fade 6, and "shot" falls on
    // tick 15. The tests count in these numbers, so changing a time here shifts their
    // expectations.
    static const char* text = R"({
        "version": 1,
        "defaultMix": 0.1,
        "bones": [ { "name": "root" } ],
        "animations": {
            "idle": { "duration": 0.5 },
            "attack": { "duration": 0.5, "events": [ { "name": "shot", "time": 0.25 } ] }
        }
    })";
    return engine::SkeletonData::FromText(text, "tiny.json");
}

// Stands in for a projectile in the tests: the bullet hook below recognises it.
struct TestBullet : engine::Component {
    float _damage = 1.0f;
    // Counted rather than flagged, so that a test can tell one contact from two.
    int hits = 0;
    // The transform handed to the hook with the contact; null until the bullet has hit something.
    engine::Transform* hitAt = nullptr;
};

// A headless field with every hook recording what the bases ask of the rest of the game.
class FieldFixture : public testing::Test {
protected:
    struct Drop {
        int id;
        engine::Vector3 pos;
    };
    struct Popup {
        engine::Vector2 pos;
        int points;
    };

    // Declared ahead of burstPool because members are destroyed in reverse order: the pool goes
    // first, while the engine still exists.
    engine::Engine engine;
    std::vector<engine::Vector2> coins;
    std::vector<engine::Vector2> bossCoins;
    std::vector<Popup> scores;
    std::vector<Drop> drops;
    std::vector<engine::Vector3> bossEffects;
    // Counts requests for a burst, not bursts on screen, so it does not fall when one disappears.
    int bursts = 0;
    std::unique_ptr<Pool<EnemyEffectDie>> burstPool;

    void SetUp() override {
        Enemy::countEnemies = 0;
        PlayFieldHooks::Clear();
        PlayFieldHooks::bulletHit = [](engine::GameObject& other,
                                       engine::Transform* target) -> std::optional<float> {
            TestBullet* bullet = other.GetComponent<TestBullet>();
            // An empty result means "not a projectile", which differs from a projectile with
            // damage 0.
            if (!bullet) return std::nullopt;
            bullet->hits += 1;
            bullet->hitAt = target;
            // Switching the bullet off spends it, so it cannot hit again on a later tick.
            other.SetActive(false);
            return bullet->_damage;
        };
        // The death bursts come from a pool built as the spawner builds its own.
        burstPool = std::make_unique<Pool<EnemyEffectDie>>(
            engine::Prefab("burst", [](engine::GameObject& root) {
                auto& burst = root.AddComponent<EnemyEffectDie>();
                engine::ParticleSettings look;
                // The burst emits 8 and the flare 3, so a mix-up of the two shows in the particle
                // counts.
                look.emitOnEnable = 8;
                burst.particle = &root.AddComponent<engine::ParticleBurst>(look);
                engine::ParticleSettings core;
                core.emitOnEnable = 3;
                // The flare is a child of the burst's root, so it moves and is switched on and off
                // together with it.
                engine::GameObject& flare = root.scene().CreateObject("flash", &root.transform());
                burst.flash = &flare.AddComponent<engine::ParticleBurst>(core);
            }));
        PlayFieldHooks::poolEnemyDie = [this] {
            bursts += 1;
            return burstPool->Spawn();
        };
        PlayFieldHooks::InitItem = [this](int id, engine::Vector3 pos) {
            drops.push_back({id, pos});
        };
        PlayFieldHooks::coinInit = [this](engine::Vector2 pos) { coins.push_back(pos); };
        PlayFieldHooks::coinInit1 = [this](engine::Vector2 pos) { bossCoins.push_back(pos); };
        PlayFieldHooks::scoreInit = [this](engine::Vector2 pos, int points) {
            scores.push_back({pos, points});
        };
        PlayFieldHooks::EffectBossDie = [this](engine::Vector3 pos) { bossEffects.push_back(pos); };
    }
    void TearDown() override { PlayFieldHooks::Clear(); }

    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    // Adding 0.5 before the cast rounds to the nearest tick instead of cutting down: 3.5 s gives
    // 210.5 and so 210. This holds for times of zero or more.
    static int Ticks(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    // An enemy as a template would make it: body, collider on "Enemy", centre, optional bar.
    Enemy& MakeEnemy(int health = 3, bool miniBoss = false) {
        engine::GameObject& o = engine.scene().CreateObject("enemy");
        o.layer = engine::Physics::NameToLayer("Enemy");
        auto& body = o.AddComponent<engine::SkeletonAnimation>(TinySkeleton());
        o.AddComponent<engine::CircleCollider2D>(0.5f).isTrigger = true;
        auto& enemy = o.AddComponent<Enemy>();
        enemy._settings.skeAni = &body;
        enemy._settings.Health = health;
        enemy._settings.Type = TypeEnemy::enemy3;
        enemy.color = {1.0f, 0.5f, 0.25f, 1.0f};
        enemy.trnCenter = &engine.scene().CreateObject("center", &o.transform()).transform();
        enemy.isMiniBoss = miniBoss;
        if (miniBoss) enemy.HealthBar = &MakeBar();
        // Switched off last, once everything is wired, so the enemy is handed over as a pooled one
        // would be and the start under test has to activate it.
        o.SetActive(false);
        return enemy;
    }

    HealthBar& MakeBar() {
        engine::GameObject& o = engine.scene().CreateObject("bar");
        auto& bar = o.AddComponent<HealthBar>();
        bar.imgHealth = &o.AddComponent<engine::Image>();
        // Filled makes the image show its fill amount, the value through which the tests read the
        // bar.
        bar.imgHealth->SetType(engine::ImageType::Filled);
        return bar;
    }

    TestBullet& MakeBullet(engine::Vector3 at, float damage) {
        engine::GameObject& o = engine.scene().CreateObject("bullet");
        // The layer decides what the bullet can touch. The object is returned active, so an
        // overlap counts from the next tick.
        o.layer = engine::Physics::NameToLayer("PlayerBullet");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.1f).isTrigger = true;
        auto& bullet = o.AddComponent<TestBullet>();
        bullet._damage = damage;
        return bullet;
    }
};
