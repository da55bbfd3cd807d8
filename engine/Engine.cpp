#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/path/PathLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PictureDownloader.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/timer/TimerManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
Engine* current = nullptr;
// Shared by successive engines and never reset, so a pointer cached under an earlier engine cannot
// match the epoch of a later one.
uint64_t nextEpoch = 1;
}

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)), time_(settings_.tick), random_(settings_.seed) {
    assert(current == nullptr && "only one engine at a time");
    // Reads the layer file and may throw; it goes before the engine becomes current.
    physics_ = std::make_unique<Physics>(settings_.assetsDir);
    current = this;
    epoch_ = nextEpoch++;
    painters_ = std::make_unique<WorkerThreads>(WorkerThreads::DefaultThreads(kMostPainters));
    routines_ = std::make_unique<RoutineScheduler>(time_);
    timers_ = std::make_unique<TimerManager>(time_);
    tweens_ = std::make_unique<TweenManager>(time_);
    skeletons_ = std::make_unique<SkeletonSystem>();
    resources_ = std::make_unique<Resources>(settings_.assetsDir);
    paths_ = std::make_unique<PathLibrary>();
    ads_ = std::make_unique<DesktopAds>();
    pictures_ = std::make_unique<OfflinePictures>();
    audioLibrary_ = std::make_unique<AudioLibrary>(settings_.assetsDir);
    audio_ = std::make_unique<NullAudioDevice>();
    renderWorld_ = std::make_unique<RenderWorld>();
    renderWorld_->textures().SetPainters(painters_.get());
    scene_ = std::make_unique<Scene>(*routines_);
}

Engine::~Engine() {
    // Components may reach the engine from their destructors; the scene goes first.
    scene_.reset();
    // Cleared after the scene, so whatever its destructors still schedule is dropped too.
    tweens_->Clear();
    timers_->Clear();
    routines_->Clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

PathLibrary& Engine::paths() {
    if (!paths_->loaded()) paths_->LoadFolder(*resources_, "paths");
    return *paths_;
}

void Engine::SetAds(std::unique_ptr<Ads> ads) { ads_ = std::move(ads); }

void Engine::SetPictures(std::unique_ptr<PictureDownloader> pictures) { pictures_ = std::move(pictures); }

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    audio_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

// The frame, in order: input; the audio device's real-time clock, and what the clip workers
// reported; the art painted since the last tick (into its atlas pages); physics with its contacts;
// first-frame steps; per-frame steps; due timers, scheduled calls and routines; tweens; skeleton
// animations. Rendering follows the ticks of a displayed frame (Render).
void Engine::Tick() {
    time_.Advance();
    input_.BeginTick();
    audio_->Tick(time_.unscaledDeltaTime());
    audioLibrary_->Poll();
    renderWorld_->textures().Collect();
    if (time_.deltaTime() > 0.0f) physics_->Step(time_.deltaTime());
    scene_->RunStarts();
    scene_->RunUpdates();
    timers_->Tick();
    routines_->Tick();
    tweens_->Tick();
    skeletons_->Tick(time_.deltaTime());
    LoadPendingScene();
}

void Engine::Render() {
    if (renderer_) renderer_->Render(*this);
}

void Engine::AddRenderPass(RenderPass* pass) {
    renderPasses_.push_back(pass);
    // A stable sort keeps passes of equal order in the sequence they were added: A(10), B(0),
    // C(10) draw as B, A, C.
    std::stable_sort(renderPasses_.begin(), renderPasses_.end(),
                     [](RenderPass* a, RenderPass* b) { return a->order() < b->order(); });
}

void Engine::RemoveRenderPass(RenderPass* pass) {
    renderPasses_.erase(std::remove(renderPasses_.begin(), renderPasses_.end(), pass),
                        renderPasses_.end());
}

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    sceneBuilders_[name] = std::move(build);
}

void Engine::LoadScene(const std::string& name) {
    // Checked at the request, so an unknown name fails at the caller and the later `at` finds its
    // builder. A second request in the same tick replaces the first.
    if (!sceneBuilders_.count(name)) throw std::invalid_argument("no scene named '" + name + "'");
    if (sceneName_.empty()) {
        // The first scene loads at once so the run has something to tick.
        pendingScene_ = name;
        LoadPendingScene();
        return;
    }
    pendingScene_ = name;
}

void Engine::LoadPendingScene() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    // Emptied before the builder runs, so a `LoadScene` made inside it stays pending until the end
    // of the next tick; `sceneName_` is set by then, which keeps that call from nesting.
    pendingScene_.clear();
    tweens_->Clear();
    timers_->Clear();
    scene_->ClearNonPersistent();
    epoch_ = nextEpoch++;
    sceneName_ = name;
    sceneBuilders_.at(name)(*scene_);
}

void Engine::ApplicationPause(bool paused) { scene_->BroadcastApplicationPause(paused); }

void Engine::ApplicationQuit() { scene_->BroadcastApplicationQuit(); }

}  // namespace engine
