#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Clips by asset identifier, rendered once and kept for the library's whole life, so references
// and pointers to them stay valid as long as the library (the engine's lives as long as the
// engine). Identifiers are `[A-Za-z0-9_/]+` below the assets folder, without the ".json": a sound
// "sounds/coin" is read from <assets>/sounds/coin.json, a track "music/home" from
// <assets>/music/home.json. Never a raw path.
class AudioLibrary {
public:
    explicit AudioLibrary(std::string assetsDir);

    // A sound effect. Throws AudioDataError when the file is missing or malformed, and
    // std::invalid_argument when the identifier is not one.
    const AudioClip& Get(std::string_view id);
    // A music track, rendered on first use; the same refusals as Get.
    const AudioClip& Music(std::string_view id);
    // For game code that can carry on without the sound: a fault is logged once and a short silent
    // stand-in, named "missing:<id>", is returned from then on.
    const AudioClip& GetOrSilence(std::string_view id);
    const AudioClip& MusicOrSilence(std::string_view id);

    // Renders every track of the folder now rather than on first use, and logs how long it took.
    // Returns the seconds spent.
    double PreloadMusic(std::string_view folder = "music");
    // The identifiers of every file of the folder and its subfolders, in ascending name order. A
    // file whose name is no identifier is skipped with a warning, as nothing could ever load it.
    std::vector<std::string> List(std::string_view folder) const;

    // Wall-clock seconds spent rendering so far, for the start-up log and the benchmark.
    double renderSeconds() const { return renderSeconds_; }
    const std::string& assetsDir() const { return assetsDir_; }

    static bool IsIdentifier(std::string_view id);

private:
    using Cache = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;
    const AudioClip& Load(Cache& cache, std::string_view id, bool music);
    const AudioClip& LoadOrSilence(Cache& cache, std::string_view id, bool music);

    std::string assetsDir_;
    Cache sounds_;
    Cache music_;
    double renderSeconds_ = 0.0;
};

}  // namespace engine
