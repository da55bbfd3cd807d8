/*
 * Info, Warning and Error pass their level to Write, which prints the line to standard error
 * unless quiet is set and then hands it, without the prefix, to the listener if one is set.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Listener& listener() {
    // Built on first use, so a log call during another file's static initialisation finds it
    // constructed.
    static Log::Listener instance;
    return instance;
}
bool quiet = false;
}  // namespace

void Log::Info(std::string_view line, const GameObject* context) {
    Write(Level::Info, line, context);
}
void Log::Warning(std::string_view line, const GameObject* context) {
    Write(Level::Warning, line, context);
}
void Log::Error(std::string_view line, const GameObject* context) {
    Write(Level::Error, line, context);
}

void Log::Write(Level level, std::string_view line, const GameObject* context) {
    if (!quiet) {
        const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
        // A string_view need not end in a zero byte, so its length goes in as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (listener()) listener()(level, line, context);
}

void Log::SetListener(Listener l) { listener() = std::move(l); }

void Log::SetQuiet(bool q) { quiet = q; }

}  // namespace engine
