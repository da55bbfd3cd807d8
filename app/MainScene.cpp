#include "app/MainScene.h"

#include "app/DemoShowcase.h"

#include "core/GameManager.h"
#include "core/SceneGame.h"
#include "core/SoundManager.h"
#include "core/StartGame.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "ui/NoticeBanner.h"
#include "ui/SelectLevelData.h"

namespace app {

namespace {

void BuildStart(engine::Scene& scene) { scene.CreateObject("StartGame").AddComponent<StartGame>(); }

// The order matters: the shell first (it loads the save data and empties the switch listener
// lists), then the sound manager, whose sources then follow the loaded switches.
void BuildMain(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& shell = scene.CreateObject("GameManager");
    GameManager& game = shell.AddComponent<GameManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("SelectLevelData").AddComponent<SelectLevelData>();

    const char* names[] = {"home", "select", "play"};
    for (int state = 0; state < 3; ++state) {
        engine::GameObject& screen = scene.CreateObject(names[state]);
        screen.SetActive(false);
        SceneGame& s = screen.AddComponent<SceneGame>();
        s._stageScene = static_cast<StateScene>(state);
        game._scenes.push_back(&s);
        if (s._stageScene == StateScene::HOME) DemoShowcase::Create(screen, camera);
    }

    engine::GameObject& overlay = scene.CreateObject("overlay");
    overlay.AddComponent<engine::Canvas>().SetSortingOrder(100);
    overlay.AddComponent<engine::EventSystem>();
    NoticeBanner::Create(overlay);
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene("Start", BuildStart);
    engine.RegisterScene("Main", BuildMain);
}

}  // namespace app
