#pragma once

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "level/Coin.h"
#include "level/Item.h"
#include "level/Score.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "player/ShipTemplate.h"
#include "player/SuperButton.h"
#include "player/SuperTemplates.h"
#include "ui/SelectLevelManager.h"

// A headless play field with the camera and the real ship, on the play screen as far as the
// ship can tell (the shell's current screen), but without the shell itself.
class PlayerControllerFixture : public testing::Test {
protected:
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    PlayerController* ship = nullptr;
    PlayerMove* move = nullptr;
    engine::GameObject* hud = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* field = nullptr;
    BulletSpecial* special = nullptr;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        GameManager::Instance = nullptr;
        GameManager::_sceneActivate = StateScene::GAMEPLAY;
        SelectLevelManager::isSelect = false;
        PlayerController::_isAttack = false;
        engine::GameObject& eye = engine.scene().CreateObject("Main Camera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<engine::Camera>();
        engine::GameObject& o = engine.scene().Instantiate(ShipTemplate::Ship());
        ship = o.GetComponent<PlayerController>();
        move = o.GetComponent<PlayerMove>();
        // The special-shot button and its supers, as the play screen gives them to the ship.
        hud = &engine.scene().CreateObject("hud");
        canvas = &hud->AddComponent<engine::Canvas>();
        field = &engine.scene().CreateObject("field");
        special = &SuperTemplates::Build(*canvas, *hud, *field, &ship->transform());
        ship->_bulletSpecial = special;
    }
    void TearDown() override {
        // A play screen made by a test installs these; none may outlive its engine.
        PlayFieldHooks::Clear();
        Coin::AddCoin = {};
        Score::AddScore = {};
        GameManager::_sceneActivate = StateScene::HOME;
        engine::Log::SetQuiet(false);
    }

    static int Ticks(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    // Ticks until `done` holds, at most `limit`; the number of ticks run, or -1.
    template <class F>
    int RunUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Tick();
            if (done()) return i;
        }
        return -1;
    }
    // Runs until the fly-in has landed the ship (2 s); fails past that.
    void FlyIn(TypeCharacter t = TypeCharacter::Character1) {
        ship->Init(t);
        Run(Ticks(PlayerController::kFlyInSeconds));
        ASSERT_TRUE(ship->_init);
    }
    engine::Vector3 ShipAt() const { return ship->transform().position(); }

    // Something of the enemy's side at a field point: a body (solid) or a projectile (trigger).
    engine::GameObject& Hazard(engine::Vector3 at, const char* layer = "Enemy", bool trigger = true) {
        engine::GameObject& o = engine.scene().CreateObject("hazard");
        o.layer = engine::Physics::NameToLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>(0.2f).isTrigger = trigger;
        return o;
    }

    // A finger at a field point, through the camera and the engine's input like the platform.
    void Finger(engine::Input::EventType type, engine::Vector2 field, int finger = 0) {
        engine::Vector3 screen = camera->WorldToScreenPoint({field.x, field.y, 0.0f}, engine.viewport());
        engine.input().Queue({type, finger, {screen.x, screen.y}});
    }
    // Down at `from`, a tick, then a move to `to` and a tick.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Finger(engine::Input::EventType::Down, from);
        Run(1);
        Finger(engine::Input::EventType::Move, to);
        Run(1);
    }
};
