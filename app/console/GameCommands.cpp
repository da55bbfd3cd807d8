/*
 * Builds the console commands that drive the game from typed lines or a script, and installs them
 * on the runner. Each command's parse function checks its words and returns a task, which is
 * called tick by tick until it returns true. Checks on the words thus happen before anything runs,
 * while checks on the scene wait for the task. Failures in either stage are thrown as
 * CommandError. The mode, level, ship and god commands share one GameConsole with the hook that
 * runs before each tick, and the rest work straight on the engine.
 */
#include "app/console/GameCommands.h"

#include "app/DirectStart.h"
#include "app/console/ConsoleRunner.h"
#include "app/console/StateDump.h"
#include "bosses/Boss.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/platform/FileIO.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMath.h"
#include "level/EnemyManager.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LevelAssets.h"
#include "level/LoadMap.h"
#include "player/PlayerController.h"
#include "ui/SelectLevelManager.h"
#include "ui/SelectLevelRecords.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

namespace {

// The scripted finger is the first finger, the one the mouse stands in for.
constexpr int kFinger = 0;
// A click or a tap lands its press in the next tick and its release in the one after; the
// command lasts until then, so the next command sees what the click did.
constexpr int kClickTicks = 2;

// One instance is held through a shared_ptr by the before-tick hook, the gate and the mode, level,
// ship and god commands, so what one of them sets the others see. The engine is only referenced
// and must outlive them all.
struct GameConsole {
    engine::Engine& engine;
    // Zero means the main scene has not been seen yet. The value is recorded once and the gate
    // compares the engine's current epoch with it.
    uint64_t mainEpoch = 0;
    bool god = false;
    PlayerController* controller = nullptr;  // found again after a scene load
    // The engine's epoch when controller was looked up. If the two differ, the pointer may belong
    // to a scene that is gone and must not be followed.
    uint64_t controllerEpoch = 0;
    // The run the gathering commands build up; filled from the game at the first of them.
    bool choicesRead = false;
    // These three defaults stand only where ReadChoices finds nothing better in the game and no
    // command has set another value.
    ModeGame mode = ModeGame::Classic;
    int level = 1;
    TypeCharacter ship = TypeCharacter::Character1;
};

// Inactive objects count too, so a caller that needs one in play must test activeInHierarchy
// itself. The result is null when the scene holds none.
template <class T>
T* FindFirst(engine::Engine& engine) {
    std::vector<T*> found;
    engine.scene().FindObjectsOfType(found, /*includeInactive=*/true);
    return found.empty() ? nullptr : found.front();
}

std::string Quoted(std::string_view word) {
    std::string out = "'";
    out += word;
    out += "'";
    return out;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Casts 0 to count - 1 to the enum, so the enumerators must be numbered from zero without gaps.
template <class E>
std::vector<std::string> NamesOf(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(ToString(static_cast<E>(i)));
    return names;
}

// Offers up to three near names, or the whole list when nothing is close. Being noreturn, it lets
// a caller such as Pickup end with it, and use the parsed value afterwards without another check.
[[noreturn]] void Unknown(std::string_view what, std::string_view word,
                          const std::vector<std::string>& names) {
    std::string reason = "unknown ";
    reason += what;
    reason += " ";
    reason += Quoted(word);
    std::vector<std::string> close = ClosestNames(word, names, 3);
    reason += close.empty() ? " (one of " + Listed(names) + ")"
                            : " (did you mean " + Listed(close) + "?)";
    throw CommandError(reason);
}

TypeBonus Pickup(const std::string& word) {
    if (auto t = FromString<TypeBonus>(word)) return *t;
    Unknown("pickup", word, NamesOf<TypeBonus>(kBonusKinds));
}

// The borders belong to the canvas: 0 and the full width or height are accepted. The message
// repeats the words as typed, not the parsed numbers.
engine::Vector2 CanvasPoint(const std::string& x, const std::string& y) {
    engine::Vector2 p{args::Number(x, "X"), args::Number(y, "Y")};
    if (p.x < 0 || p.x > engine::kCanvasWidth || p.y < 0 || p.y > engine::kCanvasHeight) {
        std::string reason = "(" + x;
        reason += ", ";
        reason += y;
        reason += ") is off the 720 x 1280 canvas";
        throw CommandError(reason);
    }
    return p;
}

// Only queues the event; the engine handles it in a tick. The point is converted with the viewport
// of the moment of the call, which is why the tasks call this while running and parsing keeps
// canvas units.
void Touch(engine::Engine& engine, engine::Input::EventType type, engine::Vector2 canvasPoint) {
    engine.input().Queue(
        {type, kFinger, engine::Canvas::CanvasToScreen(canvasPoint, engine.viewport())});
}

// Every element on the active canvases, for naming the near misses of a click.
std::vector<std::string> ElementPaths() {
    // Walks each canvas with a stack of its own, parents before children. The canvas object itself
    // is left out of the list, and an inactive child is not pushed, so everything below it is left
    // out as well.
    std::vector<std::string> paths;
    std::vector<const engine::GameObject*> stack;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        stack.assign(1, &canvas->gameObject());
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o != &canvas->gameObject()) paths.push_back(engine::ElementPath(*o));
            const auto& children = o->transform().children();
            // Children go on the stack last to first, so they come off in their own order. With
            // children A and B, B is pushed, then A; A is popped next and its whole subtree is
            // listed before B.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if ((*it)->gameObject().activeInHierarchy()) stack.push_back(&(*it)->gameObject());
        }
    }
    return paths;
}

