/*
 * Checks the library that turns sound and music definitions into clips, mostly against the game's
 * real assets. The tests over those assets guard the data as much as the code: loudness, length,
 * tempo and loop flags must stay within the ranges given here. The others pin the rules for
 * identifiers, caching, listing and missing sounds. Where warnings or errors matter, a log
 * listener collects them in a local vector for the length of the call.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioDataError.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Levels {
    float peak = 0.0f;
    double rms = 0.0;
};

Levels Measure(const AudioClip& clip) {
    Levels levels;
    double sum = 0.0;
    for (size_t i = 0; i < clip.frameCount(); ++i) {
        const float s = clip.Sample(i);
        levels.peak = std::max(levels.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    // Dividing by at least 1 keeps an empty clip at an rms of 0 instead of 0 / 0.
    levels.rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(1, clip.frameCount())));
    return levels;
}

std::string Path(const std::string& id) { return std::string(WS_ASSETS_DIR) + "/" + id + ".json"; }

TEST(AudioLibrary, StarterSoundsAllLoadAtSaneLevelsAndLengths) {
    AudioLibrary library(WS_ASSETS_DIR);
    const std::vector<std::string> ids = library.List("sounds");
    for (const char* needed :
         {"sounds/shot_player", "sounds/shot_enemy", "sounds/explosion_small",
          "sounds/explosion_large", "sounds/explosion_boss", "sounds/coin", "sounds/powerup",
          "sounds/shield", "sounds/warning", "sounds/lightning", "sounds/click", "sounds/star",
          "sounds/complete", "sounds/defeat"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), needed), ids.end()) << needed;
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const AudioClip& clip = library.Get(id);
        EXPECT_EQ(clip.name(), id);
        const Levels levels = Measure(clip);
        // A peak under 0.99 leaves a little headroom below full scale, and the rms floor catches a
        // clip that rendered as silence or nearly so.
        EXPECT_LE(levels.peak, 0.99f);
        EXPECT_GT(levels.rms, 0.02);
        EXPECT_GT(clip.duration(), 0.02);
        EXPECT_LT(clip.duration(), 3.0);
    }
    // Shots fire many times a second; the big moments take their time.
    EXPECT_LT(library.Get("sounds/shot_player").duration(), 0.2);
    EXPECT_LT(library.Get("sounds/click").duration(), 0.1);
    EXPECT_LT(library.Get("sounds/explosion_small").duration(),
              library.Get("sounds/explosion_large").duration());
    EXPECT_LT(library.Get("sounds/explosion_large").duration(),
              library.Get("sounds/explosion_boss").duration());
    EXPECT_GT(library.Get("sounds/complete").duration(), 1.0);
    // Looping is read from the definition file, since the flag belongs to the loaded sound and the
    // checks on the clip above do not cover it.
    for (const char* looping : {"sounds/warning", "sounds/lightning", "sounds/engine"})
        EXPECT_TRUE(LoadSound(Path(looping)).loop) << looping;
}

TEST(AudioLibrary, StarterMusicRendersLoopsOfTwentyToSixtySeconds) {
    AudioLibrary library(WS_ASSETS_DIR);
    const std::vector<std::string> expected = {"music/home", "music/play1", "music/play2",
                                               "music/play3", "music/select"};
    EXPECT_EQ(library.List("music"), expected);
    for (const std::string& id : expected) {
        SCOPED_TRACE(id);
        const MusicDef music = LoadMusic(Path(id));
        const AudioClip& clip = library.Music(id);
        // The rendered length must match the definition to the sample, because even one sample too
        // many or too few would shift the point where the loop joins.
        EXPECT_EQ(static_cast<int64_t>(clip.frameCount()), music.loopSamples());
        // Beats times 60 over tempo gives seconds: 16 bars of 4 beats at 120 would be 32 s. The
        // tolerance is one sample at 44100 Hz.
        EXPECT_NEAR(clip.duration(), music.bars() * music.beatsPerBar * 60.0 / music.tempo,
                    1.0 / 44100);
        EXPECT_GE(clip.duration(), 20.0);
        EXPECT_LE(clip.duration(), 60.0);
        const Levels levels = Measure(clip);
        EXPECT_LE(levels.peak, 0.99f);
        EXPECT_GT(levels.rms, 0.1);
        if (id.starts_with("music/play")) {
            EXPECT_GE(music.tempo, 120.0);
            EXPECT_LE(music.tempo, 150.0);
            EXPECT_GE(music.bars(), 16);
            EXPECT_LE(music.bars(), 32);
        }
    }
    EXPECT_GT(library.renderSeconds(), 0.0);
}

TEST(AudioLibrary, ClipsAreRenderedOnceAndNamedByIdentifierOnly) {
    AudioLibrary library(WS_ASSETS_DIR);
    // Equal addresses prove that the second call returned the stored clip and did not render a new
    // one.
    EXPECT_EQ(&library.Get("sounds/coin"), &library.Get("sounds/coin"));
    // Each entry breaks the form in its own way: empty, parent folder, absolute path, doubled
    // slash, file extension, trailing slash, backslash, space. A malformed name throws
    // invalid_argument, while a well-formed name with no usable sound behind it throws
    // AudioDataError.
    for (const char* bad : {"", "../secret", "/etc/passwd", "sounds//coin", "sounds/coin.json",
                            "sounds/", "sounds\\coin", "sounds/co in"}) {
        EXPECT_FALSE(AudioLibrary::IsIdentifier(bad)) << bad;
        EXPECT_THROW(library.Get(bad), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(AudioLibrary::IsIdentifier("sounds/ui/Click_2"));
    EXPECT_THROW(library.Get("sounds/no_such_sound"), AudioDataError);
    // A track is not a sound effect.
    EXPECT_THROW(library.Get("music/home"), AudioDataError);
}

TEST(AudioLibrary, ListingSkipsFilesNoIdentifierCanName) {
    const auto root = std::filesystem::temp_directory_path() / "ws_audio_library_test";
    std::filesystem::create_directories(root / "sounds" / "ui");
    // Only the hyphenated .json file deserves a warning: it looks like a sound, but no identifier
    // can name it. The .txt file is passed over without a word, hence exactly one warning below.
    for (const char* name :
         {"sounds/b.json", "sounds/ui/a.json", "sounds/my-sound.json", "sounds/notes.txt"})
        std::ofstream(root / name) << "{}";
    std::vector<std::string> warnings;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level level, std::string_view line, const GameObject*) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    const std::vector<std::string> ids = AudioLibrary(root.string()).List("sounds");
    // The listener refers to the local vector and must be removed before the test returns.
    Log::SetListener({});
    Log::SetQuiet(false);
    std::filesystem::remove_all(root);
    EXPECT_EQ(ids, (std::vector<std::string>{"sounds/b", "sounds/ui/a"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("my-sound.json"), std::string::npos);
}

TEST(AudioLibrary, StandInIsSilentAndTheFaultIsLoggedOnce) {
    AudioLibrary library(WS_ASSETS_DIR);
    std::vector<std::string> errors;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level level, std::string_view line, const GameObject*) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    const AudioClip& first = library.GetOrSilence("sounds/no_such_sound");
    // The second request must return the same silent clip and log nothing, so a sound that is
    // missing and asked for often does not fill the log.
    const AudioClip& second = library.GetOrSilence("sounds/no_such_sound");
    Log::SetListener({});
    Log::SetQuiet(false);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.name(), "missing:sounds/no_such_sound");
    // The silent clip still has frames, so playing it is not the special case of an empty clip.
    EXPECT_GT(first.frameCount(), 0u);
    EXPECT_EQ(Measure(first).peak, 0.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_sound.json"), std::string::npos) << errors[0];
}

TEST(AudioLibrary, EngineOwnsOneOverItsAssetsFolder) {
    Engine engine;
    // The engine must hand its configured folder to the library, and the lookup after it shows
    // that clips really load from there.
    EXPECT_EQ(engine.audioLibrary().assetsDir(), engine.settings().assetsDir);
    EXPECT_EQ(engine.audioLibrary().Get("sounds/click").name(), "sounds/click");
}

}  // namespace
}  // namespace engine
