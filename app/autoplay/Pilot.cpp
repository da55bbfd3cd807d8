#include "app/autoplay/Pilot.h"

#include "player/PlayerMove.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

using engine::Vector2;

constexpr float kPi = 3.14159265f;
// The field as the player sees it.
constexpr float kFieldTop = 7.5f;
constexpr float kFieldHalfWidth = 4.2f;
// A hit costs this much, more the sooner it comes.
constexpr float kHit = 1000.0f;
// Projectiles are harder to read than bodies: a miss by them is felt further out.
constexpr float kProjectileWeight = 1.5f;
// Units of danger per unit of distance left to the goal.
constexpr float kGoalWeight = 4.0f;
// Candidate moves: every direction, a few lengths.
constexpr int kDirections = 16;
constexpr std::array<float, 4> kReaches = {0.35f, 0.9f, 1.8f, 3.2f};

Vector2 ClampToField(Vector2 p, const PilotTuning& tuning) {
    return {std::clamp(p.x, PlayerMove::kMinX, PlayerMove::kMaxX),
            std::clamp(p.y, std::max(PlayerMove::kMinY, tuning.lowest),
                       std::min(PlayerMove::kMaxY, tuning.highest))};
}

bool OnScreen(Vector2 p) { return p.y < kFieldTop - 0.2f && std::abs(p.x) < kFieldHalfWidth; }