// The field's commands need the play screen up: its pools are made when it is first shown.
GamePlayManager& PlayScreen(engine::Engine& engine) {
    // The search also finds a hidden play screen, so finding one is not enough and its activity is
    // tested as well.
    GamePlayManager* play = FindFirst<GamePlayManager>(engine);
    if (!play || !play->gameObject().activeInHierarchy())
        throw CommandError("the play screen is not shown: start a level first (level N)");
    return *play;
}

// An empty enemy table is taken as the sign that no level is loaded. The reference points into the
// play screen's LoadMap, so callers use it at once and do not keep it over ticks.
const DataMap& LevelTuning(engine::Engine& engine) {
    GamePlayManager& play = PlayScreen(engine);
    if (!play.loadMap || play.loadMap->_dataMap.lsDataInfoEnemy.empty())
        throw CommandError("no level is loaded to give it its tuning: start one first (level N)");
    return play.loadMap->_dataMap;
}

// Reads the game once, at the first mode, level or ship command that runs; later changes made in
// the menus are not picked up. A missing source leaves the default, and a saved level below 1
// leaves level 1.
void ReadChoices(GameConsole& game) {
    if (game.choicesRead) return;
    game.choicesRead = true;
    if (GameManager::Instance) game.mode = GameManager::Instance->_modeGame;
    game.ship = SelectLevelManager::typeCharacter;
    const auto& challenge = GameManager::rootData.Challenge;
    if (challenge && challenge->current_level >= 1) game.level = challenge->current_level;
}

// mode, level and ship: each sets one choice of the run, and consecutive ones start it once.
Command Choice(ConsoleRunner& runner, std::shared_ptr<GameConsole> game, std::string name,
               std::string usage, std::string help,
               std::function<std::function<void(GameConsole&)>(const Words&)> read) {
    // The argument count is checked here before read is called, so the read functions of mode,
    // level and ship can use a[0] without testing it.
    Command command;
    command.name = std::move(name);
    command.usage = std::move(usage);
    command.help = std::move(help);
    command.gathers = true;
    command.parse = [&runner, game, read](const Words& a) -> Task {
        args::ExpectCount(a, 1);
        auto set = read(a);
        return [&runner, game, set] {
            // This must come before the new choice is applied, or the first command's value would
            // be overwritten. If the save says level 3 and the command is "level 5", the level
            // becomes 3 here and 5 on the next line.
            ReadChoices(*game);
            set(*game);
            // The lambda holds the shared state, not a copy of the choices, so it starts the level
            // with whatever they are when it runs. "mode endless" followed by "ship 2" therefore
            // starts an endless run with the second ship.
            runner.Defer([game] {
                if (!GameManager::Instance) throw CommandError("the game's shell is not up");
                StartLevel(game->mode, game->level, game->ship);
            });
            return true;
        };
    };
    return command;
}

