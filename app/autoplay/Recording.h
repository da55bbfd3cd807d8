#pragma once

#include "app/MainScene.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The format's version, the file's first field; raised when a field changes meaning or goes.
inline constexpr int kRecordingVersion = 1;

// What happened before one tick and in its input. Applied in this order before the tick runs:
// the picture's place (it decides where a touch lands), the application going to the background
// and back, a level started by the bot, then the input the tick applied.
struct TickEvents {
    uint64_t tick = 0;  // the engine's frame count during that tick (the first tick is 1)
    std::optional<engine::Viewport> viewport;
    std::vector<bool> pauses;
    std::optional<LaunchStart> start;
    std::vector<engine::Input::Event> touches;
    std::optional<engine::Vector2> axis;  // the move axis, when it changed
    std::vector<engine::Action> actions;  // pressed in the tick

    bool empty() const {
        return !viewport && pauses.empty() && !start && touches.empty() && !axis &&
               actions.empty();
    }
};

// A recorded run: everything a replay needs to end in the same state. The save files are kept as
// they were when the run began, because what a run does depends on them.
struct Recording {
    uint64_t seed = 1;
    std::optional<LaunchStart> launch;
    std::optional<std::string> dataXml;  // nothing: there was no file
    std::optional<std::string> mapXml;
    uint64_t ticks = 0;  // the frame count when the run ended
    std::vector<TickEvents> events;  // in tick order, one entry per tick that had any
    nlohmann::ordered_json final;    // the state dump at the end; a recording read back has one

    nlohmann::ordered_json ToJson() const;
    // Throws engine::DataError naming `file`, the JSON pointer and the fault.
    static Recording FromJson(const nlohmann::json& json, const std::string& file);
    // Reads and checks a recording file; throws engine::DataError.
    static Recording Read(const std::string& path);
};

// Writes down, tick by tick, every input event that reached engine::Input whatever its source
// (devices, the console, the bot), and what else the run did from outside the game.
class Recorder {
public:
    Recorder(engine::Engine& engine, Recording header);

    // Before each tick: notes a new picture place.
    void BeforeTick();
    // After each tick: the input that tick applied.
    void AfterTick();
    void ApplicationPause(bool paused);
    void LevelStarted(const LaunchStart& start);

    // The recording so far, with the end's tick count and state.
    Recording Finish(nlohmann::ordered_json finalState);

private:
    TickEvents& Next();

    engine::Engine& engine_;
    Recording recording_;
    TickEvents next_;  // for the tick about to run
    std::optional<engine::Viewport> viewport_;
    engine::Vector2 axis_;
};

// Feeds a recording back at the same ticks, and nothing else.
class Replayer {
public:
    Replayer(engine::Engine& engine, Recording recording);

    // Before each tick: what the recording holds for it.
    void BeforeTick();
    // The recorded run's length has been played.
    bool done() const;
    const Recording& recording() const { return recording_; }

private:
    engine::Engine& engine_;
    Recording recording_;
    size_t next_ = 0;
};

// The first place where two state dumps differ ("/ship/position/x: 1.5 != 1.25"); empty when
// they are equal.
std::string FirstDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                            const std::string& pointer = "");

}  // namespace app
