#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/DirectStart.h"
#include "app/MainScene.h"
#include "core/GameManager.h"
#include "core/ProgressFile.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "level/GamePlayManager.h"
#include "level/LoadMap.h"
#include "tests/engine/platform/TempFolder.h"

// The whole main scene, headless and undrawn, over a fresh data folder: the tests press the
// panels' buttons by their paths (docs/play-screen.md) as a player's finger would.
class MainSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::DataFolder::Init(data.path());
        PlayerNotices().clear();
        Launch();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // A new process on the same data folder.
    void Launch(engine::EngineSettings settings = {}) {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(settings);
        app::RegisterGameScenes(*engine_);
        engine_->LoadScene("Main");
        engine_->Tick();
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine_->Tick();
    }
    static bool Shown(const char* path) {
        engine::GameObject* o = engine::EventSystem::FindElement(path);
        return o && o->activeInHierarchy();
    }
    // Presses a button and lets the press land.
    void Click(const char* path) {
        ASSERT_TRUE(Shown(path)) << path;
        std::vector<engine::EventSystem*> found;
        engine_->scene().FindObjectsOfType(found, false);
        found.front()->Click(path);
        Run(0.05f);
    }
    // Enemies on the field now.
    int LiveEnemies() {
        std::vector<Enemy*> live;
        engine_->scene().FindObjectsOfType(live, false);
        return static_cast<int>(live.size());
    }
    GamePlayManager& Play() { return *GamePlayManager::Instance(); }

    ws_test::TempFolder data;
    std::unique_ptr<engine::Engine> engine_;
};