// Keeps the shield from running out: topped up before every tick by what that tick can take
// off, so it ends within a tick of "god off".
void KeepShield(GameConsole& game) {
    // Switching god mode off only stops the topping up; the shield is not taken away here but runs
    // down by itself.
    if (!game.god) return;
    // The epoch is compared before destroyed() is asked, because after a scene change the old
    // pointer may no longer be valid to call through. While no ship is found the pointer stays
    // null, so the search is repeated at the next tick.
    if (!game.controller || game.controllerEpoch != game.engine.epoch() ||
        game.controller->destroyed()) {
        game.controller = FindFirst<PlayerController>(game.engine);
        game.controllerEpoch = game.engine.epoch();
    }
    PlayerController* ship = game.controller;
    if (!ship) return;
    const double tick = game.engine.time().tickSeconds();
    // One scaled tick plus one unscaled tick. With a tick of 0.02 s, a time scale of 1 gives 0.04
    // s, 3 gives 0.08 s, and 0 still gives 0.02 s, so the time left stays above zero after the
    // tick is taken off.
    const float least = static_cast<float>(tick * game.engine.time().timeScale() + tick);
    ship->_shield = true;
    // The time is only ever raised, so a longer shield from a pickup keeps its remaining seconds.
    if (ship->_timeEffectShield < least) ship->_timeEffectShield = least;
    // The effect's own switch is tested, so SetActive is called only when the effect is really off
    // and not at every tick.
    if (ship->effectShield && !ship->effectShield->gameObject().activeSelf())
        ship->effectShield->gameObject().SetActive(true);
}

// The commands, one function each; `game` is the console's own state, shared by them.

Command Help(ConsoleRunner& runner) {
    // The lines are fetched when the task runs, so help also lists commands registered after this
    // one.
    return {"help", "help", "list the commands", [&runner](const Words& a) -> Task {
                args::ExpectCount(a, 0);
                return [&runner] {
                    for (const std::string& line : runner.console().HelpLines()) runner.Print(line);
                    return true;
                };
            }};
}

Command Wait(engine::Engine& engine) {
    return {"wait", "wait SECONDS", "let that many seconds of ticks pass, also while paused",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                const float seconds = args::NonNegative(a[0], "SECONDS");
                // Rounded to the nearest whole tick: 0.5 s with a tick of 0.02 s is 25 ticks. The
                // tick's real length is used, not the scaled one, so a time scale of 0 does not
                // stretch the wait.
                const auto ticks =
                    static_cast<int64_t>(std::llround(seconds / engine.time().tickSeconds()));
                // The count is tested before it is lowered. With 3 ticks the calls see 3, 2 and 1
                // and go on, and the fourth sees 0 and ends; with 0 the first call ends at once.
                return [left = ticks]() mutable { return left-- <= 0; };
            }};
}

// The element is looked up when the command runs, not when it is parsed, since an earlier command
// may be what brings it on the screen.
void ClickElement(const std::string& path) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) throw CommandError("no interface is up to click on");
    // Tested ahead of the click so that a wrong path stops the command with up to five near names
    // from the active canvases.
    if (!engine::EventSystem::FindElement(path)) {
        std::string reason = "no element " + Quoted(path);
        reason += " on an active canvas";
        std::vector<std::string> close = ClosestNames(path, ElementPaths(), 5);
        if (!close.empty()) {
            reason += " (did you mean ";
            reason += Listed(close);
            reason += "?)";
        }
        throw CommandError(reason);
    }
    events->Click(path);
}

