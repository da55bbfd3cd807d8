// The trigger broad phase against brute force: every pair of shapes tested, over random scenes.
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using engine::Aabb;
using engine::BroadPhase;
using engine::ColliderShape;
using engine::Proxy;
using engine::Vector2;

// Random numbers from a fixed seed, so a failing scene comes back the same on the next run. Every
// draw moves the one shared generator: adding, removing or reordering draws changes all scenes
// that follow.
class Dice {
public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // Both ends are included: Int(0, 6) can give 6.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(float p) { return Real(0.0f, 1.0f) < p; }

private:
    std::mt19937 rng_;
};

// The unit vector at an angle from the x axis, as ColliderShape::Box wants its axis: Turn(90) is
// (0, 1) up to rounding.
Vector2 Turn(float degrees) {
    float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A shape as the game makes them: mostly small, some large, some far larger than the grid
// takes, and now and then standing exactly on cell borders (multiples of 0.25 here).
ColliderShape RandomShape(Dice& dice, float field) {
    // Drawn once per shape, so x, y and the size are rounded together and the edges of an unturned
    // box land on multiples of 0.25 as well.
    bool onBorder = dice.Chance(0.25f);
    auto coordinate = [&] {
        float v = dice.Real(-field, field);
        // Rounds to the nearest quarter: 1.3 becomes 5.2, then 5, then 1.25.
        return onBorder ? std::round(v * 4.0f) / 4.0f : v;
    };
    // The braces matter: they fix the order of the two draws, x before y, which function arguments
    // would leave open.
    Vector2 at{coordinate(), coordinate()};
    // The second chance is rolled only when the first fails, so about 5% are huge, 19% (0.2 of the
    // remaining 95%) middling and 76% small.
    float size = dice.Chance(0.05f) ? dice.Real(5.0f, 12.0f)   // beyond the grid's limit
                 : dice.Chance(0.2f) ? dice.Real(0.5f, 2.5f)  // enemies, bosses
                                     : dice.Real(0.0f, 0.3f);  // bullets, and degenerate ones
    // Sizes under 0.125 round to 0 here, which puts shapes without extent into the scenes: 0.1
    // becomes 0.4, then 0.
    if (onBorder) size = std::round(size * 4.0f) / 4.0f;
    if (dice.Chance(0.5f)) return ColliderShape::Circle(at, size);
    // On a border the box is square. Elsewhere the second half size lies between 0.3 and 0.3 plus
    // 0.5 for a size of 1, so flat and tall boxes both occur.
    Vector2 half{size, onBorder ? size : dice.Real(0.0f, 0.5f) + size * 0.3f};
    Vector2 axis = dice.Chance(0.5f) ? Vector2{1.0f, 0.0f} : Turn(dice.Real(0.0f, 360.0f));
    return ColliderShape::Box(at, half, axis);
}

// Six layers with a mix of rules: Item meets just Player, and Ghost meets nothing, as its pairs
// with the other layers are listed one by one and Item's own rule shuts it out too.
engine::LayerMatrix Layers() {
    return engine::LayerMatrix::Parse(R"({
        "version": 1,
        "layers": ["Default", "Player", "PlayerBullet", "Enemy", "Item", "Ghost"],
        "neverTouch": [["Enemy", "Enemy"], ["PlayerBullet", "PlayerBullet"],
                       ["Player", "PlayerBullet"], ["Ghost", "Default"], ["Ghost", "Player"],
                       ["Ghost", "PlayerBullet"], ["Ghost", "Enemy"], ["Ghost", "Ghost"]],
        "touchOnly": {"Item": ["Player"]}
    })",
                                      "layers.json");
}

using PairList = std::vector<std::pair<uint32_t, uint32_t>>;

