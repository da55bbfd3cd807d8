#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"

// How a progress file ("Data.xml", "Map.xml") came to be in memory.
enum class ProgressOrigin {
    Read,        // read from the file
    FirstLaunch, // no file yet: built-in defaults, to be written at once
    KeptAside,   // the file could not be read; it was moved aside and the defaults are in use
    Blocked,     // the file could not be read nor moved aside: it must never be written over
};

// What the player must be told: progress that could not be read and was kept aside. The home
// screen shows these messages.
std::vector<std::string>& ProgressNotices();

// Reads a progress file with parse(text, path). A missing file gives the defaults; a file that
// cannot be read or parsed is never overwritten and never silently replaced: it is kept aside
// under a name that says why, the player is told, and the defaults are used.
template <class Record, class Parse, class Defaults>
Record LoadProgressFile(const std::string& path, Parse parse, Defaults defaults,
                        ProgressOrigin& origin) {
    engine::FileRead read = engine::ReadFile(path);
    if (read.status == engine::FileRead::Status::Missing) {
        origin = ProgressOrigin::FirstLaunch;
        return defaults();
    }
    std::string fault = read.error;
    if (read.ok()) {
        try {
            origin = ProgressOrigin::Read;
            return parse(read.bytes, path);
        } catch (const std::exception& e) {
            fault = e.what();
        }
    }
    try {
        std::string aside = engine::KeepAside(path, "unreadable");
        engine::Log::Error("progress could not be read (" + fault + "); kept aside as " + aside);
        ProgressNotices().push_back("Saved progress could not be read. It was kept aside as " +
                                    aside + " and the game starts afresh.");
        origin = ProgressOrigin::KeptAside;
    } catch (const std::exception& e) {
        engine::Log::Error("progress could not be read (" + fault + ") nor kept aside (" + e.what() +
                           "); it will not be written over");
        ProgressNotices().push_back("Saved progress could not be read. It was left untouched; "
                                    "nothing will be saved this time.");
        origin = ProgressOrigin::Blocked;
    }
    return defaults();
}

// Writes a progress file safely; a failure is logged, never reported as success.
bool SaveProgressFile(const std::string& path, const std::string& text, ProgressOrigin origin);