Command Click() {
    return {"click", "click WIDGET", "press and release a named interface element, like a finger",
            [](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                // The count lives in the task and rises with each call. The first call clicks and
                // leaves it at 1, the second at 2, and the third makes it 3, which exceeds
                // kClickTicks and ends the command.
                return [path = a[0], ticks = 0]() mutable {
                    if (ticks++ == 0) ClickElement(path);
                    return ticks > kClickTicks;
                };
            }};
}

Command Tap(engine::Engine& engine) {
    return {"tap", "tap X Y", "touch and lift a finger at a canvas point (720 x 1280, bottom left)",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 2);
                const engine::Vector2 p = CanvasPoint(a[0], a[1]);
                // Press and lift are both queued in the first call, at the same point, and the
                // task then waits as click does.
                return [&engine, p, ticks = 0]() mutable {
                    if (ticks++ == 0) {
                        Touch(engine, engine::Input::EventType::Down, p);
                        Touch(engine, engine::Input::EventType::Up, p);
                    }
                    return ticks > kClickTicks;
                };
            }};
}

Command Type(engine::Engine& engine) {
    return {"type", "type TEXT",
            "type TEXT into the focused text box, as the keyboard would (quote it to keep blanks)",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                // The first call queues the text and returns false; the second finds the count at
                // 2 and ends.
                return [&engine, text = a[0], ticks = 0]() mutable {
                    // The box takes it in the next tick, so the next command sees it typed.
                    if (ticks++ == 0) engine.input().QueueText(text);
                    return ticks > 1;
                };
            }};
}

Command Drag(engine::Engine& engine) {
    return {"drag", "drag X1 Y1 X2 Y2 SECONDS",
            "touch at the first canvas point, move to the second over that many seconds, lift",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 5);
                const engine::Vector2 from = CanvasPoint(a[0], a[1]);
                const engine::Vector2 to = CanvasPoint(a[2], a[3]);
                const float seconds = args::NonNegative(a[4], "SECONDS");
                // At least one step, so the division below never has a zero divisor and a drag of
                // 0 seconds still makes a move. For 0.1 s with a tick of 0.02 s this is 5: down in
                // call 0, moves in calls 1 to 5, up in call 6, done in call 7.
                const auto steps =
                    std::max<int64_t>(1, std::llround(seconds / engine.time().tickSeconds()));
                // Down in the first tick, one move a tick until the finger is there, up in the
                // tick after.
                return [&engine, from, to, steps, tick = int64_t{0}]() mutable {
                    if (tick == 0) {
                        Touch(engine, engine::Input::EventType::Down, from);
                    } else if (tick <= steps) {
                        // Runs from 1/steps to exactly 1, so the last move lands on the end point
                        // before the finger is lifted there.
                        const float k = static_cast<float>(tick) / static_cast<float>(steps);
                        Touch(engine, engine::Input::EventType::Move, from + (to - from) * k);
                    } else if (tick == steps + 1) {
                        Touch(engine, engine::Input::EventType::Up, to);
                    } else {
                        // The command ends one call after the lift was queued, so the next command
                        // does not start while the lift is still waiting.
                        return true;
                    }
                    ++tick;
                    return false;
                };
            }};
}

using SetChoice = std::function<void(GameConsole&)>;

Command Mode(ConsoleRunner& runner, std::shared_ptr<GameConsole> game) {
    return Choice(
        runner, std::move(game), "mode", "mode classic|endless|pvp",
        "play that mode (with the chosen level and ship)", [](const Words& a) {
            // Classic is the starting value, so the last test only has to reject words that are
            // none of the three.
            ModeGame m = ModeGame::Classic;
            if (a[0] == "endless")
                m = ModeGame::Endless;
            else if (a[0] == "pvp")
                m = ModeGame::PvP;
            else if (a[0] != "classic")
                throw CommandError("bad mode " + Quoted(a[0]) + ": give classic, endless or pvp");
            return SetChoice([m](GameConsole& g) { g.mode = m; });
        });
}

