#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Viewport.h"
#include "engine/time/Time.h"

namespace engine {

class Ads;
class AudioDevice;
class AudioLibrary;
class PathLibrary;
class Physics;
class PictureDownloader;
class RenderBackend;
class RenderPass;
class RenderWorld;
class Resources;
class RoutineScheduler;
class Scene;
class SkeletonSystem;
class TimerManager;
class TweenManager;
class WorkerThreads;

struct EngineSettings {
    double tick = Time::kDefaultTick;
    uint64_t seed = 1;
    std::string assetsDir = WS_ASSETS_DIR;
};

// The running game world: the clock, the generator, the scene with its objects, and every
// system that advances with the frame. Exactly one exists at a time; components reach it through
// Engine::Current().
class Engine {
public:
    // Art is painted on at most this many threads beside the game's own.
    static constexpr int kMostPainters = 3;

    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineSettings& settings() const { return settings_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return *routines_; }
    TimerManager& timers() { return *timers_; }
    TweenManager& tweens() { return *tweens_; }
    SkeletonSystem& skeletons() { return *skeletons_; }
    Physics& physics() { return *physics_; }
    Resources& resources() { return *resources_; }
    // The waypoint paths of the assets' "paths" folder, read the first time they are asked for.
    // Throws DataError on a bad path file (and again on the next call).
    PathLibrary& paths();
    // The advertising service; the desktop one unless the platform sets another. Null models a
    // build without advertising, which the game must cope with.
    Ads* ads() { return ads_.get(); }
    void SetAds(std::unique_ptr<Ads> ads);
    // Pictures fetched from outside the game; the offline one (nothing is ever fetched) unless
    // the platform sets another. Null models a build without it, which the game must cope with.
    PictureDownloader* pictures() { return pictures_.get(); }
    void SetPictures(std::unique_ptr<PictureDownloader> pictures);

    // Clips by asset identifier, rendered once and kept for the engine's life.
    AudioLibrary& audioLibrary() { return *audioLibrary_; }
    // What is drawn: registered sprites and effects, cameras, generated textures.
    RenderWorld& renderWorld() { return *renderWorld_; }
    // The threads art is painted on while the game goes on: the world's texture library and the
    // canvases' own libraries paint there.
    WorkerThreads& painters() { return *painters_; }

    // Seams filled by the platform; both may stay empty (headless, tests).
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);
    RenderBackend* renderer() { return renderer_; }
    void SetRenderer(RenderBackend* renderer) { renderer_ = renderer; }
    // Where the game picture sits in the output; the platform updates it when the output resizes.
    const Viewport& viewport() const { return viewport_; }
    void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
    // Passes drawn over the world (user interface, console), in their order.
    void AddRenderPass(RenderPass* pass);
    void RemoveRenderPass(RenderPass* pass);
    const std::vector<RenderPass*>& renderPasses() const { return renderPasses_; }

    // One fixed tick, the whole frame in its order.
    void Tick();
    // Draws the current state if a renderer is set.
    void Render();

    // Scenes are built by name. Loading happens at the end of the current tick: every object not
    // marked persistent is freed and every tween, timer and scheduled call is dropped.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Changes with every engine and every scene load: a cached pointer to a scene object is only
    // valid while the epoch it was taken in lasts.
    uint64_t epoch() const { return epoch_; }

    void ApplicationPause(bool paused);
    void ApplicationQuit();

    // Asked for by the game or a script; the platform loop ends after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void LoadPendingScene();

    EngineSettings settings_;
    Time time_;
    Random random_;
    Input input_;
    // First in, last out: every library that paints on it goes before it.
    std::unique_ptr<WorkerThreads> painters_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimerManager> timers_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SkeletonSystem> skeletons_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PathLibrary> paths_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<PictureDownloader> pictures_;
    std::unique_ptr<AudioLibrary> audioLibrary_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<RenderWorld> renderWorld_;  // outlives the scene's drawables
    std::unique_ptr<Scene> scene_;
    RenderBackend* renderer_ = nullptr;
    Viewport viewport_;
    std::vector<RenderPass*> renderPasses_;
    std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
    std::string sceneName_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    uint64_t epoch_ = 0;
};

}  // namespace engine
