#include "app/MainScene.h"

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
#include "engine/ui/Image.h"
#include "ui/DesktopKeys.h"
#include "ui/HomeManager.h"
#include "ui/HomeScreen.h"
#include "ui/MenuArt.h"
#include "ui/NoticeBanner.h"
#include "ui/PanelArt.h"
#include "ui/ScreenFade.h"
#include "ui/SharedPictures.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"
#include "ui/SelectLevelScreen.h"
#include "ui/online/ChatManager.h"
#include "ui/online/OnlineScreens.h"

namespace app {

namespace {

// The half second before the main scene: the game's mark on its sky, not a black screen.
void BuildStart(engine::Scene& scene) {
    scene.CreateObject("StartGame").AddComponent<StartGame>();
    engine::GameObject& ui = scene.CreateObject("splash");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    MenuArt::RegisterMark(canvas.textures());
    engine::GameObject& root = PanelArt::FullScreen(ui, "splash");
    for (auto [name, sprite, size, y] : {std::tuple{"sky", MenuArt::kHomeSky, engine::Vector2{720, 1280}, 0.0f},
                                         std::tuple{"logo", MenuArt::kLogo, engine::Vector2{640, 340}, 120.0f}}) {
        engine::GameObject& o = scene.CreateObject(name, &root.transform());
        PanelArt::Place(o, {0.5f, 0.5f}, size, {0, y});
        o.AddComponent<engine::Image>().SetSprite(sprite);
    }
}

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
    scene.CreateObject("SharedPictures").AddComponent<SharedPictures>();
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& shell = scene.CreateObject("GameManager");
    GameManager& game = shell.AddComponent<GameManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    SelectLevelData& store = scene.CreateObject("SelectLevelData").AddComponent<SelectLevelData>();

    // In StateScene order: the shell finds each screen at the position of its value.
    auto screen = [&scene](const char* name) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(name);
        o.SetActive(false);
        return o;
    };
    HomeManager& home = HomeScreen::Build(screen("home"));
    SelectLevelManager& select = SelectLevelScreen::Build(screen("select"), store);
    GamePlayManager& play = PlayScreen::Build(screen("play"));
    game._scenes = {&home, &select, &play};

    // The lobby and the leaderboard, over every screen; the match chat is the play screen's.
    OnlineScreens::Build(scene, play.goPvP ? play.goPvP->GetComponentInChildren<ChatManager>(true) : nullptr);
    // The PvP panel of the level-select screen opens the lobby.
    SelectLevelManager::openOnline = [] {
        if (OnlineScreens* online = OnlineScreens::Instance()) online->OpenLobby();
    };

    engine::GameObject& overlay = scene.CreateObject("overlay");
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    overlayCanvas.SetSortingOrder(100);
    SharedPictures::Use(overlayCanvas);
    overlay.AddComponent<engine::EventSystem>();
    NoticeBanner::Create(overlay);
    engine::GameObject& veil = PanelArt::FullScreen(overlay, "fade");
    auto& fade = veil.AddComponent<ScreenFade>();
    fade.veil = &veil.AddComponent<engine::Image>(engine::Color::Hex(0x05020f, 0.0f));
    fade.veil->SetRaycastTarget(false);
    auto& keys = overlay.AddComponent<DesktopKeys>();
    keys.home = &home;
    keys.select = &select;
    keys.play = &play;

    if (launch) scene.CreateObject("LaunchStart").AddComponent<LaunchStarter>().launch = *launch;
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine, std::optional<LaunchStart> launch) {
    engine.RegisterScene("Start", BuildStart);
    engine.RegisterScene("Main", [launch](engine::Scene& scene) { BuildMain(scene, launch); });
}

}  // namespace app
