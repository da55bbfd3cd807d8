#pragma once

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "player/Bullet.h"
#include "player/Character.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless field with a minimal ship: an object tagged "Player" carrying the PlayerController,
// under which the tests build the bodies they need, from the shipped gun tables or from tables
// changed for the case. Projectiles hit enemies as on the play screen.
class ShipFixture : public testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* shipObject = nullptr;
    PlayerController* ship = nullptr;

    void SetUp() override {
        Enemy::countEnemies = 0;
        PlayerController::_isAttack = false;
        PlayFieldHooks::Clear();
        PlayFieldHooks::bulletHit = &Bullet::HitBy;
        shipObject = &engine.scene().CreateObject("ship");
        shipObject->tag = "Player";
        shipObject->layer = engine::Physics::NameToLayer("Player");
        ship = &shipObject->AddComponent<PlayerController>();
    }
    void TearDown() override {
        PlayFieldHooks::Clear();
        PlayerController::_isAttack = false;
    }

    GunTables Shipped() { return GunTables::Load(engine.resources()); }

    // Builds the body and makes it the flying character.
    template <class T>
    T& Body(TypeCharacter kind, const GunTables& tables) {
        Character& body = CharacterTemplates::Build(kind, *shipObject, tables);
        ship->characters[static_cast<size_t>(kind)] = &body;
        ship->_typeCharacter = kind;
        T* typed = dynamic_cast<T*>(&body);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    static int Ticks(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // Ticks until `done` holds, at most `limit`; the number of ticks run.
    template <class F>
    int RunUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            engine.Tick();
            if (done()) return i;
        }
        return -1;
    }

    // Cues played so far with this clip: without a shell nothing frees a cue source, so each
    // cue keeps one.
    static int Cues(const std::string& clip) {
        int n = 0;
        for (engine::AudioSource* source : SoundManager::instance()->lsSound)
            if (source->clip() && source->clip()->name() == clip) ++n;
        return n;
    }

    // A target as the enemy templates make it, with a small collider for crisp geometry and its
    // centre point above its origin.
    Enemy& MakeEnemy(engine::Vector3 at, float health = 100.0f, float radius = 0.05f) {
        engine::GameObject& o = engine.scene().CreateObject("enemy");
        o.layer = engine::Physics::NameToLayer("Enemy");
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(radius).isTrigger = true;
        auto& enemy = o.AddComponent<Enemy>();
        enemy._settings.Health = static_cast<int>(health);
        enemy.trnCenter = &engine.scene().CreateObject("center", &o.transform()).transform();
        enemy.trnCenter->SetLocalPosition({0.0f, 0.3f, 0.0f});
        enemy._health = health;
        return enemy;
    }
};
