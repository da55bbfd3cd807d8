/*
 * Checks that synthesized sounds are kept on disk and read back only while the stored file is
 * whole and its source unchanged. A later run of the game is played by building another library
 * over the same source and cache folders. The library's two counters tell whether a clip was made
 * or read, and the log lines gathered in said tell whether anything was reported. The last two
 * tests work on the shipped assets instead of the copied ones.
 */
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns a copy because samples() is only a view into the clip. Several tests drop the library at
// the end of the statement and compare the samples afterwards.
std::vector<int16_t> Samples(const AudioClip& clip) {
    std::span<const int16_t> s = clip.samples();
    return {s.begin(), s.end()};
}

std::string Asset(const std::string& id) { return std::string(WS_ASSETS_DIR) + "/" + id + ".json"; }

// A library over a copy of a few of the shipped sounds, so a test may change their sources.
class ClipCacheTest : public testing::Test {
protected:
    ClipCacheTest() {
        for (const char* id : {"sounds/coin", "sounds/click"}) {
            fs::create_directories(fs::path(assets.path()) / "sounds");
            fs::copy_file(Asset(id), fs::path(assets.path()) / (std::string(id) + ".json"));
        }
    }

    // The counters belong to one library, so each new one starts from zero like a fresh run.
    std::unique_ptr<AudioLibrary> Library() {
        auto library = std::make_unique<AudioLibrary>(assets.path());
        library->SetCacheFolder(cache.path() + "/audio");
        return library;
    }

    // Asks for the clip, waits for it and gathers what the workers had to say.
    std::vector<int16_t> Made(AudioLibrary& library, const std::string& id) {
        const AudioClip& clip = library.Get(id);
        // Get returns before the samples need exist, so the wait must come before they are copied
        // out below.
        library.WaitUntilReady();
        Log::SetQuiet(true);
        // In place before Poll, which passes on the workers' messages, and removed right after
        // because the lambda refers to this fixture.
        Log::SetListener([&](Log::Level, std::string_view line, const GameObject*) {
            said.emplace_back(line);
        });
        library.Poll();
        Log::SetListener({});
        Log::SetQuiet(false);
        return Samples(clip);
    }

    std::string CacheFile(const std::string& id) { return cache.path() + "/audio/" + id + ".clip"; }

    ws_test::TempFolder assets;
    ws_test::TempFolder cache;
    // Grows over successive calls to Made; a test that counts the lines of one call has to clear
    // it first.
    std::vector<std::string> said;
};

TEST_F(ClipCacheTest, ALaterRunReadsWhatTheFirstMadeBitForBit) {
    std::vector<int16_t> first;
    {
        // This library is gone before the next is built, so the second can get the clip only from
        // disk or by making it again, and the counters tell which.
        auto library = Library();
        first = Made(*library, "sounds/coin");
        EXPECT_EQ(library->synthesizedCount(), 1);
        EXPECT_EQ(library->cachedCount(), 0);
    }
    EXPECT_TRUE(fs::exists(CacheFile("sounds/coin")));
    auto library = Library();
    EXPECT_EQ(Made(*library, "sounds/coin"), first);
    EXPECT_EQ(library->synthesizedCount(), 0);
    EXPECT_EQ(library->cachedCount(), 1);
    EXPECT_TRUE(said.empty());
    // And it is what the synthesizer makes.
    EXPECT_EQ(first, Samples(RenderSound(LoadSound(Asset("sounds/coin")), "coin")));
}

TEST_F(ClipCacheTest, AChangedSourceIsSynthesizedAgain) {
    std::vector<int16_t> before = Made(*Library(), "sounds/coin");
    const fs::path source = fs::path(assets.path()) / "sounds/coin.json";
    std::string text = ws_test::ReadAll(source.string());
    // One note is swapped for another of the same length, so the source keeps its size and only
    // its content gives the change away. Should the note be absent, find returns npos and replace
    // throws, so the test cannot pass on an unchanged source.
    text.replace(text.find("\"B5\""), 4, "\"C6\"");
    std::ofstream(source, std::ios::binary | std::ios::trunc) << text;

    auto library = Library();
    std::vector<int16_t> after = Made(*library, "sounds/coin");
    EXPECT_EQ(library->synthesizedCount(), 1);
    EXPECT_NE(after, before);
    EXPECT_TRUE(said.empty()) << "a stale file is no fault";
    // The file now holds the new sound.
    auto again = Library();
    // A third library reads the clip without making it, which proves that the stale file was
    // overwritten and not just passed over.
    EXPECT_EQ(Made(*again, "sounds/coin"), after);
    EXPECT_EQ(again->cachedCount(), 1);
}