Command Level(ConsoleRunner& runner, std::shared_ptr<GameConsole> game) {
    return Choice(runner, std::move(game), "level", "level N",
                  "play classic level N (with the chosen mode and ship)", [](const Words& a) {
                      // The highest level is taken from the last entry of the world table, so the
                      // accepted range follows the table. Only the number is set; the mode stays
                      // as chosen.
                      const int last = SelectLevel::kWorlds[SelectLevel::kWorldCount - 1].lastLevel;
                      const int n = args::Integer(a[0], "N", 1, last);
                      return SetChoice([n](GameConsole& g) { g.level = n; });
                  });
}

Command Ship(ConsoleRunner& runner, std::shared_ptr<GameConsole> game) {
    return Choice(runner, std::move(game), "ship", "ship N",
                  "fly ship N, 1 to 3 (with the chosen mode and level)", [](const Words& a) {
                      const int n = args::Integer(a[0], "N", 1, kCharacters);
                      // Ships are counted from 1 on the console and from 0 in the enum, so "ship
                      // 3" becomes value 2.
                      const auto t = static_cast<TypeCharacter>(n - 1);
                      return SetChoice([t](GameConsole& g) { g.ship = t; });
                  });
}

Command Give(engine::Engine& engine) {
    return {"give", "give PICKUP", "the pickup's effect, as if the ship had collected it",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                // The pickup's name is resolved while parsing, so a misspelt one is reported
                // before any command of a script has run.
                const TypeBonus t = Pickup(a[0]);
                return [&engine, t] {
                    // Without a ship the pickup's hooks are empty and it would do nothing.
                    PlayerController* ship = FindFirst<PlayerController>(engine);
                    // The search includes inactive objects, so a ship that is in the scene but
                    // switched off is refused too.
                    if (!ship || !ship->gameObject().activeInHierarchy())
                        throw CommandError("no ship is on the field to collect it");
                    Item::Collect(t);
                    return true;
                };
            }};
}

Command Drop(engine::Engine& engine) {
    return {"drop", "drop PICKUP X Y", "a falling pickup at a field point",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 3);
                const TypeBonus t = Pickup(a[0]);
                // Field coordinates, not canvas ones, so CanvasPoint and its range check are not
                // used and negative values are accepted.
                const engine::Vector3 p{args::Number(a[1], "X"), args::Number(a[2], "Y"), 0.0f};
                return [&engine, t, p] {
                    // Fetching the play screen through PlayScreen makes the command fail with a
                    // message when the screen is hidden.
                    PlayScreen(engine).InitItem(ToInt(t), p);
                    return true;
                };
            }};
}

EnemyManager& Spawner(engine::Engine& engine) {
    EnemyManager* spawner = FindFirst<EnemyManager>(engine);
    if (!spawner) throw CommandError("the game has no enemy spawner");
    return *spawner;
}

// The table is indexed by the enemy kind. A kind past its end counts as having no health, so a
// short table makes RequireHealth refuse the kind instead of reading outside the vector.
int HealthOf(const DataMap& map, TypeEnemy kind) {
    const auto index = static_cast<size_t>(kind);
    return index < map.lsDataInfoEnemy.size() ? map.lsDataInfoEnemy[index].Health : 0;
}

// An enemy takes its hit points from the level's tuning of its kind, and one with none could
// never be shot down: such a kind is refused, by name, with the kinds the level does tune.
void RequireHealth(const DataMap& map, TypeEnemy kind, const std::string& which = "") {
    if (HealthOf(map, kind) > 0) return;
    std::string tuned;
    for (int k = 0; k < kEnemyKinds; ++k)
        if (HealthOf(map, static_cast<TypeEnemy>(k)) > 0)
            tuned += (tuned.empty() ? "" : ", ") + std::string(ToString(static_cast<TypeEnemy>(k)));
    // The caller's clause goes right after the kind's name. For a kind B checked on behalf of A
    // the message begins "B, which A launches, has no health", so it names both the missing kind
    // and the one asked for.
    throw CommandError(std::string(ToString(kind)) + which +
                       " has no health in this level's tuning, so it could never be shot down; the level tunes " +
                       (tuned.empty() ? std::string("no kind") : tuned));
}