// The target worth lining up under: the boss, else a valuable enemy, else the lowest one on
// screen above the ship (the guns fire up; what is beside or below cannot be shot).
const Target* BestTarget(const FieldView& view) {
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& t : view.targets) {
        if (!OnScreen(t.centre) || t.centre.y < view.ship.y + 1.0f) continue;
        // Lower is more pressing; a boss or a valuable one counts as if it were lower.
        float score = -t.centre.y;
        if (t.boss) score += 20.0f;
        if (t.valuable) score += 3.0f;
        // A little preference for what the ship is already under.
        score -= 0.15f * std::abs(t.centre.x - view.ship.x);
        if (!best || score > bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

PilotDecision ChooseGoal(const FieldView& view, const PilotTuning& tuning) {
    PilotDecision d;
    d.goal = PilotDecision::Goal::Home;
    d.goalPoint = {0.0f, tuning.homeY};
    // A pickup first: they are few and they make the ship stronger.
    float nearest = 1e9f;
    for (Vector2 p : view.pickups) {
        if (!OnScreen(p) || p.y < PlayerMove::kMinY) continue;
        const float far = (p - view.ship).Magnitude();
        if (far < nearest) {
            nearest = far;
            d.goal = PilotDecision::Goal::Pickup;
            d.goalPoint = p;
        }
    }
    // A pickup high up is met on its way down, never chased up into the enemies.
    if (d.goal == PilotDecision::Goal::Pickup) {
        d.goalPoint = ClampToField(d.goalPoint, tuning);
        return d;
    }
    nearest = tuning.coinReach;
    for (Vector2 c : view.coins) {
        if (!OnScreen(c) || c.y < PlayerMove::kMinY) continue;
        const float far = (c - view.ship).Magnitude();
        if (far < nearest) {
            nearest = far;
            d.goal = PilotDecision::Goal::Coin;
            d.goalPoint = c;
        }
    }
    if (d.goal == PilotDecision::Goal::Coin) {
        d.goalPoint = ClampToField(d.goalPoint, tuning);
        return d;
    }
    if (const Target* t = BestTarget(view)) {
        d.goal = PilotDecision::Goal::Target;
        d.goalPoint = {t->centre.x, t->centre.y - tuning.standoff};
    }
    d.goalPoint = ClampToField(d.goalPoint, tuning);
    return d;
}

float DangerOfMove(const FieldView& view, Vector2 to, const PilotTuning& tuning) {
    const Vector2 from = view.ship;
    const float travel = (to - from).Magnitude();
    const float reachTime = travel / tuning.fingerSpeed;
    const int steps = std::max(1, tuning.horizonSteps);
    const float dt = tuning.horizon / static_cast<float>(steps);
    const Vector2 shipVelocity = reachTime > 0.0f ? (to - from) / reachTime : Vector2{};
    float danger = 0.0f;
    for (const Threat& threat : view.threats) {
        // What cannot come within reach over the horizon costs nothing: skip the walk.
        const float apart = (threat.position - from).Magnitude();
        const float closing = threat.velocity.Magnitude() * tuning.horizon + travel;
        if (apart - closing - view.shipRadius - threat.radius -
                view.shipHitOffset.Magnitude() > tuning.margin * kProjectileWeight)
            continue;
        const auto shipAt = [&](float t) {
            const float k = reachTime > 0.0f ? std::min(1.0f, t / reachTime) : 1.0f;
            return from + (to - from) * k + view.shipHitOffset;
        };
        const auto clearanceAt = [&](float t) {
            const Vector2 there = threat.position + threat.velocity * t;
            return (shipAt(t) - there).Magnitude() - view.shipRadius - threat.radius;
        };
        const auto feltAt = [&](float t) {
            const float clearance = clearanceAt(t);
            // Sooner weighs more: there is less time to do anything else about it.
            const float soon = 1.0f - 0.5f * t / tuning.horizon;
            if (clearance < 0.0f) return kHit * soon;
            const float margin = threat.projectile ? tuning.margin * kProjectileWeight : tuning.margin;
            if (clearance >= margin) return 0.0f;
            const float near = (margin - clearance) / margin;
            return 40.0f * near * near * soon;
        };
        float worst = 0.0f;
        int inside = 0;
        for (int i = 0; i <= steps; ++i) {
            const float t = dt * static_cast<float>(i);
            if (clearanceAt(t) < 0.0f) ++inside;
            worst = std::max(worst, feltAt(t));
        }
        // The steps alone miss what happens between them: a ship that arrives within a tick
        // beside a body that has not yet gone, a fast shot that passes through between two
        // steps. The ship and the threat move in straight lines before the ship arrives and
        // after, so the closest approach in each stretch is where the two come nearest.
        const auto closest = [&](float t0, float t1, Vector2 shipSpeed) {
            if (t1 <= t0) return;
            const Vector2 gap = shipAt(t0) - (threat.position + threat.velocity * t0);
            const Vector2 drift = shipSpeed - threat.velocity;
            const float still = drift.x * drift.x + drift.y * drift.y;
            const float t = still > 0.0f ? t0 - (gap.x * drift.x + gap.y * drift.y) / still : t0;
            worst = std::max(worst, feltAt(std::clamp(t, t0, t1)));
        };
        const float arrival = std::min(reachTime, tuning.horizon);
        closest(0.0f, arrival, shipVelocity);
        closest(arrival, tuning.horizon, {});
        // A warning is a hit only for the share of the horizon the move spends in it: the way
        // out that leaves it soonest is the cheapest.
        if (threat.warning && inside > 0) worst = kHit * static_cast<float>(inside) / static_cast<float>(steps + 1);
        danger += worst;
    }
    return danger;
}

PilotDecision Decide(const FieldView& view, const PilotTuning& tuning) {
    PilotDecision d = ChooseGoal(view, tuning);
    // The goal itself, then staying put, then a ring of moves of each length.
    std::array<Vector2, 2 + kDirections * kReaches.size()> candidates;
    size_t n = 0;
    const Vector2 toGoal = d.goalPoint - view.ship;
    const float farthest = kReaches.back();
    const float goalFar = toGoal.Magnitude();
    candidates[n++] = goalFar > farthest ? view.ship + toGoal * (farthest / goalFar) : d.goalPoint;
    candidates[n++] = ClampToField(view.ship, tuning);
    for (float reach : kReaches)
        for (int i = 0; i < kDirections; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kDirections;
            candidates[n++] =
                ClampToField(view.ship + Vector2{std::cos(a), std::sin(a)} * reach, tuning);
        }

    float bestCost = 0.0f;
    bool first = true;
    for (Vector2 c : candidates) {
        const float danger = DangerOfMove(view, c, tuning);
        const float cost = danger + kGoalWeight * (d.goalPoint - c).Magnitude();
        if (first || cost < bestCost) {
            first = false;
            bestCost = cost;
            d.steer = c;
            d.danger = danger;
        }
    }
    return d;
}

}  // namespace app
