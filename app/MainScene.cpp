#include "app/MainScene.h"

#include "app/DemoShowcase.h"
#include "app/DirectStart.h"

#include "core/GameManager.h"
#include "core/SceneGame.h"
#include "core/SoundManager.h"
#include "core/StartGame.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "level/GamePlayManager.h"
#include "level/PlayScreen.h"
#include "ui/NoticeBanner.h"
#include "ui/SelectLevelData.h"
#include "ui/online/ChatManager.h"
#include "ui/online/OnlineScreens.h"

namespace app {

namespace {

void BuildStart(engine::Scene& scene) { scene.CreateObject("StartGame").AddComponent<StartGame>(); }

// The order matters: the shell first (it loads the save data and empties the switch listener
// lists), then the sound manager, whose sources then follow the loaded switches.
// Runs its start once the shell has shown its default screen: shell, store and sound manager are
// made before it, so their first-frame steps come first.
class LaunchStarter : public engine::Component {
public:
    LaunchStart launch;

protected:
    void Start() override { StartLaunchLevel(launch.mode, launch.level, launch.ship); }
};

void BuildMain(engine::Scene& scene, const std::optional<LaunchStart>& launch) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& shell = scene.CreateObject("GameManager");
    GameManager& game = shell.AddComponent<GameManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("SelectLevelData").AddComponent<SelectLevelData>();

    const char* names[] = {"home", "select", "play"};
    GamePlayManager* play = nullptr;
    for (int state = 0; state < 3; ++state) {
        engine::GameObject& screen = scene.CreateObject(names[state]);
        screen.SetActive(false);
        SceneGame& s = state == static_cast<int>(StateScene::GAMEPLAY)
                           ? *(play = &PlayScreen::Build(screen))
                           : screen.AddComponent<SceneGame>();
        s._stageScene = static_cast<StateScene>(state);
        game._scenes.push_back(&s);
        if (s._stageScene == StateScene::HOME) DemoShowcase::Create(screen, camera);
    }

    // The lobby and the leaderboard, over every screen; the match chat is the play screen's.
    OnlineScreens::Build(scene, play && play->goPvP
                                    ? play->goPvP->GetComponentInChildren<ChatManager>(true)
                                    : nullptr);

    engine::GameObject& overlay = scene.CreateObject("overlay");
    overlay.AddComponent<engine::Canvas>().SetSortingOrder(100);
    overlay.AddComponent<engine::EventSystem>();
    NoticeBanner::Create(overlay);

    if (launch) scene.CreateObject("LaunchStart").AddComponent<LaunchStarter>().launch = *launch;
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine, std::optional<LaunchStart> launch) {
    engine.RegisterScene("Start", BuildStart);
    engine.RegisterScene("Main", [launch](engine::Scene& scene) { BuildMain(scene, launch); });
}

}  // namespace app
