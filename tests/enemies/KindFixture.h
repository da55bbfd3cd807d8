#pragma once

#include "core/Extensions.h"
#include "core/GameManager.h"
#include "enemies/BulletEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKind.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"
#include "player/Pet.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

// A headless field with the real spawner (its templates, pools, shared bullet managers and kind
// 1's explosions), a ship standing at (0, -5) and its two hidden pets beside it, for the kinds and their
// bullets as the game builds them from the shipped assets.
class KindFixture : public testing::Test {
protected:
    static constexpr int kHealth = 5;

    engine::Engine engine;
    EnemyManager* spawner = nullptr;
    PlayerController* ship = nullptr;
    std::array<engine::Vector2, 2> pets{engine::Vector2{-1.5f, -5.0f}, engine::Vector2{1.5f, -5.0f}};

    void SetUp() override {
        engine::Log::SetQuiet(true);
        Enemy::countEnemies = 0;
        PlayFieldHooks::Clear();
        GameManager::Instance = nullptr;
        spawner = EnemyManager::instance();
        ship = PlayerController::instance();
        ship->transform().SetPosition({0.0f, -5.0f, 0.0f});
        // The pets stay hidden: enemies aim at where they are, shown or not.
        for (size_t i = 0; i < pets.size(); ++i) {
            engine::GameObject& pet = engine.scene().CreateObject("pet", &ship->transform());
            pet.SetActive(false);
            pet.transform().SetPosition({pets[i].x, pets[i].y, 0.0f});
            ship->pets[i] = &pet.AddComponent<Pet>();
        }
        PlayFieldHooks::GetHealthEnemy = [](TypeEnemy) { return kHealth; };
    }
    void TearDown() override {
        PlayFieldHooks::Clear();
        GameManager::Instance = nullptr;
    }

    void Run(float seconds) {
        const int ticks = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }

    static DataInfoEnemy Tuning(int health = kHealth) { return {2.0f, 0.5f, health}; }

    // A free-wave enemy started where it stands, as a start-cell stream starts one.
    Enemy& Free(TypeEnemy kind, engine::Vector3 at = {0.0f, 2.0f, 0.0f}, int health = kHealth) {
        Enemy* e = spawner->PoolEnemyWithId(static_cast<int>(kind));
        engine.tweens().Kill(&e->transform());
        e->transform().SetPosition(at);
        e->transform().SetAngle(0.0f);
        e->_settings.Health = health;
        e->_settings.DataInfo = Tuning(health);
        e->_idItem = -1;
        e->Init(false);
        return *e;
    }

    // A path-wave enemy on an endless path, chosen to attack or not, as the path stream starts one.
    Enemy& OnPath(TypeEnemy kind, bool attacker, const char* path = "HoldArcLeft") {
        Enemy* e = spawner->PoolEnemyWithId(static_cast<int>(kind));
        Extensions::MovePath(e->transform(), 1.5f, path, -1);
        e->isAttack = attacker;
        e->_settings.Health = kHealth;
        e->_settings.DataInfo = Tuning();
        e->_idItem = -1;
        e->Init(true);
        return *e;
    }

    // A falling row of five of the kind.
    void Row(TypeEnemy kind) {
        WaveData wave;
        wave.TypeEnemy = static_cast<int>(kind);
        wave.isMoveDown = true;
        wave.CountEnemy = 5;
        spawner->LoadEnemyMoveDown(wave, Tuning());
    }

    template <class T = BulletEnemy>
    std::vector<T*> Live() {
        std::vector<T*> found;
        engine.scene().FindObjectsOfType(found, /*includeInactive=*/false);
        return found;
    }

    std::vector<Enemy*> LiveEnemies() {
        std::vector<Enemy*> found;
        engine.scene().FindObjectsOfType(found, false);
        return found;
    }

    // Enemy projectiles started while `seconds` pass.
    int64_t ShotsDuring(float seconds) {
        const int64_t before = BulletEnemy::shotsFired;
        Run(seconds);
        return BulletEnemy::shotsFired - before;
    }

    // Degrees clockwise from the line `from` -> `to` to the direction `d`.
    static float ClockwiseFrom(engine::Vector2 from, engine::Vector2 to, engine::Vector2 d) {
        const float line = std::atan2(to.y - from.y, to.x - from.x);
        const float dir = std::atan2(d.y, d.x);
        float deg = (line - dir) * 180.0f / engine::kPi;
        while (deg > 180.0f) deg -= 360.0f;
        while (deg < -180.0f) deg += 360.0f;
        return deg;
    }
};
