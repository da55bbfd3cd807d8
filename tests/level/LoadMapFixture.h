#pragma once

#include "bosses/Boss.h"
#include "bosses/BossWarning.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "level/DataMap.h"
#include "level/EnemyManager.h"
#include "level/EnemyTemplates.h"
#include "level/LoadMap.h"
#include "tests/support/BossWarningParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A headless play field with a wave director, the spawner it finds, a boss template for boss1 and
// tiny levels built in the test. Every enemy kind is tuned alike: speed 1, delay 0.5, health 3.
class LevelFixture : public testing::Test {
protected:
    static constexpr TypeEnemy kKind = TypeEnemy::enemy3;
    static constexpr const char* kPath = "SCurveLeft";

    engine::Engine engine;
    LoadMap* loadMap = nullptr;
    EnemyManager* spawner = nullptr;
    GameManager* shell = nullptr;
    std::map<int, DataMap> classic;
    std::map<int, int> classicLoads;
    int completes = 0;

    void SetUp() override {
        Enemy::countEnemies = 0;
        PlayFieldHooks::Clear();
        GameManager::Instance = nullptr;
        spawner = EnemyManager::instance();
        // The director's and spawner's tests watch them alone: enemies without a kind's own roam.
        for (int k = 0; k < kEnemyKinds; ++k)
            spawner->enemyTemplates.at(static_cast<size_t>(k)) = EnemyTemplates::ForEnemy(
                static_cast<TypeEnemy>(k),
                [](engine::GameObject& body) -> Enemy& { return body.AddComponent<Enemy>(); });
        spawner->bossTemplates.at(0) = engine::Prefab("test boss", [](engine::GameObject& root) {
            auto& boss = root.AddComponent<Boss>();
            boss.trnCenter = &root.scene().CreateObject("center", &root.transform()).transform();
        });
        engine::GameObject& play = engine.scene().CreateObject("play");
        loadMap = &play.AddComponent<LoadMap>();
        loadMap->LoadClassicMap = [this](int n) {
            classicLoads[n] += 1;
            return classic.at(n);
        };
        loadMap->ChangePanelComplete = [this] { completes += 1; };
    }
    void TearDown() override {
        PlayFieldHooks::Clear();
        GameManager::Instance = nullptr;
    }

    // The shell in a mode other than Classic, with these endless assets in play order. It stays
    // inactive so it reads no save data.
    void Endless(std::vector<DataMap> maps, ModeGame mode = ModeGame::Endless) {
        engine::GameObject& o = engine.scene().CreateObject("shell");
        o.SetActive(false);
        shell = &o.AddComponent<GameManager>();
        shell->_modeGame = mode;
        shell->dataMaps = std::move(maps);
        GameManager::Instance = shell;
    }

    BossWarning& MakeWarning() { return testsupport::MakeBossWarning(engine.scene()); }

public:
    static DataMap Level(std::vector<WaveData> waves, std::string name = "tiny") {
        DataMap map;
        map.Name = std::move(name);
        map.lsDataInfoEnemy.assign(26, DataInfoEnemy{1.0f, 0.5f, 3});
        map.Boss = {TypeBoss::boss1, 50};
        map.Waves = std::move(waves);
        return map;
    }
    static WaveData CellWave(int count, float delay, GridCell cell = {4, 2}) {
        WaveData w;
        w.Name = "cells";
        w.TypeEnemy = static_cast<int>(kKind);
        w.CountEnemy = count;
        w.Delay = delay;
        w.posStart = cell;
        return w;
    }
    static WaveData PathWave(int count, float delay, int loops) {
        WaveData w = CellWave(count, delay, {0, 0});
        w.Name = "path";
        w.IsUsePath = true;
        w.NamePath = kPath;
        w.CountLoop = loops;
        return w;
    }
    static WaveData FallWave(int count, float delay) {
        WaveData w = CellWave(count, delay, {0, 0});
        w.Name = "fall";
        w.isMoveDown = true;
        return w;
    }
    static WaveData BossWave() {
        WaveData w;
        w.IsBoss = true;
        w.Name = "boss";
        return w;
    }

protected:
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) engine.Tick();
    }
    void RunSeconds(float seconds) { Run(Ticks(seconds)); }
    static int Ticks(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // Ticks until the condition holds, or -1 when it has not within the limit.
    int RunUntil(const std::function<bool()>& condition, float limitSeconds = 60.0f) {
        for (int t = 0; t <= Ticks(limitSeconds); ++t) {
            if (condition()) return t;
            engine.Tick();
        }
        return -1;
    }

    std::vector<Enemy*> Live() const {
        std::vector<Enemy*> live;
        for (Enemy* e : spawner->poolEnemy.list)
            if (e->gameObject().activeSelf()) live.push_back(e);
        return live;
    }
    void ShootAll() {
        for (Enemy* e : Live()) e->OnHit(1000.0f);
    }
};

// Each condition wait ends at the earliest in the frame after its condition holds, so a chain of
// waits arrives up to one frame per wait late; `frames` is that allowance.
#define EXPECT_SECONDS_WITHIN(ticks, seconds, frames)                                      \
    do {                                                                                   \
        int ticks_ = (ticks);                                                              \
        ASSERT_GE(ticks_, 0) << "never happened";                                          \
        EXPECT_NEAR(ticks_, LevelFixture::Ticks(seconds), (frames)) << (seconds) << " s"; \
    } while (false)
#define EXPECT_ABOUT_SECONDS(ticks, seconds) EXPECT_SECONDS_WITHIN(ticks, seconds, 2)
