#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/PlayerNotices.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"

// How a progress file ("Data.xml", "Map.xml") came to be in memory.
enum class ProgressOrigin {
    Read,        // read from the file
    FirstLaunch, // no file yet: built-in defaults, to be written at once
    KeptAside,   // the file could not be read; it was moved aside and the defaults are in use
    Blocked,     // the file could not be read nor moved aside: it must never be written over
};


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
        PlayerNotices().push_back("Saved progress could not be read. It was kept aside as " +
                                    aside + " and the game starts afresh.");
        origin = ProgressOrigin::KeptAside;
    } catch (const std::exception& e) {
        engine::Log::Error("progress could not be read (" + fault + ") nor kept aside (" + e.what() +
                           "); it will not be written over");
        PlayerNotices().push_back("Saved progress could not be read. It was left untouched; "
                                    "nothing will be saved this time.");
        origin = ProgressOrigin::Blocked;
    }
    return defaults();
}

// The game's progress files ("Data.xml" and "Map.xml"), kept as one store: a save writes every
// file whose content changed, together (engine::WriteFilesTogether), so that a crash never
// leaves one file ahead of the other; one that cannot be made is reported, never passed off as
// done. docs/save-files.md tells the whole story.
//
// The shell opens the store for its run before it reads a file and closes it when it goes; the
// owners of the files add them once they are loaded. A file that could not be read nor kept
// aside (Blocked) is never written.
class ProgressFiles {
public:
    static constexpr const char* kLockName = "wingstorm.lock";
    static constexpr const char* kJournalName = "progress.journal";

    // Takes the data folder's lock. When another copy of the game holds it, this run saves
    // nothing and the player is told; otherwise what a write cut short left is finished or
    // removed. Returns the session, for Close.
    static uint64_t Open();
    // Lets the folder go, the lock and every file added, unless a later Open has taken over.
    static void Close(uint64_t session);

    // A file of the store, in the data folder: `text` makes its content, `origin` says how it
    // was loaded. The owner token removes it again.
    static void Add(const std::string& name, std::function<std::string()> text, ProgressOrigin origin,
                    const void* owner);
    static void Remove(const void* owner);

    // Hands what changed since the files were read or last saved to the store's writer thread,
    // which writes it in order while the game goes on. False when something could not be
    // written, or must not be (another copy holds the folder), as far as is known yet: the old
    // files are kept, the player is told once, and the failure is remembered for the run's exit
    // status.
    static bool SaveAll();
    // Takes in what the writer finished: a failure is told to the player here. The shell calls
    // it every tick; SaveAll and Flush call it too.
    static void Collect();
    // Waits until every save handed to the writer is on the disk (or failed), then Collect.
    // Close and allSaved flush; so does whoever reads the files the game wrote.
    static void Flush();

    // Another copy of the game holds the folder: nothing is written.
    static bool readOnly();
    // Every change this run asked to save reached the disk (once the writer is done).
    static bool allSaved();
};
