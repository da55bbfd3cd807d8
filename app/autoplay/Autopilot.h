#pragma once

#include "app/MainScene.h"
#include "app/autoplay/FieldView.h"
#include "app/autoplay/Pilot.h"
#include "app/autoplay/RunReport.h"
#include "core/Enums.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
struct Viewport;
}

class BossTell;
class PanelUI;

namespace app {

// What the bot plays: the levels in order with one ship. In Endless and PvP the run is one chain
// of endless levels, whatever the list says.
struct AutoplayPlan {
    ModeGame mode = ModeGame::Classic;
    TypeCharacter ship = TypeCharacter::Character1;
    std::vector<int> levels = {1};
    // A soak: when the plan is played (or a level is given up), the bot starts it again from
    // its first level, for ever; the run ends only by its tick limit.
    bool repeat = false;
    // Each level's end state hashed into the report, so that two runs can be compared. The hash
    // is over a dump of the whole game: some thousands of allocations at every level end, which
    // a measurement of the flying alone leaves out.
    bool stateHashes = true;
};

// Flies the ship like a decent player, through the same input path as a finger: a touch goes
// down once the ship is steerable, stays down and moves each tick toward the point the pilot
// chose, no faster than a finger drags. It handles the panels as a player would: resumes a
// pause, takes the continue offer once per level and declines it after that, and on the result
// panels goes home to start the next level of the plan, or stops.
//
// It reads the scene and the game clock only, never the wall clock or an unseeded generator, so
// a run is a function of the seed and the input.
//
// The first level is started by the launch options (LaunchStart); the bot starts the ones after
// it itself with StartLevel, the way the play button does, which a recording notes.
class Autopilot {
public:
    Autopilot(engine::Engine& engine, AutoplayPlan plan, PilotTuning tuning = {});

    // Before each tick: reads the field, moves the finger, presses what a player would press.
    void BeforeTick();

    // Every level of the plan has ended.
    bool done() const { return state_ == State::Done; }
    // The levels played so far; a level still being played is listed as unfinished.
    RunReport Report() const;

    // The special shot: the bot presses the desktop Special action, which presses the special-shot
    // button as a finger would, when the field is dangerous and the button can fire.
    void FireSpecial();

    // The finger's offset from the ship when it goes down: below it, where a thumb would be.
    static constexpr engine::Vector2 kFingerOffset{0.0f, -1.2f};
    // The offset a press takes with the ship there: kFingerOffset, unless an element that takes
    // presses lies under that point (a press on a button selects it, and a drag does not steer
    // while it is selected); then beside the ship towards the middle, then above it.
    static engine::Vector2 PressOffset(engine::Vector2 ship, const engine::Viewport& viewport);
    // Ticks a panel is looked at before it is pressed, as a player takes a moment.
    static constexpr int kSettleTicks = 30;
    // Ticks a result panel stays before the bot moves on, so its count-up is seen through.
    static constexpr int kResultTicks = 90;
    // The continue offer is taken this many times per level.
    static constexpr int kRevivesPerLevel = 1;
    // Game seconds after which a level that never ends is given up.
    static constexpr double kLevelLimitSeconds = 20.0 * 60.0;
    // Game seconds between two special shots.
    static constexpr float kSpecialCooldown = 3.0f;

private:
    enum class State { WaitLanding, Flying, Result, GoingHome, Done };

    PanelUI* VisiblePanel() const;
    bool HandlePanel(PanelUI& panel);
    bool Click(const std::string& path);
    void Steer();
    void Press(engine::Vector2 fieldPoint);
    void MoveFinger(engine::Vector2 fieldPoint);
    void Release();
    void BeginLevel();
    void EndLevel(bool won, std::string error = {});
    // The level with its figures as they stand now.
    LevelReport Tally(LevelReport level) const;
    void NextOrDone();
    int DirectorLevel() const;
    // Counts the enemies on the field when a pace sample is due.
    void SamplePace();

    engine::Engine& engine_;
    AutoplayPlan plan_;
    PilotTuning tuning_;
    FieldReader reader_;
    FieldView view_;
    std::vector<BossTell*> bossTells_;
    State state_ = State::WaitLanding;
    size_t planIndex_ = 0;
    int stateTicks_ = 0;

    bool held_ = false;
    engine::Vector2 finger_;  // field point under the finger
    engine::Vector2 offset_ = kFingerOffset;  // finger minus ship, kept from the press

    const PanelUI* panel_ = nullptr;  // the panel being looked at
    mutable std::vector<PanelUI*> panels_;  // VisiblePanel's, kept to reuse its storage
    int panelTicks_ = 0;
    std::string resultPanel_;  // the path of the result panel the bot goes home from

    RunReport report_;
    LevelReport current_;
    bool playing_ = false;
    double levelStart_ = 0.0;
    double nextPaceSample_ = 0.0;  // game time of the next pace sample
    // Samples in a row each enemy now in the band has been there; looked up, never walked.
    std::unordered_map<const void*, int> inBand_;
    std::unordered_map<const void*, int> stillInBand_;
    int64_t firedAtStart_ = 0;
    int64_t hitAtStart_ = 0;
    bool wasAlive_ = true;
    int directorLevel_ = 0;
    float specialCooldown_ = 0.0f;
};

}  // namespace app
