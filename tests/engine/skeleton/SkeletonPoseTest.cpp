/*
 * Checks the posed bones and parts that a SkeletonAnimation computes, and the BoneLinks that tie
 * scene objects to bones. Most tests set an animation, run some ticks of 1/60 s and compare the
 * pose with values worked out by hand. A pose is read in skeleton space, or in world space with
 * the object's transform applied. Expected values depend on the number of ticks since
 * SetAnimation, so adding or moving a Run call shifts the checks after it.
 */
#include "engine/skeleton/BoneLink.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::BoneLink;
using engine::Color;
using engine::SkeletonAnimation;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

constexpr float kTol = 1e-4f;

// Copies the value first, so an expression passed as actual is evaluated once, and the do-while
// makes the macro a single statement.
#define EXPECT_NEAR2(actual, ex, ey)          \
    do {                                      \
        Vector2 a_ = (actual);                \
        EXPECT_NEAR(a_.x, (ex), kTol) << "x"; \
        EXPECT_NEAR(a_.y, (ey), kTol) << "y"; \
    } while (0)

// Angles compare modulo a turn.
#define EXPECT_ANGLE(actual, expected) \
    EXPECT_NEAR(engine::DeltaAngle((actual), (expected)), 0.0f, 1e-3f)

#define EXPECT_COLOR(actual, er, eg, eb, ea) \
    do {                                     \
        Color c_ = (actual);                 \
        EXPECT_NEAR(c_.r, (er), kTol);       \
        EXPECT_NEAR(c_.g, (eg), kTol);       \
        EXPECT_NEAR(c_.b, (eb), kTol);       \
        EXPECT_NEAR(c_.a, (ea), kTol);       \
    } while (0)

class SkeletonPoseTest : public SkeletonFixture {
  protected:
    const engine::PosedBone& Bone(const char* name) { return *skeleton.FindBone(name); }
    const engine::PosedPart& Part(const char* name) {
        for (const auto& p : skeleton.parts())
            if (p.data->name == name) return p;
        throw std::out_of_range(name);
    }
    // The skeleton's object moved and turned, so that every check also covers the root transform.
    void PlaceObject() {
        // With this placement a point (x, y) in skeleton space lands at (2 - y, 3 + x) in the
        // world, the formula behind the expected positions in the tests that call it.
        object.transform().SetPosition({2, 3, 0});
        object.transform().SetLocalAngle(90);
    }
};

TEST_F(SkeletonPoseTest, SetupPoseSitsInTheObjectsSpaceAndPartsComeInDrawingOrder) {
    PlaceObject();
    Run(1);
    // body (0, 0.5) turned 90 about (2, 3); gun 1 along body's x, itself turned 90 more.
    EXPECT_NEAR2(Bone("body").world.origin(), 1.5f, 3.0f);
    EXPECT_NEAR2(Bone("body").skeleton.origin(), 0.0f, 0.5f);
    EXPECT_NEAR2(Bone("gun").world.origin(), 1.5f, 4.0f);
    EXPECT_ANGLE(Bone("gun").world.angle(), 180.0f);
    EXPECT_NEAR2(Bone("wing").world.scale(), 2.0f, 1.0f);
    // The gun part sits 0.5 along the gun's own x axis.
    EXPECT_NEAR2(Part("gun").world.origin(), 1.0f, 4.0f);
    std::vector<std::string> order;
    for (const auto& p : skeleton.parts()) order.push_back(p.data->name);
    EXPECT_THAT(order, ElementsAre("wing", "body", "gun"));
}

TEST_F(SkeletonPoseTest, SkeletonMadeAfterTheStepIsPosedBeforeItIsDrawn) {
    auto& late = engine.scene().CreateObject("late");
    late.transform().SetPosition({1, 1, 0});
    auto& posed = late.AddComponent<SkeletonAnimation>(data);
    // No tick runs between AddComponent and this read, so the pose has to be ready without one:
    // the gun's setup place (1, 0.5) moved by (1, 1).
    EXPECT_NEAR2(posed.FindBone("gun")->world.origin(), 2.0f, 1.5f);
}

