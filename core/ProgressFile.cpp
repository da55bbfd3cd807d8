/*
 * Writes progress files and holds the one shared list of messages for the player.
 */
#include "core/ProgressFile.h"

std::vector<std::string>& ProgressNotices() {
    static std::vector<std::string> notices;
    return notices;
}

bool SaveProgressFile(const std::string& path, const std::string& text, ProgressOrigin origin) {
    if (origin == ProgressOrigin::Blocked) {
        engine::Log::Warning("not saving " + path + ": the unreadable file there is kept as it is");
        return false;
    }
    // A standard exception from the write becomes a logged false, so pause and quit handlers carry
    // on.
    try {
        engine::WriteFileAtomically(path, text);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("progress not saved: ") + e.what());
        return false;
    }
}
