#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WorkerThreads;

// Clips by asset identifier, made once and kept for the library's whole life, so references and
// pointers to them stay valid as long as the library (the engine's lives as long as the engine).
// Identifiers are `[A-Za-z0-9_/]+` below the assets folder, without the ".json": a sound
// "sounds/coin" is read from <assets>/sounds/coin.json, a track "music/home" from
// <assets>/music/home.json. Never a raw path.
//
// A clip asked for is read and checked at once, so its length is known and a bad file is refused
// on the spot; its samples are synthesized on worker threads, or read from the cache folder when
// an earlier run made them from the same source, and arrive shortly after. Nothing the game
// decides depends on when they arrive: the null device and game code read only the length.
class AudioLibrary {
public:
    explicit AudioLibrary(std::string assetsDir);
    // Clips still being made are given up (their samples never come).
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // A sound effect. Throws AudioDataError when the file is missing or malformed, and
    // std::invalid_argument when the identifier is not one.
    const AudioClip& Get(std::string_view id);
    // A music track; the same refusals as Get.
    const AudioClip& Music(std::string_view id);
    // For game code that can carry on without the sound: a fault is logged once and a short silent
    // stand-in, named "missing:<id>", is returned from then on.
    const AudioClip& GetOrSilence(std::string_view id);
    const AudioClip& MusicOrSilence(std::string_view id);

    // Keeps made clips in this folder between runs (the application gives its data folder's
    // cache/audio); without one every run synthesizes again. Set it before asking for clips.
    void SetCacheFolder(std::string folder);

    // Asks for every track of the folder and waits until all are made, then logs how long it
    // took. Returns the seconds spent synthesizing.
    double PreloadMusic(std::string_view folder = "music");
    // Returns once the samples of every clip asked for so far are ready.
    void WaitUntilReady();
    // Passes on what the workers had to say (a refused cache file, a failed write) to the log, on
    // the calling thread; the engine calls it every tick.
    void Poll();
    // The identifiers of every file of the folder and its subfolders, in ascending name order. A
    // file whose name is no identifier is skipped with a warning, as nothing could ever load it.
    std::vector<std::string> List(std::string_view folder) const;

    // Wall-clock seconds the workers spent synthesizing so far, and how many clips came from
    // synthesis or from the cache, for the start-up log and the benchmarks.
    double renderSeconds() const { return static_cast<double>(renderMicros_.load()) * 1e-6; }
    int synthesizedCount() const { return synthesized_.load(); }
    int cachedCount() const { return cached_.load(); }
    const std::string& assetsDir() const { return assetsDir_; }

    static bool IsIdentifier(std::string_view id);

private:
    using Cache = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;
    const AudioClip& Load(Cache& cache, std::string_view id, bool music);
    const AudioClip& LoadOrSilence(Cache& cache, std::string_view id, bool music);
    void Tell(bool error, std::string line);

    std::string assetsDir_;
    std::optional<ClipCache> clipCache_;
    Cache sounds_;
    Cache music_;
    std::atomic<int64_t> renderMicros_{0};
    std::atomic<int> synthesized_{0};
    std::atomic<int> cached_{0};
    std::mutex messagesMutex_;
    std::vector<std::pair<bool, std::string>> messages_;  // error?, line
    std::atomic<bool> hasMessages_{false};
    // One track synthesizes at a time: each holds buses of its whole length (megabytes a bus),
    // and a first run makes every track at once. Sounds go on beside it.
    std::mutex musicGate_;
    // Last, so that the workers stop before anything they write to goes.
    std::unique_ptr<WorkerThreads> workers_;
};

}  // namespace engine
