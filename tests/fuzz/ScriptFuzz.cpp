// A console script: read whole with the game's own commands, as --exec reads it.
#include "app/console/ConsoleRunner.h"
#include "app/console/GameCommands.h"
#include "app/console/Script.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Parsing runs nothing, but the commands are registered on a runner of an engine. Both live for
// the whole process.
app::ConsoleRunner& Runner() {
    static engine::Engine* engine = new engine::Engine;
    static app::ConsoleRunner* runner = [] {
        engine::Log::SetQuiet(true);
        auto* r = new app::ConsoleRunner(*engine);
        app::InstallGameCommands(*r);
        return r;
    }();
    return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        app::Script::Parse("run.txt", fuzz::Text(data, size), Runner().console());
    } catch (const app::ScriptError&) {
    }
    return 0;
}
