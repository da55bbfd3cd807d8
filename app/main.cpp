/*
 * Turns the command line into options, runs the game with them and returns its status; a bad
 * argument exits with 2 and a help request with 0, both before the game starts.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/platform/LargeBlocks.h"
#include "engine/render/ImagePainter.h"

int main(int argc, char** argv) {
    engine::GiveLargeBlocksPagesOfTheirOwn();
    // argv[0] is the program's name, not an option.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wingstorm: %s\n%s", parsed.error.c_str(), app::CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    const int status = app::RunApplication(parsed.options);
    engine::ImagePainter::ReleaseFontCaches();
    return status;
}
