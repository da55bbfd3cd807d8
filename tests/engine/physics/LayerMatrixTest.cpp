/*
 * Checks how layer names and touch rules are read from JSON and answered as indices, masks and
 * pair tests. Parse is fed text directly, with the file name passed in only for use in errors;
 * Load reads the layer file from the assets directory. The last test goes through the whole
 * engine, whose constructor must fail when that file is absent and leave nothing behind that
 * hinders the next engine.
 */
#include "engine/Engine.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/resource/DataError.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace physics_test {
namespace {

using engine::LayerMatrix;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Turns the outcome into text so that one table can check every row. "(accepted)" lacks the
// "bad.json: " prefix, so input that parses by mistake fails its row and the loop goes on.
std::string ErrorOf(const std::string& text) {
    try {
        LayerMatrix::Parse(text, "bad.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(accepted)";
}

std::string ManyLayers(int count) {
    std::string list;
    // The comma goes in front of every name but the first: a count of 2 gives "L0", "L1".
    for (int i = 0; i < count; ++i) list += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    return R"({"version": 1, "layers": [)" + list + "]}";
}

TEST(LayerMatrixTest, RefusesBadFilesNamingThePlaceAndTheFault) {
    struct Case {
        std::string text;
        const char* place;
        const char* fault;
    };
    // Ends after a comma, so each row that uses it adds one more key and the closing brace. Layers
    // A and B are valid, which leaves the added key as the only fault.
    const std::string head = R"({"version": 1, "layers": ["A", "B"], )";
    const Case cases[] = {
        {"{\n  \"version\": 1,\n  \"layers\": [\"A\",]\n}", "line 3, column 18", "malformed JSON"},
        {"", "line 1, column 1", "malformed JSON"},
        {"[]", "", "expected an object"},
        {R"({"layers": ["A"]})", "/version", "missing"},
        {R"({"version": 2, "layers": ["A"]})", "/version", "unsupported version 2"},
        {R"({"version": "1", "layers": ["A"]})", "/version", "unsupported version \"1\""},
        {R"({"version": 1})", "/layers", "missing"},
        {R"({"version": 1, "layers": "A"})", "/layers", "expected a list of layer names"},
        {R"({"version": 1, "layers": []})", "/layers", "at least one layer"},
        {R"({"version": 1, "layers": ["A", 7]})", "/layers/1", "expected a layer name"},
        {R"({"version": 1, "layers": [""]})", "/layers/0", "empty layer name"},
        {R"({"version": 1, "layers": ["A", "B", "A"]})", "/layers/2", "duplicate layer 'A'"},
        {ManyLayers(33), "/layers", "33 layers; at most 32"},
        {head + R"("neverTouch": [["A", "A"], ["B", "Ghost"]]})", "/neverTouch/1/1",
         "unknown layer 'Ghost'"},
        {head + R"("neverTouch": [["A"]]})", "/neverTouch/0", "expected a pair"},
        {head + R"("neverTouch": {"A": "B"}})", "/neverTouch", "expected a list of layer pairs"},
        {head + R"("touchOnly": {"Ghost": ["A"]}})", "/touchOnly/Ghost", "unknown layer 'Ghost'"},
        {head + R"("touchOnly": {"A": ["B", "Ghost"]}})", "/touchOnly/A/1",
         "unknown layer 'Ghost'"},
        {head + R"("touchOnly": {"A": "B"}})", "/touchOnly/A", "expected a list of layer names"},
        {head + R"("neverTuoch": []})", "/neverTuoch", "unknown key"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.text);
        EXPECT_THAT(error, StartsWith("bad.json: ")) << c.text;
        // The added ": " marks the end of the place, so "/layers" is not satisfied by an error
        // reported at "/layers/1".
        EXPECT_THAT(error, HasSubstr(std::string(c.place) + ": ")) << c.text;
        EXPECT_THAT(error, HasSubstr(c.fault)) << c.text;
    }
}

TEST(LayerMatrixTest, PairsTouchUnlessARuleSaysOtherwise) {
    LayerMatrix m = LayerMatrix::Parse(R"({
        "version": 1,
        "layers": ["A", "B", "C", "D"],
        "neverTouch": [["A", "B"]],
        "touchOnly": {"D": ["A", "D"]}
    })",
                                       "test.json");
    ASSERT_EQ(m.count(), 4);
    EXPECT_EQ(m.NameToLayer("C"), 2);
    EXPECT_EQ(m.NameToLayer("c"), -1);
    EXPECT_EQ(m.LayerToName(3), "D");
    EXPECT_EQ(m.LayerToName(4), "");
    // Read as rows[a][b]. The rule for D is written only under D yet works both ways: B and C lose
    // D in their own rows as well. A with B is off through neverTouch.
    const char* rows[] = {
        // A B C D
        "1011",  // A
        "0110",  // B
        "1110",  // C
        "1001",  // D
    };
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(m.Touches(a, b), rows[a][b] == '1') << m.LayerToName(a) << m.LayerToName(b);
    // Indices run from 0 to 3 here; one past the end and a negative one both answer false.
    EXPECT_FALSE(m.Touches(0, 4));
    EXPECT_FALSE(m.Touches(-1, 0));
    // Bit i stands for layer i, so B (1) and D (3) give 0b1010. Row B touches layers 1 and 2,
    // hence 0b0110.
    EXPECT_EQ(m.GetMask({"B", "D"}).bits, 0b1010u);
    EXPECT_EQ(m.TouchMask(1).bits, 0b0110u);

    // 32 is the largest count accepted, and layer 31 uses the top bit of the mask. Without rules
    // every pair touches, so all bits are set.
    LayerMatrix full = LayerMatrix::Parse(ManyLayers(32), "full.json");
    EXPECT_TRUE(full.Touches(31, 31));
    EXPECT_TRUE(full.Touches(0, 31));
    EXPECT_EQ(full.TouchMask(31).bits, ~0u);
}

TEST(LayerMatrixTest, ShippedFileNamesTheGameLayersInOrder) {
    LayerMatrix m = LayerMatrix::Load(std::string(WS_ASSETS_DIR) + "/physics/layers.json");
    const char* names[] = {"Default", "Player", "PlayerBullet", "Enemy", "Item", "UI"};
    ASSERT_EQ(m.count(), 6);
    // A layer's number is its position in the file, so reordering the list there would change
    // these numbers.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.NameToLayer(names[i]), i);
    // Items are for the ship alone.
    EXPECT_EQ(m.TouchMask(m.NameToLayer("Item")), m.GetMask({"Player"}));
}

TEST(LayerMatrixTest, AnEngineWithoutItsLayerFileRefusesToStart) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "wingstorm-no-layers";
    std::filesystem::create_directories(dir);
    engine::EngineSettings settings;
    settings.assetsDir = dir.string();
    try {
        engine::Engine engine(settings);
        ADD_FAILURE() << "started without a layer file";
    } catch (const engine::DataError& e) {
        EXPECT_THAT(e.file(), HasSubstr("physics/layers.json"));
        EXPECT_THAT(e.fault(), HasSubstr("No such file"));
    }
    // An object whose constructor throws gets no destructor call of its own, so the failed engine
    // must no longer be registered as current by the time the exception gets out.
    EXPECT_FALSE(engine::Engine::HasCurrent());
    engine::Engine next;  // and a later engine starts as usual
    EXPECT_EQ(engine::Physics::NameToLayer("Enemy"), 3);
}

}  // namespace
}  // namespace physics_test