TEST_F(SkeletonPoseTest, KeysInterpolateLinearlyOrHoldWhenStepped) {
    state.SetAnimation(0, "idle", true);
    Run(15);  // 0.25 s: halfway up the body's 0 -> 1 key pair, over its setup y of 0.5
    EXPECT_NEAR2(Bone("body").world.origin(), 0.0f, 1.0f);

    state.ClearTrack();
    state.SetAnimation(0, "attack", false);
    Run(14);
    // Stepped: the first key's 0 holds until the key at 0.25 s.
    EXPECT_ANGLE(Bone("gun").skeleton.angle(), 90.0f);
    // Frame 15 is 0.25 s, and a key applies from its own time on: its -90 is added to the setup
    // angle of 90, giving 0.
    Run(1);
    EXPECT_ANGLE(Bone("gun").skeleton.angle(), 0.0f);
    Run(9);  // 0.4 s: 60 % of the way from -90 back to 0
    EXPECT_ANGLE(Bone("gun").skeleton.angle(), 90.0f - 36.0f);
}

TEST_F(SkeletonPoseTest, CrossFadeBlendsTheReplacedPoseIntoTheNewOne) {
    state.SetAnimation(0, "idle", true);
    Run(10);
    state.SetAnimation(0, "move", true);
    Run(3);  // half of the 0.1 s fade
    // The replaced animation keeps advancing during the fade: idle stands at 10 + 3 = 13 frames,
    // which gives 0.433 for its body key. move is at 3 frames, so its root x is 0.2. At half
    // weight the root stands at (0.1, 0) and the body at (0.1, 0.717).
    const float idleBodyY = (13.0f / 60.0f) / 0.5f;
    const float moveRootX = 2.0f * (3.0f / 60.0f) / 0.5f;
    EXPECT_NEAR2(Bone("root").skeleton.origin(), 0.5f * moveRootX, 0.0f);
    EXPECT_NEAR2(Bone("body").skeleton.origin(), 0.5f * moveRootX, 0.5f + 0.5f * idleBodyY);
    // Scale keys multiply the setup scale of (2, 1): a tenth of the way through its key pair move
    // gives (1.9, 1.1), and the even blend with idle's unchanged (2, 1) gives (1.95, 1.05).
    const float moveWingX = 2.0f * (1.0f - 0.5f * 0.1f), moveWingY = 1.0f + 0.1f;
    EXPECT_NEAR2(Bone("wing").skeleton.scale(), (2.0f + moveWingX) / 2, (1.0f + moveWingY) / 2);
    Run(3);
    EXPECT_NEAR2(Bone("body").skeleton.origin(), 2.0f * (6.0f / 60.0f) / 0.5f, 0.5f);
}

TEST_F(SkeletonPoseTest, CrossFadeTurnsTheShortWay) {
    // Averaging 170 and -170 directly would give 0, the opposite direction. The short way is 20
    // degrees across 180, so the midpoint of the fade has to be 180.
    auto turning = engine::SkeletonData::FromText(R"({
        "version": 1,
        "bones": [ { "name": "arm" } ],
        "animations": {
            "left": { "duration": 1, "bones": { "arm": { "rotate": [ { "time": 0, "angle": 170 } ] } } },
            "right": { "duration": 1, "bones": { "arm": { "rotate": [ { "time": 0, "angle": -170 } ] } } }
        }
    })",
                                                  "turning.json");
    // state was bound before the data changed and is used again below, so SetData has to keep the
    // same AnimationState object.
    skeleton.SetData(turning);
    state.SetAnimation(0, "left", true);
    Run(1);
    state.SetAnimation(0, "right", true);
    Run(3);
    EXPECT_ANGLE(skeleton.FindBone("arm")->skeleton.angle(), 180.0f);
}