// Puts the smaller index first and sorts, so (7, 3) and (3, 7) compare equal and the order of
// finding does not matter. Repeats are kept, so a pair reported twice still shows.
PairList Sorted(const std::vector<BroadPhase::Pair>& pairs) {
    PairList sorted;
    for (const BroadPhase::Pair& p : pairs) sorted.emplace_back(std::min(p.a, p.b), std::max(p.a, p.b));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The reference answer. Starting b at a + 1 tests each pair once and yields the list already in
// the order that Sorted produces.
PairList EveryPair(const std::vector<Proxy>& proxies, const engine::LayerMatrix& layers) {
    PairList pairs;
    // A shape with a NaN or infinite center or half size belongs to no pair; the broad phase is
    // held to the same rule.
    auto finite = [](const Proxy& p) {
        return std::isfinite(p.shape.center.x) && std::isfinite(p.shape.center.y) &&
               std::isfinite(p.shape.half.x) && std::isfinite(p.shape.half.y);
    };
    for (uint32_t a = 0; a < proxies.size(); ++a)
        for (uint32_t b = a + 1; b < proxies.size(); ++b)
            if (layers.Touches(proxies[a].layer, proxies[b].layer) && finite(proxies[a]) &&
                finite(proxies[b]) && engine::Overlap(proxies[a].shape, proxies[b].shape))
                pairs.emplace_back(a, b);
    return pairs;
}

TEST(ColliderShapeTest, OverlapAgreesWithBox2DExceptWhereShapesAlmostTouch) {
    Dice dice(7);
    int overlapping = 0;
    for (int i = 0; i < 20000; ++i) {
        ColliderShape a = RandomShape(dice, 2.0f);
        ColliderShape b = RandomShape(dice, 2.0f);
        engine::box2d_bridge::Shape sa(a), sb(b);
        b2Transform xa = engine::box2d_bridge::PoseOf(a), xb = engine::box2d_bridge::PoseOf(b);
        bool ours = engine::Overlap(a, b);
        overlapping += ours;
        // Agreement ends the case. Where the answers differ, the distance Box2D measures must be
        // below 1e-4.
        if (ours == b2TestOverlap(sa.get(), 0, sb.get(), 0, xa, xb)) continue;
        b2DistanceInput input;
        input.proxyA.Set(sa.get(), 0);
        input.proxyB.Set(sb.get(), 0);
        input.transformA = xa;
        input.transformB = xb;
        // Takes the shapes' radii off the distance; otherwise circles would be measured from their
        // centers.
        input.useRadii = true;
        b2SimplexCache cache;
        // b2Distance reads the cache before it writes it, and the struct does not clear itself, so
        // the count must be 0 for a fresh start.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        EXPECT_LT(output.distance, 1e-4f) << "case " << i << ": ours says " << ours;
    }
    // The scenes must exercise both answers.
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
}

TEST(ColliderShapeTest, BoundsHoldTheShapeAndTouchingCounts) {
    // Turned by 90 degrees the half sizes trade places: x spans 1 - 1 to 1 + 1 and y spans 2 - 2
    // to 2 + 2, hence the 0 and the 4 below.
    ColliderShape box = ColliderShape::Box({1, 2}, {2, 1}, Turn(90));
    Aabb bounds = box.Bounds();
    EXPECT_NEAR(bounds.min.x, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.max.y, 4.0f, 1e-6f);
    EXPECT_TRUE(engine::Overlap(ColliderShape::Circle({0, 0}, 1), ColliderShape::Circle({2, 0}, 1)));
    EXPECT_TRUE(engine::Overlap(ColliderShape::Box({0, 0}, {1, 1}), ColliderShape::Box({2, 0}, {1, 1})));
    EXPECT_TRUE(engine::Overlap(ColliderShape::Circle({2, 0}, 1), ColliderShape::Box({0, 0}, {1, 1})));
    EXPECT_FALSE(engine::Overlap(ColliderShape::Circle({2.01f, 0}, 1), ColliderShape::Box({0, 0}, {1, 1})));
    // A circle off a box's corner is apart even where their bounds meet.
    EXPECT_FALSE(engine::Overlap(ColliderShape::Circle({1.8f, 1.8f}, 1), ColliderShape::Box({0, 0}, {1, 1})));
    // Zero sizes are kept at the smallest extent, never below.
    EXPECT_FLOAT_EQ(ColliderShape::Circle({0, 0}, 0).radius(), engine::kMinShapeExtent);
}

TEST(BroadPhaseTest, FindsThePairsThatTestingEveryPairFinds) {
    struct Case {
        const char* what;
        int proxies;
        float field;  // shapes stand within +-field
        float cellSize;
    };
    const Case cases[] = {
        {"sparse", 60, 20.0f, 0.5f},
        {"a crowded field", 600, 4.0f, 0.5f},
        {"cells larger than most shapes", 400, 6.0f, 2.0f},
        {"cells smaller than most shapes", 300, 6.0f, 0.1f},
        {"far from the origin", 200, 3.0f, 0.5f},
    };
    const engine::LayerMatrix layers = Layers();
    int large = 0;
    for (const Case& c : cases) {
        Dice dice(static_cast<unsigned>(c.proxies));
        // One broad phase and one result list serve all eight scenes of a case, so anything left
        // over from the previous scene would show up as a wrong pair.
        BroadPhase broadPhase(c.cellSize);
        std::vector<BroadPhase::Pair> found;
        size_t pairs = 0;
        for (int scene = 0; scene < 8; ++scene) {
            std::vector<Proxy> proxies(static_cast<size_t>(c.proxies));
            // Keyed on the label: renaming that row of the table would quietly drop the shift.
            bool far = std::string_view(c.what) == "far from the origin";
            for (Proxy& p : proxies) {
                p.shape = RandomShape(dice, c.field);
                // Moves the whole scene to where floats are coarse: near 1e5 neighbouring values
                // are about 0.008 apart. The bounds are taken after the shift, because they must
                // match the shape the broad phase is given.
                if (far) p.shape.center += Vector2{-1e5f, 3e4f};
                p.bounds = p.shape.Bounds();
                // Layers past the file's count, and now and then a broken transform.
                p.layer = dice.Int(0, layers.count());
                if (dice.Chance(0.01f)) {
                    p.shape.center.x = std::numeric_limits<float>::quiet_NaN();
                    p.bounds = p.shape.Bounds();
                }
            }
            broadPhase.FindPairs(proxies, layers, found);
            // Built from the same proxies and the same Overlap function, so this compares which
            // pairs get tested, not the shape test itself.
            PairList expected = EveryPair(proxies, layers);
            EXPECT_EQ(Sorted(found), expected) << c.what << ", scene " << scene;
            EXPECT_EQ(found.size(), expected.size()) << c.what << ": a pair found twice";
            pairs += expected.size();
            large += broadPhase.stats().large;
        }
        // Two empty lists are equal too, so each case must have had real pairs to find.
        EXPECT_GT(pairs, 0u) << c.what;
    }
    EXPECT_GT(large, 0) << "no scene tested shapes outside the grid";
}

}  // namespace
