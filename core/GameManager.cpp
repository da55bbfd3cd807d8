/*
 * Runs the application shell: Awake loads the save data and the endless levels, Start opens the
 * first screen, and ChangeScene switches between screens. Progress lives in the static rootData,
 * which the coin, score and switch methods change in memory. Save has ProgressFiles turn it into
 * text and hand it to a writer thread, and Update collects the results each tick.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/ProgressFile.h"
#include "core/SaveDataXml.h"
#include "core/SoundManager.h"
#include "core/TextCodec.h"
#include "engine/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/timer/TimerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/LevelAssets.h"

void GameManager::Awake() {
    if (engine::Camera* camera = engine::Camera::main()) camera->SetAspect(0.5625f);
    Info::AudioSink() = &SoundManager::SetAudio;
    LoadData();
    // Set only once the data is loaded, because SaveProgress and the timers of Callback go by
    // Instance to find a usable shell.
    Instance = this;
    SoundManager::actionSound.Clear();
    SoundManager::actionMusic.Clear();
    audioSetting.Set([](bool) {});
    engine().time().SetTargetFrameRate(300);
    LoadAllMaps();
    // A delayed call frees each cue's source: the frames of one for every source the sound
    // manager makes ahead, so that a loud moment of play starts them without allocating.
    engine::MakeRoutinesReady(static_cast<int>(SoundManager::kSourcesMadeAhead), [this] { return DelayedCall(0.0f, {}); });
}

void GameManager::Start() {
    if (isLoadDefault) ChangeScene(sceneDefault);
    if (engine::Ads* ads = engine().ads()) ads->ShowBanner();
}

void GameManager::ChangeScene(StateScene state, std::function<void()> callback) {
    if (hideObject.hasListeners()) hideObject.Raise(-1);
    _sceneActivate = state;
    // The target is found by position but activated by its _stageScene, so _scenes must be in the
    // order of the StateScene values. Otherwise one screen would be activated and another
    // initialised. A state beyond the list throws here.
    SceneGame* target = _scenes.at(static_cast<size_t>(state));
    // Captures copies, so the activation stays valid if a screen runs it after this call has
    // returned. The callback goes before Init, which can then rely on what it set up.
    std::function<void()> activation = [callback, target] {
        if (callback) callback();
        target->Init();
    };
    // A time scale left by the old screen must not carry over into the next.
    engine().time().SetTimeScale(1.0f);
    for (SceneGame* screen : _scenes) {
        if (screen->_stageScene == state)
            screen->Activate(activation);
        else
            screen->Hide();
    }
    SoundManager::instance()->PlayAudioBG(state);
    // Whatever the screen left behind reaches the disk now, not at the next pause or quit.
    Save();
}

void GameManager::ChangeModeGame(ModeGame mode) {
    // Set before the change of screen, so that whatever runs during it already sees the new mode.
    _modeGame = mode;
    ChangeScene(StateScene::SELECTLEVEL);
}

// Changes memory only; the coins reach the disk with the next Save.
void GameManager::AddCoin(int n) { rootData.Info.value().coin = SaturatedAdd(rootData.Info->coin, n); }

void GameManager::CheckHiScore(int score) {
    // Without a shell the score counts for the Infinity record. Only a higher score replaces the
    // best: with 500 stored, 500 changes nothing and 501 is kept, in memory until the next Save.
    bool classic = Instance && Instance->_modeGame == ModeGame::Classic;
    int& best = classic ? rootData.Challenge.value().high_score : rootData.Infinity.value().high_score;
    if (score > best) best = score;
}

GameManager::~GameManager() {
    // Another shell may have taken over Instance since; its pointer must stay.
    if (Instance == this) Instance = nullptr;
    // Close waits for the writer to finish what was handed over, then releases the folder. Session
    // 0 means LoadData never opened one.
    if (progressSession_) ProgressFiles::Close(progressSession_);
}

void GameManager::LoadData() {
    // The folder is this run's before anything is read from it.
    progressSession_ = ProgressFiles::Open();
    path = engine::DataFolder::File("Data.xml");
    // The built-in defaults go through the same reader as the saved file, and are loaded only when
    // that file is missing or unreadable.
    auto defaults = [this] {
        std::string text = engine().resources().LoadText("Data");
        engine::Log::Info(text);
        return save_xml::Read(text, "Data");
    };
    ProgressOrigin origin = ProgressOrigin::Read;
    rootData = LoadProgressFile<Root>(path, save_xml::Read, defaults, origin);
    // Must follow the assignment to rootData: for a file that was read, Add calls the text
    // function at once and takes the result as the content on disk. Later saves compare against
    // it.
    ProgressFiles::Add("Data.xml", [] { return save_xml::Write(rootData); }, origin, this);
    // Defaults are written straight away. A Blocked file is skipped inside SaveAll, so this call
    // cannot overwrite it.
    if (origin != ProgressOrigin::Read) Save();
}

void GameManager::Save() { ProgressFiles::SaveAll(); }

void GameManager::Update() { ProgressFiles::Collect(); }

void GameManager::SaveProgress() {
    if (Instance) Instance->Save();
}

void GameManager::LoadAllMaps() {
    LevelAssets assets(FolderSource(engine().settings().assetsDir));
    std::vector<std::string> refused;
    std::vector<LevelAsset> endless;
    try {
        const LevelCatalog catalog = PlayCatalog();
        endless = assets.LoadEndless(refused, &catalog);
    } catch (const engine::DataError& e) {
        // The paths cannot be read: no level can be checked, and none is played blind.
        refused.push_back(e.what());
    }
    // One broken asset costs the run that asset, not the game: the others are played.
    for (const std::string& fault : refused) {
        engine::Log::Error(fault);
        PlayerNotices().push_back("An endless level is broken and was left out: " + fault);
    }
    // Sorted while the names are still there; dataMaps receives only the maps.
    OrderEndless(endless);
    dataMaps.clear();
    for (LevelAsset& asset : endless) dataMaps.push_back(std::move(asset.map));
}

void GameManager::OrderEndless(std::vector<LevelAsset>& assets) {
    // Names of equal stem sort by number this way: Map1, Map10, Map2 becomes Map1, Map2, Map10,
    // where comparing the text would leave Map10 second.
    std::stable_sort(assets.begin(), assets.end(), [](const LevelAsset& a, const LevelAsset& b) {
        return a.name.size() < b.name.size();
    });
}

// The leading :: picks the free function; without it the method would call itself without end.
std::string GameManager::EncodeTo64(const std::string& text) { return ::EncodeTo64(text); }

std::string GameManager::DecodeFrom64(const std::string& text) { return ::DecodeFrom64(text); }

void GameManager::RunDelayed(float seconds, std::function<void()> callback) {
    StartCoroutine(DelayedCall(seconds, std::move(callback)));
}

// The callback is taken by value because the coroutine's frame must own it across the wait; a
// reference could dangle by then.
engine::Routine GameManager::DelayedCall(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}

void GameManager::Callback(float seconds, std::function<void()> callback) {
    uint64_t epoch = engine().epoch();
    // Captures the epoch instead of this and looks up Instance when it fires. A call scheduled in
    // epoch 3 that comes due in epoch 4 is dropped, as is one that finds no shell.
    engine().timers().After(seconds, [epoch, callback = std::move(callback)] {
        if (Instance && engine::Engine::Current().epoch() == epoch && callback) callback();
    });
}

namespace {

// Shows on/off on the button's picture: position 0 of the pair when on, 1 when off.
engine::Image* ShowSwitch(engine::Button& button, const std::vector<std::string>& sprites, bool on) {
    engine::Image* picture = button.gameObject().GetComponent<engine::Image>();
    // A button without an image is left alone and null is returned, which callers check before
    // sizing the picture.
    if (picture) picture->SetSprite(sprites.at(on ? 0 : 1));
    return picture;
}

}  // namespace

void GameManager::Settings::SetSound(engine::Button& button, bool isChange) {
    Info& info = rootData.Info.value();
    if (isChange) {
        info.SetSound(!info.Sound());
        // Follows the flip, so the text made for the save already holds the new state.
        SaveProgress();
    }
    if (engine::Image* picture = ShowSwitch(button, SpritesOnOffSoundMusic, info.Sound()))
        picture->SetNativeSize();
    // Raised even when isChange is false, so a mere redraw also repeats the current state to the
    // listeners.
    soundSetting.Raise(info.Sound());
}

void GameManager::Settings::SetMusic(engine::Button& button, bool isChange) {
    Info& info = rootData.Info.value();
    if (isChange) {
        info.SetMusic(!info.Music());
        SaveProgress();
    }
    if (engine::Image* picture = ShowSwitch(button, SpritesOnOffSoundMusic, info.Music()))
        picture->SetNativeSize();
}

// Unlike SetSound, this raises no soundSetting and keeps the picture's size.
void GameManager::Settings::SetSound1(engine::Button& button, bool isChange) {
    Info& info = rootData.Info.value();
    if (isChange) {
        info.SetSound(!info.Sound());
        SaveProgress();
    }
    ShowSwitch(button, SpritesOnOffSound1, info.Sound());
}

void GameManager::Settings::SetMusic1(engine::Button& button, bool isChange) {
    Info& info = rootData.Info.value();
    if (isChange) {
        info.SetMusic(!info.Music());
        SaveProgress();
    }
    ShowSwitch(button, SpritesOnOffMusic1, info.Music());
}

// Saves on pause and resume alike; content already handed to the writer is not handed over again.
void GameManager::OnApplicationPause(bool) { Save(); }

// Only hands the save over; the wait for the disk comes with Close in the destructor.
void GameManager::OnApplicationQuit() { Save(); }