TEST_F(ClipCacheTest, ADamagedFileIsRefusedWithItsFaultAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(std::string& bytes)> damage;
        const char* fault;
    };
    // The damage runs from gross to subtle. One flipped bit in the middle leaves the length as it
    // was, so it takes the checksum to notice it.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, "not a clip file"},
        {"another format", [](std::string& b) { b[0] = 'X'; }, "not a clip file"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 10); }, "bytes long"},
        {"one sample changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
        {"another length", [](std::string& b) { b[16] ^= 1; }, "frames"},
    };
    const std::vector<int16_t> good = Made(*Library(), "sounds/click");
    const std::string file = CacheFile("sounds/click");
    const std::string kept = ws_test::ReadAll(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy of the good bytes, so faults do not add up from case to
        // case.
        std::string bytes = kept;
        c.damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        said.clear();
        auto library = Library();
        EXPECT_EQ(Made(*library, "sounds/click"), good);
        EXPECT_EQ(library->synthesizedCount(), 1);
        // Exactly one message is wanted, naming both the file and the fault. ASSERT stops here
        // otherwise, as said[0] is read next.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(file), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.fault), std::string::npos) << said[0];
        // Equal byte for byte, so making a clip file again from the same source must always give
        // the same content.
        EXPECT_EQ(ws_test::ReadAll(file), kept) << "the file is made again";
    }
}

TEST_F(ClipCacheTest, EveryClipIsAsLongAtOnceAsItComesOut) {
    // Game code reads a clip's length before its samples exist; the two must agree.
    AudioLibrary library(WS_ASSETS_DIR);
    for (const std::string& id : library.List("sounds")) {
        const AudioClip& clip = library.Get(id);
        // The length is read straight after Get, with no WaitUntilReady between, and compared with
        // a sound rendered here independently.
        EXPECT_EQ(clip.frameCount(), RenderSound(LoadSound(Asset(id)), id).frameCount()) << id;
        EXPECT_EQ(clip.samples().size(), clip.frameCount()) << id;
    }
    const AudioClip& track = library.Music("music/play1");
    EXPECT_EQ(track.frameCount(), RenderMusic(LoadMusic(Asset("music/play1")), "t").frameCount());
    EXPECT_EQ(track.samples().size(), track.frameCount());
}

TEST_F(ClipCacheTest, ALibraryMayGoWhileItsClipsAreBeingMade) {
    // Each round destroys its library without waiting for the clips it has just asked for, so the
    // destructor has to cope with work still under way. The rounds share one cache folder and so
    // also meet what the earlier ones left.
    for (int i = 0; i < 3; ++i) {
        AudioLibrary library(WS_ASSETS_DIR);
        library.SetCacheFolder(cache.path() + "/audio");
        for (const std::string& id : library.List("music")) library.Music(id);
        for (const std::string& id : library.List("sounds")) library.Get(id);
    }
    // Whatever was written is whole: a later library reads it or makes it again, silently.
    AudioLibrary library(WS_ASSETS_DIR);
    library.SetCacheFolder(cache.path() + "/audio");
    // The name passed to RenderSound differs from the clip's own and must not affect the samples.
    EXPECT_EQ(Made(library, "sounds/coin"), Samples(RenderSound(LoadSound(Asset("sounds/coin")), "c")));
    EXPECT_TRUE(said.empty());
    // A name with .tmp- in it would be a write abandoned half-way, so the whole cache tree is
    // searched for one.
    for (const auto& entry : fs::recursive_directory_iterator(cache.path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine
