/*
 * Plays the levels of a plan by queuing touch events and clicking panel buttons, driven by one
 * call to BeforeTick ahead of each tick. That call steps a state machine: wait until the ship can
 * be steered, fly, watch the result panel, go home, start the next level, or stop. While flying,
 * the field is read into view_ first, the level's figures are updated from it, an open panel takes
 * the tick if there is one, and otherwise Steer drags the finger. BeginLevel stores the clock and
 * shot counters as baselines, and Tally later subtracts them, so each level must be begun before
 * it is ended.
 */
#include "app/autoplay/Autopilot.h"

#include "app/DirectStart.h"
#include "app/autoplay/BossTactics.h"
#include "app/console/StateDump.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "level/GamePlayManager.h"
#include "level/LoadMap.h"
#include "player/Bullet.h"
#include "player/SuperButton.h"
#include "player/PlayerController.h"
#include "ui/PanelUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace app {

namespace {

// The bot's finger is the first finger, the one the ship follows.
constexpr int kFinger = 0;
// The level-error panel has no state of its own: it is known by its path.
constexpr const char* kLevelErrorPanel = "levelerror";

// Both checks are needed: BeginLevel dereferences GameManager::Instance without a test of its own
// and relies on BeforeTick having passed this one.
bool InMain(engine::Engine& engine) {
    return engine.sceneName() == "Main" && GameManager::Instance != nullptr;
}

GamePlayManager* PlayScreen(engine::Engine& engine) {
    return InMain(engine) ? GamePlayManager::Instance() : nullptr;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, AutoplayPlan plan, PilotTuning tuning)
    : engine_(engine), plan_(std::move(plan)), tuning_(tuning) {
    // StartLevel is given plan_.levels[planIndex_] and plan_.levels[0], so the list must hold at
    // least one entry.
    if (plan_.levels.empty()) plan_.levels = {1};
    report_.seed = engine_.random().seed();
}

RunReport Autopilot::Report() const {
    RunReport r = report_;
    if (playing_) {
        // A level the run cut short: its state where it stopped.
        r.levels.push_back(Tally(current_));
        if (plan_.stateHashes) r.levels.back().stateHash = StateHash(engine_);
    }
    return r;
}

// Works on a copy, so Report can call it in mid-level without changing current_. The bullet
// counters run on across levels: with 120 shots fired at BeginLevel and 150 now, the level gets
// 30. Without a play screen, score and coins stay as they were passed in.
LevelReport Autopilot::Tally(LevelReport level) const {
    level.seconds = engine_.time().time() - levelStart_;
    if (GamePlayManager* play = PlayScreen(engine_)) {
        level.score = play->score;
        level.coins = play->coin;
    }
    level.shotsFired = Bullet::shipShotsFired - firedAtStart_;
    level.shotsHit = Bullet::shipShotsHit - hitAtStart_;
    return level;
}

PanelUI* Autopilot::VisiblePanel() const {
    panels_.clear();
    engine_.scene().FindObjectsOfType(panels_, /*includeInactive=*/false);
    return panels_.empty() ? nullptr : panels_.front();
}

// Turns a missing event system or an exception from the click into false, which the callers use to
// choose another way: HandlePanel declines the offer instead, and NextOrDone ends the run.
bool Autopilot::Click(const std::string& path) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    try {
        events->Click(path);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Without a camera nothing is queued and held_ stays false, so Steer tries the press again on its
// next call.
void Autopilot::Press(engine::Vector2 fieldPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen =
        camera->WorldToScreenPoint({fieldPoint.x, fieldPoint.y, 0.0f}, engine_.viewport());
    engine_.input().Queue({engine::Input::EventType::Down, kFinger, {screen.x, screen.y}});
    held_ = true;
    finger_ = fieldPoint;
}

engine::Vector2 Autopilot::PressOffset(engine::Vector2 ship, const engine::Viewport& viewport) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return kFingerOffset;
    // Sideways means towards the middle: with the ship at x = 2 the second candidate is (-1.2, 0),
    // with the ship at x = -2 or exactly 0 it is (1.2, 0).
    const float side = ship.x > 0.0f ? -1.0f : 1.0f;
    const float reach = -kFingerOffset.y;
    for (engine::Vector2 offset : {kFingerOffset, engine::Vector2{side * reach, 0.0f},
                                   engine::Vector2{0.0f, reach}}) {
        const engine::Vector2 at = ship + offset;
        const engine::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0.0f}, viewport);
        const engine::Vector2 canvas =
            engine::Canvas::ScreenToCanvas({screen.x, screen.y}, viewport);
        // No hit means no element takes a press there, so the first free candidate wins. When all
        // three are covered, the usual offset is returned after the loop.
        if (!engine::EventSystem::Raycast(canvas)) return offset;
    }
    return kFingerOffset;
}

void Autopilot::MoveFinger(engine::Vector2 fieldPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen =
        camera->WorldToScreenPoint({fieldPoint.x, fieldPoint.y, 0.0f}, engine_.viewport());
    engine_.input().Queue({engine::Input::EventType::Move, kFinger, {screen.x, screen.y}});
    finger_ = fieldPoint;
}

// Clearing held_ first makes repeated calls harmless: one press gets one Up event. The Up is
// queued even when there is no camera to place it, so that the input is not left with a finger
// down.
void Autopilot::Release() {
    if (!held_) return;
    held_ = false;
    engine::Camera* camera = engine::Camera::main();
    engine::Vector2 screen;
    if (camera) {
        const engine::Vector3 s =
            camera->WorldToScreenPoint({finger_.x, finger_.y, 0.0f}, engine_.viewport());
        screen = {s.x, s.y};
    }
    engine_.input().Queue({engine::Input::EventType::Up, kFinger, screen});
}

void Autopilot::FireSpecial() {
    engine_.input().PressAction(engine::Action::Special);
    ++current_.specials;
}

// Gives 0 when there is no play screen or no map loader.
int Autopilot::DirectorLevel() const {
    GamePlayManager* play = PlayScreen(engine_);
    return play && play->loadMap ? play->loadMap->_idMap : 0;
}

// Resets current_, so a level still being played must go through EndLevel first or its figures are
// lost. The level number is read from the map loader rather than the plan, because an endless run
// moves past the plan's entry.
void Autopilot::BeginLevel() {
    GamePlayManager* play = PlayScreen(engine_);
    current_ = LevelReport{};
    current_.mode = ToString(GameManager::Instance->_modeGame);
    current_.level = DirectorLevel();
    current_.asset = play && play->loadMap ? play->loadMap->_dataMap.Name : "";
    if (PlayerController* ship = PlayerController::instance())
        current_.ship = ToString(ship->_typeCharacter);
    playing_ = true;
    levelStart_ = engine_.time().time();
    nextPaceSample_ = levelStart_;
    inBand_.clear();
    firedAtStart_ = Bullet::shipShotsFired;
    hitAtStart_ = Bullet::shipShotsHit;
    wasAlive_ = true;
    directorLevel_ = current_.level;
    specialCooldown_ = 0.0f;
    reader_.Reset();
}

void Autopilot::SamplePace() {
    const double now = engine_.time().time();
    if (now < nextPaceSample_) return;
    // Steps from the time the sample was due, not from now, so a late tick does not shift the
    // samples after it.
    nextPaceSample_ += LevelPace::kPaceSampleSeconds;
    LevelPace& pace = current_.pace;
    int onScreen = 0;
    for (const Target& t : view_.targets) {
        if (std::abs(t.centre.x) > 4.2f || std::abs(t.centre.y) > LevelPace::kFieldTop) continue;
        ++onScreen;
        // Frozen enemies and those below the top band still count as on screen, but they are not
        // put into stillInBand_, which ends their row of samples.
        if (t.centre.y <= LevelPace::kFieldTop - LevelPace::kHudBand || t.frozen) continue;
        ++pace.bandSightings;
        const auto seen = inBand_.find(t.id);
        // An enemy with three samples in a row behind it gets 4; one that was not in the band at
        // the last sample starts at 1.
        const int stay = (seen == inBand_.end() ? 0 : seen->second) + 1;
        stillInBand_[t.id] = stay;
        pace.longestBandStay = std::max(pace.longestBandStay, stay);
    }
    // The swap drops the enemies that were not in the band this time.
    inBand_.swap(stillInBand_);
    stillInBand_.clear();
    ++pace.samples;
    pace.enemySightings += onScreen;
    if (onScreen == 0) ++pace.emptySamples;
}

// Does nothing when no level is being played, so a level cannot be listed twice. A lost level
// counts as finished; only one ended with an error text does not.
void Autopilot::EndLevel(bool won, std::string error) {
    if (!playing_) return;
    current_.finished = error.empty();
    current_.won = won;
    current_.error = std::move(error);
    if (plan_.stateHashes) current_.stateHash = StateHash(engine_);
    report_.levels.push_back(Tally(current_));
    playing_ = false;
}

void Autopilot::NextOrDone() {
    // Endless and PvP runs have no second plan entry to go to, so their first result panel ends
    // the plan. In Classic with three levels, that happens at planIndex_ 2, since 2 + 1 >= 3.
    const bool chain = plan_.mode != ModeGame::Classic;
    if (chain || planIndex_ + 1 >= plan_.levels.size()) {
        if (!plan_.repeat) {
            state_ = State::Done;
            return;
        }
        // The cast gives the largest size_t, which ++planIndex_ in BeforeTick wraps round to 0.
        planIndex_ = static_cast<size_t>(-1);  // going home moves on to the first
    }
    state_ = State::GoingHome;
    stateTicks_ = 0;
    std::string home = resultPanel_;
    home += "/card/home";
    if (!Click(home)) state_ = State::Done;
}

// True when the panel took the bot's attention this tick.
bool Autopilot::HandlePanel(PanelUI& panel) {
    // Lifting the finger first keeps the steering touch from staying down under the panel. Steer
    // then presses anew, with a new offset, once the panel is gone.
    Release();
    if (&panel != panel_) {
        panel_ = &panel;
        panelTicks_ = 0;
    }
    ++panelTicks_;
    const std::string path = engine::ElementPath(panel.gameObject());
    if (path == kLevelErrorPanel) {
        // The error panel can show before the ship was ever steerable. Without a begun level
        // EndLevel would return at once and the failure would be missing from the report.
        if (!playing_) BeginLevel();
        EndLevel(false, "the level could not be loaded");
        resultPanel_ = path;
        state_ = State::Result;
        stateTicks_ = 0;
        return true;
    }
    switch (panel._state) {
        case StateGamePlay::COMPLETE:
        case StateGamePlay::PLAY:
            EndLevel(panel._state == StateGamePlay::COMPLETE);
            resultPanel_ = path;
            state_ = State::Result;
            stateTicks_ = 0;
            return true;
        default:
            break;
    }
    // A player takes a moment to read a panel, and presses again if a press did not take.
    if (panelTicks_ % (kSettleTicks * 3) != kSettleTicks) return true;
    // Reached on ticks 30, 120, 210 and so on of the same panel: the period is 3 * 30 = 90 and
    // only a remainder of 30 passes.
    switch (panel._state) {
        case StateGamePlay::PAUSE:
            Click(path + "/card/resume");
            break;
        case StateGamePlay::DEAFEAT: {
            // The revive is counted only if the click went through. With one allowed per level,
            // the second offer fails 1 < 1 and is skipped without trying the video button.
            const bool revive = current_.revives < kRevivesPerLevel && Click(path + "/card/video");
            if (revive)
                ++current_.revives;
            else
                Click(path + "/card/skip");
            break;
        }
        default:
            break;
    }
    return true;
}

