#pragma once

#include "app/autoplay/FieldView.h"
#include "engine/math/Vector.h"

namespace app {

// How the bot flies; the numbers of a decent player, not of a machine.
struct PilotTuning {
    // How fast a finger drags, in field units per second (about a screen height a second).
    float fingerSpeed = 15.0f;
    // How far ahead threats are followed, and in how many steps.
    float horizon = 0.6f;
    int horizonSteps = 12;
    // Clearance below which a threat is felt, beyond the two hit circles.
    float margin = 0.55f;
    // The gap kept under a target, and where the ship likes to sit.
    float standoff = 4.5f;
    float lowest = -5.8f;
    float highest = 2.0f;
    float homeY = -4.5f;
    // Coins are chased only this close.
    float coinReach = 3.0f;
    // Danger above which the field counts as dangerous (the special shot's cue).
    float dangerous = 60.0f;
};

// One decision: where the ship should be heading and why.
struct PilotDecision {
    enum class Goal { Home, Target, Pickup, Coin };
    Goal goal = Goal::Home;
    engine::Vector2 goalPoint;
    // Where to steer the ship this tick (within reach of the finger).
    engine::Vector2 steer;
    // The danger left at the chosen point; 0 when nothing comes near.
    float danger = 0.0f;
};

// The bot's judgement, a pure function of what it sees: flee what would hit the ship soon
// (projectiles first), else line up under the most pressing target at a safe distance, else
// pick up what was dropped. Every candidate move is scored for the danger along the way there
// and for how far it leaves the ship from its goal; the best one wins, ties going to the first
// in a fixed order, so the same view always gives the same move.
PilotDecision Decide(const FieldView& view, const PilotTuning& tuning = {});

// The goal alone (no danger): exposed for tests of the bot's priorities.
PilotDecision ChooseGoal(const FieldView& view, const PilotTuning& tuning = {});

// The danger of steering from the ship's place to `to` (at finger speed) over the horizon.
float DangerOfMove(const FieldView& view, engine::Vector2 to, const PilotTuning& tuning = {});

}  // namespace app