// Every check is made before an enemy is taken from the pool, so a refused command leaves the pool
// untouched. The kinds it launches are checked too, since they need hit points from the same
// table.
void SpawnEnemy(engine::Engine& engine, TypeEnemy kind, engine::Vector3 at) {
    const DataMap& map = LevelTuning(engine);
    RequireHealth(map, kind);
    for (TypeEnemy launched : LaunchedKinds(kind))
        RequireHealth(map, launched, ", which " + std::string(ToString(kind)) + " launches,");
    // As a wave's start-cell stream starts one, with the cell at the point.
    const DataInfoEnemy& info = map.lsDataInfoEnemy[static_cast<size_t>(kind)];
    // The kind is known to be inside the table here, because RequireHealth has found health for
    // it.
    Enemy* e = Spawner(engine).PoolEnemyWithId(ToInt(kind));
    // A pooled enemy may still have a tween from its last use, which would pull it away from the
    // point set next.
    engine.tweens().Kill(&e->transform());
    e->transform().SetPosition(at);
    e->transform().SetAngle(0.0f);
    // Health, tuning and item id are all replaced before Init is called, so Init does not start
    // from values left by the enemy's last use.
    e->_settings.Health = info.Health;
    e->_settings.DataInfo = info;
    e->_idItem = -1;
    e->Init(false);
}

// The boss's health comes from the level, not from its kind, so every boss spawned in one level
// gets the same amount. The minions it calls in must be tuned by that level as well.
void SpawnBoss(engine::Engine& engine, TypeBoss kind) {
    const DataMap& map = LevelTuning(engine);
    if (map.Boss.Health <= 0) throw CommandError("the level gives no boss health");
    EnemyManager& spawner = Spawner(engine);
    // The launch table is indexed by the boss kind; a boss past its end has no minions listed and
    // needs no check.
    if (static_cast<size_t>(kind) < spawner.bossLaunches.size())
        for (const auto& [minion, most] : spawner.bossLaunches[static_cast<size_t>(kind)])
            RequireHealth(map, minion, ", which " + std::string(ToString(kind)) + " calls in,");
    spawner.SpawnBoss({kind, map.Boss.Health});
}

Command Spawn(engine::Engine& engine) {
    return {"spawn", "spawn ENEMY X Y | spawn BOSS",
            "an enemy of that kind starting at a field point, or a boss making its entrance",
            [&engine](const Words& a) -> Task {
                if (a.empty()) throw CommandError("give a kind");
                // Boss names are tried first, since they decide how many words are allowed: one
                // for a boss, three for an enemy.
                if (auto boss = FromString<TypeBoss>(a[0])) {
                    if (a.size() != 1)
                        throw CommandError("a boss makes its own entrance: give no position");
                    return [&engine, kind = *boss] {
                        SpawnBoss(engine, kind);
                        return true;
                    };
                }
                auto enemy = FromString<TypeEnemy>(a[0]);
                if (!enemy) {
                    std::vector<std::string> names = NamesOf<TypeEnemy>(kEnemyKinds);
                    // Boss names join the enemy names, so a misspelt word can be answered with a
                    // near name of either sort.
                    for (const std::string& b : NamesOf<TypeBoss>(kBossKinds)) names.push_back(b);
                    Unknown("kind", a[0], names);
                }
                args::ExpectCount(a, 3);
                const engine::Vector3 p{args::Number(a[1], "X"), args::Number(a[2], "Y"), 0.0f};
                return [&engine, kind = *enemy, p] {
                    SpawnEnemy(engine, kind, p);
                    return true;
                };
            }};
}

