/*
 * Checks the enemy templates that are built from data files. One test instantiates every kind and
 * compares it with a table of expected values written out by hand. The others work on a temporary
 * copy of the shipped assets, damage one file at a time, and expect EnemyTemplates::Check to
 * report that single fault with its file and its place.
 */
#include "level/EnemyTemplates.h"

#include "bosses/HealthBar.h"
#include "enemies/AttackTell.h"
#include "enemies/EnemyKind.h"
#include "enemies/HitFlash.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The move step of each kind: box x, box y, time.
struct Box {
    float x0, x1, y0, y1, t0, t1;
};

TEST(EnemyTemplatesTest, EveryShippedKindIsBuiltFromItsFileAsTheKindsTableSays) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    // Position = kind - 1.
    const Box boxes[] = {
        {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4},
        {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4},
        {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4},
        {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, -4, 4, 2.5f, 4}, {-3, 3, 0, 4, 2.5f, 4},  {-2, 2, 0, 4, 2.5f, 4},
        {-2, 2, -1, 4, 2.5f, 4}, {-2, 2, -1, 4, 0.8f, 4}, {-2, 2, 0, 4, 2, 3},      {-2, 2, -1, 4, 2.5f, 4},
        {-2, 2, -1, 4, 2, 3},    {-2, 2, -1, 4, 1, 2},    {-2.5f, 2.5f, -3, 4, 2.5f, 4}, {-3, 3, -1, 4, 2.5f, 4},
        {-3, 3, -1, 4, 3, 5},    {-3, 3, -1, 4, 3, 5},
    };
    // The loop reads boxes[k] for every kind, so a new kind without a row here stops the build
    // instead of reading past the end of the table.
    static_assert(std::size(boxes) == EnemyTemplates::kEnemyKinds);
    const engine::TextureLibrary& textures = engine.renderWorld().textures();
    for (int k = 0; k < EnemyTemplates::kEnemyKinds; ++k) {
        const auto kind = static_cast<TypeEnemy>(k);
        SCOPED_TRACE(ToString(kind));
        engine::GameObject& o = engine.scene().Instantiate(EnemyTemplates::ForEnemy(kind).prefab);
        auto* e = o.GetComponent<EnemyKind>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->_settings.Type, kind);
        EXPECT_FALSE(o.activeSelf()) << "handed out inactive";
        EXPECT_EQ(o.layer, engine::Physics::NameToLayer("Enemy"));
        ASSERT_NE(o.GetComponent<engine::CircleCollider2D>(), nullptr);
        EXPECT_TRUE(o.GetComponent<engine::CircleCollider2D>()->isTrigger);
        ASSERT_NE(e->trnCenter, nullptr);
        EXPECT_NE(e->hitFlash, nullptr);
        EXPECT_NE(e->tell, nullptr);
        const Box& b = boxes[k];
        // Compared exactly: a number such as 0.8 in the file has to arrive as the very float that
        // 0.8f is here.
        EXPECT_EQ(e->box.x0, b.x0);
        EXPECT_EQ(e->box.x1, b.x1);
        EXPECT_EQ(e->box.y0, b.y0);
        EXPECT_EQ(e->box.y1, b.y1);
        EXPECT_EQ(e->box.t0, b.t0);
        EXPECT_EQ(e->box.t1, b.t1);
        // The mini-bosses are kinds 15 to 22: a bar and 10 to 14 coins.
        const bool mini = k >= 14 && k <= 21;
        // k counts from 0, so kinds 15 to 22 are k = 14 to 21. A health bar on any other kind
        // fails just as a missing one does.
        EXPECT_EQ(e->isMiniBoss, mini);
        EXPECT_EQ(e->HealthBar != nullptr, mini);
        const engine::SkeletonData& data = *e->_settings.skeAni->data();
        EXPECT_EQ(e->_settings.skeAni->state().currentAnimationName(), e->STATE_IDLE) << "it starts idling";
        // Idle never fires: an event in it would reach the attack handlers of idling enemies.
        EXPECT_TRUE(data.FindAnimation(e->STATE_IDLE)->events.empty());
        // A drawable that the texture library does not know comes back as kNoSprite. The lookup is
        // made after the kind has been instantiated, through a reference, so it sees whatever
        // sprites the library holds by then.
        for (const engine::PartData& part : data.parts())
            EXPECT_NE(textures.Find(part.drawable), engine::kNoSprite) << part.drawable << " is painted";
    }
}

class EnemyTemplateFileTest : public testing::Test {
protected:
    ws_test::TempFolder folder;
    fs::path root;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        root = folder.path();
        // The whole tree is copied because the check reads both the enemies and the skeletons
        // folder under one root, and the tests must not write into the shipped files.
        fs::copy(WS_ASSETS_DIR, root, fs::copy_options::recursive);
    }
    std::string Read(const std::string& file) {
        std::ifstream in(root / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next Check reads it. Opening it this way also drops the old content.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
};

TEST_F(EnemyTemplateFileTest, TheShippedTemplatesPassTheCheck) {
    EXPECT_EQ(EnemyTemplates::Check(root.string()), std::vector<std::string>{});
}

TEST_F(EnemyTemplateFileTest, ABadTemplateIsRefusedNamingItsFileThePlaceAndTheFault) {
    // One damage to the file: the text to find, what to put in its place, and a piece of the
    // message that must come back.
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    };
    const std::string original = Read("enemies/enemy12.json");
    for (const Case& c : {
             Case{R"("STATE_ATTACK": "attack")", R"("STATE_ATTACK": "atack")", "/settings/STATE_ATTACK: the skeleton"},
             Case{R"("EVENT_ATTACK2": "slash_right")", R"("EVENT_ATTACK2": "slash")", "/settings/EVENT_ATTACK2: no animation"},
             Case{R"("bullet": "BulletEnemy12")", R"("bullet": "Laser")", "/bullets/bullet: no bullet template"},
             Case{R"("trnGun2")", R"("trnGun3")", "/points/trnGun2: missing"},
             Case{R"("burstSize")", R"("burstSise")", "/burstSise: unknown field"},
             Case{R"("color": "#a8e040")", R"("color": "green")", "/color: expected"},
             Case{R"("seconds": [2.5, 4])", R"("seconds": [4, 2.5])", "/move/seconds: the range runs backwards"},
         }) {
        SCOPED_TRACE(c.to);
        // Each case starts again from the unharmed text, so the faults do not pile up from one
        // case to the next.
        std::string text = original;
        const size_t at = text.find(c.from);
        // If the shipped file no longer holds the text, the test stops here with a clear failure;
        // replace() would throw on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        Write("enemies/enemy12.json", text);
        const std::vector<std::string> faults = EnemyTemplates::Check(root.string());
        // Exactly one fault: a single mistake must not set off follow-up messages. Renaming
        // trnGun2 to trnGun3, for example, may report only the missing point and not the surplus
        // one.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("enemies/enemy12.json"), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];
    }
    // Puts the enemy file right again first, so the cut-off skeleton JSON written next is the only
    // thing left to report.
    Write("enemies/enemy12.json", original);
    Write("skeletons/enemy7.json", "{");
    const std::vector<std::string> faults = EnemyTemplates::Check(root.string());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("skeletons/enemy7.json"), std::string::npos) << faults[0];
}

}  // namespace
