/*
 * Runs the asset checks over the shipped folder and over a private copy that each test may damage.
 * The fixture copies the assets into a temporary folder before each test, so broken files never
 * reach the shipped ones or another test. A test overwrites, adds or removes files in the copy,
 * runs a check on it, and searches the text of the returned faults for an expected piece. An empty
 * fault list means the assets are fit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetCheck.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class AssetCheckTest : public testing::Test {
protected:
    ws_test::TempFolder folder;
    // Must stay below folder: members are initialised in declaration order, and this path is built
    // from the folder's.
    fs::path root = fs::path(folder.path()) / "assets";

    void SetUp() override { fs::copy(WS_ASSETS_DIR, root, fs::copy_options::recursive); }

    // The stream is a temporary, so the file is closed, with its text written out, by the end of
    // the statement and a check on the next line reads all of it. The directory must exist
    // already; a stream creates only the file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

    // A plain substring search over the whole line, so callers may pass a file name, a relative
    // path or the start of a message.
    static bool Mentions(const std::vector<app::Fault>& faults, const std::string& text) {
        for (const app::Fault& f : faults)
            if (f.Line().find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AssetCheckTest, TheShippedAssetsAreFit) {
    EXPECT_TRUE(app::CheckAssets(WS_ASSETS_DIR).empty());
    EXPECT_TRUE(app::CheckStartupAssets(WS_ASSETS_DIR).empty());
}

TEST_F(AssetCheckTest, ListsOneLinePerFaultNamingTheFile) {
    Write("physics/layers.json", "{ \"version\": 1, \"layers\": [");
    Write("Maps/Map2.json", R"({"version": 1, "Waves": [{"TypeEnemy": "enemy99"}]})");

    std::vector<app::Fault> faults = app::CheckAssets(root.string());
    EXPECT_TRUE(Mentions(faults, "layers.json"));
    EXPECT_TRUE(Mentions(faults, "Maps/Map2.json"));
    EXPECT_FALSE(Mentions(faults, "Maps/Map1.json")) << "a good level gives no line";

    // Taken before the file is damaged, this shows that the later fault comes from the write.
    // Files broken earlier stay broken through the test, so it looks for names and doesn't count
    // faults.
    EXPECT_FALSE(Mentions(faults, "guns.json"));
    Write("player/guns.json", "{}");
    Write("player/ship.json", "[]");
    faults = app::CheckAssets(root.string());
    EXPECT_TRUE(Mentions(faults, "player/guns.json"));
    EXPECT_TRUE(Mentions(faults, "player/ship.json"));

    Write("paths/broken.json", R"({"version": 1, "paths": [{"name": "X", "start": [0, 0], "points": []}]})");
    faults = app::CheckAssets(root.string());
    EXPECT_TRUE(Mentions(faults, "broken.json"));
}

// Everything the game loads is checked, each fault with its file, place and limit, and the
// start-up check is the same but for the levels, which are checked when played.
TEST_F(AssetCheckTest, ChecksEverythingTheGameLoads) {
    struct Case {
        const char* file;
        std::string text;  // empty: the file is removed
        const char* fault;
        // False demands that the start-up check stay silent about this fault; it holds for the two
        // level files and the added skeleton.
        bool atStartup;
    } cases[] = {
        {"skeletons/pet1.json", R"({"version": 1})", "skeletons/pet1.json: missing", true},
        {"skeletons/extra.json",
         R"({"version": 1, "bones": [{"name": "root"}],
             "parts": [{"name": "p", "bone": "root", "drawable": "demo/drone_wnig"}]})",
         "skeletons/extra.json: /parts/0/drawable: no picture is named \"demo/drone_wnig\"", false},
        {"sounds/hit.json", R"({"version": 1, "waveform": "sine", "frequency": 1e400})",
         "sounds/hit.json: /frequency: the number 1e400 is beyond the range of a double", true},
        {"sounds/coin.json", "", "sounds/coin.json: missing: the game plays this sound", true},
        {"music/home.json", R"({"version": 1})", "music/home.json: /tempo", true},
        {"Data.xml", "<Root>", "Data.xml: not well-formed XML", true},
        {"player/guns.json", "", "player/guns.json: cannot read", true},
        {"Maps/Map4.json",
         R"({"version": 1, "lsDataInfoEnemy": {"enemy1": {"Speed": 2, "Delay": 0, "Health": 3}},
             "Waves": [{"posStart": [4, 1], "CountEnemy": 1000000000}]})",
         "Maps/Map4.json: /Waves/0/CountEnemy: must be at most 100", false},
        {"MapsEndLess/2.json", R"({"version": 1, "Waves": [{"Delay": 1e400}]})",
         "MapsEndLess/2.json: /Waves/0/Delay: the number 1e400 is beyond the range of a double",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Empty text stands for a file that was not there, and the undo step below then removes
        // what the row added.
        const std::string before = ws_test::ReadAll((root / c.file).string());
        if (c.text.empty())
            fs::remove(root / c.file);
        else
            Write(c.file, c.text);
        EXPECT_TRUE(Mentions(app::CheckAssets(root.string()), c.fault));
        EXPECT_EQ(Mentions(app::CheckStartupAssets(root.string()), c.fault), c.atStartup);
        // Undone before the next row, so each row is checked with only its own damage in place.
        if (before.empty())
            fs::remove(root / c.file);
        else
            Write(c.file, before);
    }
    EXPECT_TRUE(app::CheckAssets(root.string()).empty()) << "every file put back";
}

TEST_F(AssetCheckTest, AMissingAssetsFolderIsOneFault) {
    const std::vector<app::Fault> faults = app::CheckStartupAssets(folder / "nowhere");
    // The count shows that a missing folder doesn't also bring a fault for each file inside it.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].Line(), folder / "nowhere" + ": there is no such assets folder");
}

}  // namespace
