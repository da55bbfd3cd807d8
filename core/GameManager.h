#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SaveData.h"
#include "core/SceneGame.h"
#include "core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/DataMap.h"
#include "level/LevelAssets.h"

namespace engine {
class Button;
}

// The application: the loaded save data, the ordered endless levels, the game mode and the three
// screens. Exactly one exists, in the main scene, for the whole run.
class GameManager : public engine::Component {
public:
    // The sprite pairs of the sound and music switches: position 0 on, 1 off. Each switch
    // toggles its setting when isChange is set (through the save data, so the sound manager hears
    // it at once) and shows the current state on the button's picture.
    struct Settings {
        std::vector<std::string> SpritesOnOffSoundMusic{"ui/switch_on", "ui/switch_off"};
        std::vector<std::string> SpritesOnOffSound1{"ui/sound_on", "ui/sound_off"};
        std::vector<std::string> SpritesOnOffMusic1{"ui/music_on", "ui/music_off"};

        // The pause panel's switches; SetSound also tells every source owner the sound state.
        void SetSound(engine::Button& button, bool isChange);
        void SetMusic(engine::Button& button, bool isChange);
        // The settings panel's and the level-select screen's switches.
        void SetSound1(engine::Button& button, bool isChange);
        void SetMusic1(engine::Button& button, bool isChange);
    };

    Settings _settings;
    bool isLoadDefault = true;
    StateScene sceneDefault = StateScene::HOME;
    ModeGame _modeGame = ModeGame::Classic;

    static inline Signal<int> hideObject;
    static inline Signal<bool> audioSetting;
    static inline Signal<bool> soundSetting;
    static inline GameManager* Instance = nullptr;
    static inline StateScene _sceneActivate = StateScene::HOME;
    static inline Root rootData;

    std::vector<DataMap> dataMaps;
    std::vector<SceneGame*> _scenes;
    std::string path;

    ~GameManager() override;
    // Tells the player of a save the writer could not make.
    void Update() override;

    void ChangeScene(StateScene state, std::function<void()> callback = {});
    void ChangeModeGame(ModeGame mode);
    static void AddCoin(int n);
    static void CheckHiScore(int score);
    void LoadData();
    // Writes both progress files, together, where they changed (core/ProgressFile). Runs when a
    // result is recorded, on every screen change, when a switch is flipped, when the application
    // is paused, resumed or quits.
    void Save();
    // Save() on the one shell, if there is one: for whoever records progress (a purchase, a
    // result panel).
    static void SaveProgress();
    void LoadAllMaps();
    // The play order of the endless assets: by the length of their names, shortest first, in the
    // loader's order where lengths are equal.
    static void OrderEndless(std::vector<LevelAsset>& assets);
    static std::string EncodeTo64(const std::string& text);
    static std::string DecodeFrom64(const std::string& text);
    void RunDelayed(float seconds, std::function<void()> callback);
    engine::Routine DelayedCall(float seconds, std::function<void()> callback);
    void Callback(float seconds, std::function<void()> callback);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The progress files' session this shell opened, 0 before LoadData.
    uint64_t progressSession_ = 0;
};