void Autopilot::Steer() {
    const PilotDecision decision = Decide(view_, tuning_);
    if (!held_) {
        // Down where the thumb would rest; the ship keeps that offset from then on.
        offset_ = PressOffset(view_.ship, engine_.viewport());
        Press(view_.ship + offset_);
        return;
    }
    // The ship keeps its distance from the finger, so the finger has to aim at the chosen point
    // plus that same offset.
    const engine::Vector2 want = decision.steer + offset_;
    const engine::Vector2 way = want - finger_;
    const float step = tuning_.fingerSpeed * static_cast<float>(engine_.time().tickSeconds());
    const float far = way.Magnitude();
    // With 0.5 to go and a step of 0.2 the finger covers 0.2 / 0.5 = 0.4 of the way; within one
    // step it lands exactly on the target. Below the threshold no event is sent.
    if (far > 1e-4f) MoveFinger(far > step ? finger_ + way * (step / far) : want);

    specialCooldown_ = std::max(0.0f, specialCooldown_ - engine_.time().deltaTime());
    if (decision.danger > tuning_.dangerous && specialCooldown_ <= 0.0f) {
        PlayerController* ship = PlayerController::instance();
        // A press while the button is locked would do nothing, and count for nothing.
        if (ship && ship->_bulletSpecial && ship->_bulletSpecial->clickable()) {
            FireSpecial();
            specialCooldown_ = kSpecialCooldown;
        }
    }
}

void Autopilot::BeforeTick() {
    if (state_ == State::Done || !InMain(engine_)) return;
    ++stateTicks_;
    if (state_ == State::Result) {
        if (stateTicks_ >= kResultTicks) NextOrDone();
        return;
    }
    if (state_ == State::GoingHome) {
        if (GameManager::_sceneActivate != StateScene::HOME || VisiblePanel()) return;
        // The index moves on only once the home screen is up with no panel over it, so until then
        // it still names the level just played.
        ++planIndex_;
        StartLevel(plan_.mode, plan_.levels[planIndex_], plan_.ship);
        state_ = State::WaitLanding;
        stateTicks_ = 0;
        return;
    }

    // Read empties the threat list, so the boss warnings have to be added after it.
    reader_.Read(engine_, view_);
    AddBossTells(engine_, view_, bossTells_);
    if (playing_) {
        current_.peakShipBullets = std::max(current_.peakShipBullets, view_.shipBullets);
        current_.peakEnemyBullets = std::max(current_.peakEnemyBullets, view_.enemyBullets);
        // Counts the change from alive to not alive, so a ship that stays down for many ticks is
        // one death.
        if (wasAlive_ && !view_.shipAlive) ++current_.deaths;
        SamplePace();
        wasAlive_ = view_.shipAlive;
        // An endless run goes on to the next level without a panel: the one before was won.
        if (plan_.mode != ModeGame::Classic && DirectorLevel() != directorLevel_) {
            // This order matters: EndLevel stores current_ before BeginLevel clears it. BeginLevel
            // also takes over the new directorLevel_, so the change is seen once.
            EndLevel(true);
            BeginLevel();
        }
        if (engine_.time().time() - levelStart_ > kLevelLimitSeconds) {
            Release();
            EndLevel(false, "the level did not end within the bot's time limit");
            state_ = State::Done;
            if (plan_.repeat) {
                // Started afresh from the field, as a script's level command would.
                planIndex_ = 0;
                StartLevel(plan_.mode, plan_.levels[0], plan_.ship);
                state_ = State::WaitLanding;
                stateTicks_ = 0;
            }
            return;
        }
    }

    // Checked before the landing test, so a panel that opens while the bot still waits for the
    // ship is handled too.
    if (PanelUI* panel = VisiblePanel()) {
        HandlePanel(*panel);
        return;
    }
    // Forgetting the panel makes the same one, when it opens again, start its settling time from
    // zero.
    panel_ = nullptr;

    if (state_ == State::WaitLanding) {
        if (GameManager::_sceneActivate != StateScene::GAMEPLAY || !view_.shipSteerable) return;
        // The level's clock starts here, when the ship can first be steered, not when StartLevel
        // was called. The same tick goes on to the first press.
        BeginLevel();
        state_ = State::Flying;
    }
    if (!view_.shipSteerable || engine_.time().timeScale() == 0.0f) {
        Release();
        return;
    }
    Steer();
}

}  // namespace app