Command TimeScale(engine::Engine& engine) {
    return {"timescale", "timescale X", "set the game's time scale (0 stops game time)",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                const float scale = args::NonNegative(a[0], "X");
                // A scale of 0 does not hold up the console: wait, tap and drag count ticks, not
                // game time.
                return [&engine, scale] {
                    engine.time().SetTimeScale(scale);
                    return true;
                };
            }};
}

Command God(std::shared_ptr<GameConsole> game) {
    return {"god", "god on|off", "keep the ship's shield up", [game](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                const bool on = args::OnOff(a[0]);
                // Only the flag is set here. The before-tick hook acts on it, and finds the ship
                // by itself, so god mode may be switched on before there is a ship.
                return [game, on] {
                    game->god = on;
                    return true;
                };
            }};
}

Command Dump(engine::Engine& engine) {
    return {"dump", "dump FILE", "write the game's state as JSON (docs/state-dump.md)",
            [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 1);
                // The state is taken when the task runs, so it shows what the commands before it
                // have done.
                return [&engine, file = a[0]] {
                    std::string text = DumpState(engine).dump(2);
                    text += "\n";
                    try {
                        engine::WriteFileAtomically(file, text);
                    } catch (const engine::FileError& e) {
                        // A file error is turned into a CommandError, so it is reported like every
                        // other failure of a command.
                        throw CommandError(e.what());
                    }
                    return true;
                };
            }};
}

Command Screenshot(engine::Engine& engine) {
    return {
        "screenshot", "screenshot FILE", "write a PNG of the current frame",
        [&engine](const Words& a) -> Task {
            args::ExpectCount(a, 1);
            return [&engine, file = a[0]] {
                // Asked for at run time: an engine without a renderer still accepts the command
                // while parsing and fails only when the picture is wanted.
                engine::RenderBackend* renderer = engine.renderer();
                if (!renderer)
                    throw CommandError("this run draws nothing (--no-render): no picture to take");
                if (!renderer->WriteScreenshot(engine, file))
                    throw CommandError("cannot write " + Quoted(file) + " (the log says why)");
                return true;
            };
        }};
}

Command Quit(engine::Engine& engine) {
    return {"quit", "quit", "save and end the run", [&engine](const Words& a) -> Task {
                args::ExpectCount(a, 0);
                // Never done: nothing after it runs while the loop winds up.
                return [&engine] {
                    engine.RequestQuit();
                    return false;
                };
            }};
}

}  // namespace

// The commands keep references to the runner and its engine, so both must outlive the registered
// commands. The hook is added even before the gate opens, because the gate depends on what the
// hook records.
void InstallGameCommands(ConsoleRunner& runner) {
    engine::Engine& engine = runner.engine();
    auto game = std::make_shared<GameConsole>(GameConsole{engine});

    runner.AddBeforeTick([game] {
        // Taken at the first tick that finds the main scene and not changed afterwards. Once the
        // engine's epoch moves on, the gate's comparison fails and the gate is closed again.
        if (game->mainEpoch == 0 && game->engine.sceneName() == "Main")
            game->mainEpoch = game->engine.epoch();
        KeepShield(*game);
    });
    // The main scene must have run its first tick: the shell's start shows the default screen.
    runner.SetGate(
        [game] { return game->mainEpoch != 0 && game->engine.epoch() == game->mainEpoch; });

    std::vector<Command> commands = {
        Help(runner),        Wait(engine),       Click(),
        Tap(engine),         Type(engine),       Drag(engine),
        Mode(runner, game),
        Level(runner, game), Ship(runner, game), Give(engine),
        Drop(engine),        Spawn(engine),      TimeScale(engine),
        God(game),           Dump(engine),       Screenshot(engine),
        Quit(engine),
    };
    // Each command is moved into the console; the vector only carries them here and is left with
    // emptied entries.
    for (Command& command : commands) runner.console().Register(std::move(command));
}

}  // namespace app