TEST_F(SkeletonPoseTest, TintMultipliesEveryPartsAnimatedColour) {
    skeleton.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    Run(1);
    EXPECT_COLOR(Part("gun").color, 0.5f, 0.25f, 0.125f, 0.5f);
    EXPECT_COLOR(Part("wing").color, 128.0f / 255.0f * 0.5f, 0.5f, 0.0f, 0.8f * 0.5f);
    state.SetAnimation(0, "hurt", false);
    Run(9);  // 0.15 s: 60 % of the way from red to white
    EXPECT_COLOR(Part("body").color, 0.5f, 0.3f, 0.3f, 0.5f);
    skeleton.SetColor(Color::White());
    Run(1);
    EXPECT_COLOR(Part("body").color, 1.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f);
}

TEST_F(SkeletonPoseTest, FollowerTracksTheBonesWorldTransform) {
    PlaceObject();
    auto& holder = engine.scene().CreateObject("holder");
    holder.transform().SetPosition({5, 5, 0});
    holder.transform().SetLocalAngle(45);
    auto& muzzle = engine.scene().CreateObject("muzzle", &holder.transform());
    muzzle.transform().SetLocalPosition({0, 0, 7});
    // The muzzle hangs under a moved and turned parent, so the link has to reach the bone's world
    // place through that parent. This link also copies the angle, while the marker's, made without
    // the flag, leaves its 15 degrees alone.
    muzzle.AddComponent<BoneLink>(skeleton, "gun", BoneLink::Mode::Follow, true);
    auto& marker = engine.scene().CreateObject("marker");
    marker.transform().SetLocalAngle(15);
    marker.AddComponent<BoneLink>(skeleton, "body");

    state.SetAnimation(0, "idle", true);
    Run(15);
    // Body lifted to 1.0 in skeleton space; turned 90 about (2, 3) that is x = 1.
    EXPECT_NEAR2(marker.transform().position().xy(), 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(marker.transform().angle(), 15.0f);
    EXPECT_NEAR2(muzzle.transform().position().xy(), 1.0f, 4.0f);
    EXPECT_ANGLE(muzzle.transform().angle(), 180.0f);
    EXPECT_NEAR(muzzle.transform().position().z, 7.0f, kTol);

    // An inactive object is not driven: the skeleton moves to the origin, yet the muzzle stays
    // where the last tick put it.
    muzzle.SetActive(false);
    object.transform().SetPosition({0, 0, 0});
    Run(1);
    EXPECT_NEAR2(muzzle.transform().position().xy(), 1.0f, 4.0f);
}

TEST_F(SkeletonPoseTest, OverrideDrivesTheBoneAndItsChildren) {
    PlaceObject();
    auto& aim = engine.scene().CreateObject("aim");
    aim.transform().SetPosition({3, -1, 0});
    aim.transform().SetAngle(30);
    auto& link = aim.AddComponent<BoneLink>(skeleton, "body", BoneLink::Mode::Override, true);
    state.SetAnimation(0, "idle", true);
    Run(15);
    EXPECT_NEAR2(Bone("body").world.origin(), 3.0f, -1.0f);
    EXPECT_ANGLE(Bone("body").world.angle(), 30.0f);
    const float c = std::cos(30.0f * engine::kDeg2Rad), s = std::sin(30.0f * engine::kDeg2Rad);
    EXPECT_NEAR2(Bone("gun").world.origin(), 3.0f + c, -1.0f + s);
    EXPECT_ANGLE(Bone("gun").world.angle(), 120.0f);
    // The gun part, 0.5 along the gun's x axis, which points at 120 degrees: (-sin 30, cos 30).
    EXPECT_NEAR2(Part("gun").world.origin(), 3.0f + c - 0.5f * s, -1.0f + s + 0.5f * c);

    // Back to the animation: the link now follows the animated bone instead.
    link.SetMode(BoneLink::Mode::Follow);
    Run(1);  // idle at 16 frames: body y 0.5 + 16/30 in skeleton space
    EXPECT_NEAR2(aim.transform().position().xy(), 2.0f - (0.5f + 16.0f / 30.0f), 3.0f);
    EXPECT_ANGLE(aim.transform().angle(), 90.0f);

    link.SetMode(BoneLink::Mode::Override);
    // The link is back in Override mode but its object is inactive, so the body shows idle's frame
    // 17. With aim at the origin, an override applied by mistake would show up.
    aim.transform().SetPosition({0, 0, 0});
    aim.SetActive(false);
    Run(1);
    EXPECT_NEAR2(Bone("body").world.origin(), 2.0f - (0.5f + 17.0f / 30.0f), 3.0f);
}

TEST_F(SkeletonPoseTest, LinkToAnUnknownBoneIsRefused) {
    auto& aim = engine.scene().CreateObject("aim");
    // After the throw the object must not keep a half-made link, which the lookup on the next line
    // checks.
    EXPECT_THROW(aim.AddComponent<BoneLink>(skeleton, "tail"), std::invalid_argument);
    EXPECT_EQ(aim.GetComponent<BoneLink>(), nullptr);
}

// Scene loads free components in whatever order the objects were made; links and skeletons on
// either side of a persistent boundary must let go of each other.
TEST(SkeletonLifetime, LinksAndSkeletonsSurviveEachOthersDestruction) {
    engine::Engine engine;
    auto data = engine::SkeletonLibrary(WS_TEST_DATA_DIR).Get("skeletons/test_dummy");
    // Both pointers outlive the scene callback and stay valid after the change to menu only
    // because their objects are marked persistent.
    SkeletonAnimation* keptSkeleton = nullptr;
    BoneLink* keptLink = nullptr;
    engine.RegisterScene("play", [&](engine::Scene& scene) {
        // a stays and loses its link; b goes and leaves its link behind; c and its link both
        // go, the skeleton first.
        auto& a = scene.CreateObject("a");
        auto& skeletonA = a.AddComponent<SkeletonAnimation>(data);
        scene.CreateObject("linkA").AddComponent<BoneLink>(skeletonA, "gun");
        auto& skeletonB = scene.CreateObject("b").AddComponent<SkeletonAnimation>(data);
        auto& linkB = scene.CreateObject("linkB").AddComponent<BoneLink>(skeletonB, "gun");
        auto& skeletonC = scene.CreateObject("c").AddComponent<SkeletonAnimation>(data);
        scene.CreateObject("linkC").AddComponent<BoneLink>(skeletonC, "body");
        a.MarkPersistent();
        linkB.gameObject().MarkPersistent();
        keptSkeleton = &skeletonA;
        keptLink = &linkB;
        skeletonA.state().SetAnimation(0, "idle", true);
        skeletonB.state().SetAnimation(0, "idle", true);
    });
    engine.RegisterScene("menu", [](engine::Scene&) {});
    engine.LoadScene("play");
    engine.Tick();
    EXPECT_EQ(engine.skeletons().count(), 3);
    engine.LoadScene("menu");
    engine.Tick();
    EXPECT_EQ(engine.skeletons().count(), 1);
    // b is gone, so its surviving link must have dropped both pointer and index; the 70 ticks
    // below run with the link in that state.
    EXPECT_EQ(keptLink->skeleton(), nullptr);
    EXPECT_EQ(keptLink->boneIndex(), -1);
    for (int i = 0; i < 70; ++i) engine.Tick();
    EXPECT_EQ(keptSkeleton->state().currentAnimationName(), "idle");
    // One tick in play, one in menu and the 70 above make 72: the scene change did not restart the
    // kept skeleton, and trackTime runs on past idle's 1 s loop to 1.2 s.
    EXPECT_NEAR(keptSkeleton->state().current().trackTime(), 72.0f / 60.0f, 1e-4f);
}

}  // namespace
