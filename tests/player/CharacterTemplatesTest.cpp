/*
 * Checks what the character templates build before any ship fires: the three bodies, their pooled
 * shots, the beam and the hull pictures. The first three tests build bodies on the fixture's ship
 * object and compare them with the gun tables from Shipped(), so retuning the tables needs no new
 * numbers here. The last test builds no body; it registers the hull art and reads pixels back from
 * the atlas.
 */
#include "ShipFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Transform.h"
#include "player/Bullet3.h"
#include "player/Player1.h"
#include "player/Player2.h"
#include "player/Player3.h"
#include "player/ShipArt.h"

#include <string>
#include <vector>

namespace {

class CharacterTemplatesTest : public ShipFixture {};

// Each body hangs under the ship with its hull, its gun point, its hit sparks and its tuning.
TEST_F(CharacterTemplatesTest, BodiesCarryTheirTuning) {
    GunTables t = Shipped();
    const BodyTuning* bodies[] = {&t.character1.body, &t.character2.body, &t.character3.body};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        // The loop index becomes the enum value, so the bodies array must list its entries in the
        // order of TypeCharacter.
        const auto kind = static_cast<TypeCharacter>(k);
        // No tables are passed here, so the comparisons below also hold the default tuning to what
        // Shipped() returns.
        Character& body = CharacterTemplates::Build(kind, *shipObject);
        EXPECT_EQ(body.transform().parent(), &shipObject->transform());
        EXPECT_EQ(body.gameObject().name(), ToString(kind));
        auto* hull = body.gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->spriteName(), bodies[k]->hull);
        EXPECT_NE(engine.renderWorld().textures().Find(bodies[k]->hull), engine::kNoSprite);
        EXPECT_EQ(body.colorWing, bodies[k]->colorWing);
        EXPECT_GE(body.poolEffBullet.list.size(), 5u) << "the hit sparks are made with the body";
    }
}

// Projectiles are triggers on "PlayerBullet" at the tuned speed, started from the gun point.
TEST_F(CharacterTemplatesTest, ProjectilesAreTriggersOnThePlayerBulletLayer) {
    GunTables t = Shipped();
    auto& one = Body<Player1>(TypeCharacter::Character1, t);
    auto& three = Body<Player3>(TypeCharacter::Character3, t);
    EXPECT_EQ(one.trnGun->localPosition(), t.character1.body.gun);
    EXPECT_EQ(three._trnGun->localPosition(), t.character3.body.gun);
    EXPECT_FLOAT_EQ(one.TimeAttack, t.character1.TimeAttack);
    EXPECT_FLOAT_EQ(three._timeAttack, t.character3._timeAttack);
    // Player1's shots go in first and Player3's last, so front() and back() below stand for one
    // ship each. That holds only while neither pool is empty, which the two assertions make sure
    // of.
    std::vector<Bullet*> shots(one.poolBullet.list.begin(), one.poolBullet.list.end());
    shots.insert(shots.end(), three.poolBullet3.list.begin(), three.poolBullet3.list.end());
    ASSERT_FALSE(one.poolBullet.list.empty());
    ASSERT_FALSE(three.poolBullet3.list.empty());
    const int layer = engine::Physics::NameToLayer("PlayerBullet");
    for (Bullet* b : shots) {
        EXPECT_EQ(b->gameObject().layer, layer);
        auto* circle = b->gameObject().GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->isTrigger);
        EXPECT_NE(b->SpriteRender, nullptr);
        // Shots made ahead must wait switched off in the pool until a volley takes them.
        EXPECT_FALSE(b->gameObject().activeSelf());
    }
    EXPECT_FLOAT_EQ(shots.front()->_speed, t.character1.bullet._speed);
    EXPECT_FLOAT_EQ(shots.back()->_speed, t.character3.bullet3._speed);
    // The downcast is valid because the last element came from poolBullet3.
    EXPECT_NE(static_cast<Bullet3*>(shots.back())->particleSystem, nullptr);
}

// Attack is never called here: the glows must be off and the sound source disabled, though its
// clip and loop flag are already set.
TEST_F(CharacterTemplatesTest, BeamIsSetUpAtRest) {
    GunTables t = Shipped();
    auto& beam = Body<Player2>(TypeCharacter::Character2, t);
    EXPECT_TRUE(beam._mask.Contains(engine::Physics::NameToLayer("Enemy")));
    EXPECT_FALSE(beam._mask.Contains(engine::Physics::NameToLayer("PlayerBullet")));
    EXPECT_EQ(beam.DamageLevels, t.character2.DamageLevels);
    ASSERT_FALSE(beam._lighnings.empty());
    // Every bolt must end at the same target object.
    for (engine::LightningBolt* bolt : beam._lighnings) EXPECT_EQ(bolt->endObject(), &beam.trnTarget->gameObject());
    for (engine::GameObject* glow : beam._effectsLighning) EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(beam.audioSource->enabled());
    EXPECT_TRUE(beam.audioSource->loop());
    EXPECT_EQ(beam.audioSource->clip()->name(), t.character2.loopClip);
    EXPECT_EQ(beam.gun->transform().localPosition(), t.character2.body.gun);
}

// Registering twice adds nothing; the hulls are about 1.2 units across and tell apart at a
// glance (their outlines overlap far from wholly).
TEST_F(CharacterTemplatesTest, HullArtIsRegisteredOnceAndDistinct) {
    engine::TextureLibrary& textures = engine.renderWorld().textures();
    CharacterTemplates::RegisterArt(textures);
    // Counted after a first registration, so the result does not depend on whether the fixture had
    // registered the art already.
    const int count = textures.spriteCount();
    CharacterTemplates::RegisterArt(textures);
    EXPECT_EQ(textures.spriteCount(), count);
    textures.Settle();

    const std::string_view hulls[] = {ShipArt::kInterceptor, ShipArt::kGunship, ShipArt::kFighter};
    std::vector<std::vector<bool>> masks;
    for (std::string_view id : hulls) {
        const engine::SpriteFrame& f = textures.frame(textures.Find(id));
        // Pixels over pixels per unit give world units: 120 pixels at 100 per unit are 1.2, and
        // 1.15 to 1.25 passes.
        EXPECT_NEAR(static_cast<float>(f.width) / f.pixelsPerUnit, 1.2f, 0.05f) << id;
        const engine::AtlasPage& page = textures.page(f.page);
        std::vector<bool> mask;
        // Pixels take four bytes with alpha last, and the frame starts at (f.x, f.y) in its page.
        // With a page 256 wide and a frame at (10, 2), pixel (1, 0) has its alpha at (2 * 256 + 10
        // + 1) * 4 + 3 = 2095. Alpha above 128 counts as solid.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                mask.push_back(page.bytes()[(static_cast<size_t>(f.y + y) * page.width + f.x + x) * 4 + 3] > 128);
        masks.push_back(mask);
    }
    for (size_t a = 0; a < masks.size(); ++a) {
        // Starting at a + 1 compares each pair once and no hull with itself.
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int both = 0, either = 0;
            // Index i must mean the same spot in both masks, so the hull frames need equal width
            // and height.
            for (size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            // Shared solid pixels over those solid in either: 60 of 100 gives 0.6 and passes, 80
            // of 100 fails. Two blank hulls give 0 / 0, a NaN, which fails too.
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.75f) << hulls[a] << " vs " << hulls[b];
        }
    }
}

}  // namespace
