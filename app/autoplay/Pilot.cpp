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
    const float reachTime = (to - from).Magnitude() / tuning.fingerSpeed;
    const int steps = std::max(1, tuning.horizonSteps);
    const float dt = tuning.horizon / static_cast<float>(steps);
    float danger = 0.0f;
    const float travel = (to - from).Magnitude();
    for (const Threat& threat : view.threats) {
        // What cannot come within reach over the horizon costs nothing: skip the walk.
        const float apart = (threat.position - from).Magnitude();
        const float closing = threat.velocity.Magnitude() * tuning.horizon + travel;
        if (apart - closing - view.shipRadius - threat.radius -
                view.shipHitOffset.Magnitude() > tuning.margin * kProjectileWeight)
            continue;
        float worst = 0.0f;
        for (int i = 0; i <= steps; ++i) {
            const float t = dt * static_cast<float>(i);
            const float k = reachTime > 0.0f ? std::min(1.0f, t / reachTime) : 1.0f;
            const Vector2 ship = from + (to - from) * k + view.shipHitOffset;
            const Vector2 there = threat.position + threat.velocity * t;
            const float clearance =
                (ship - there).Magnitude() - view.shipRadius - threat.radius;
            // Sooner weighs more: there is less time to do anything else about it.
            const float soon = 1.0f - 0.5f * t / tuning.horizon;
            float felt = 0.0f;
            if (clearance < 0.0f) {
                felt = kHit * soon;
            } else {
                const float margin = threat.projectile ? tuning.margin * kProjectileWeight
                                                       : tuning.margin;
                if (clearance < margin) {
                    const float near = (margin - clearance) / margin;
                    felt = 40.0f * near * near * soon;
                }
            }
            worst = std::max(worst, felt);
        }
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
