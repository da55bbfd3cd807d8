#include "core/ProgressFile.h"

#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/FileLock.h"

namespace {

struct StoredFile {
    std::string name;
    std::function<std::string()> text;
    ProgressOrigin origin = ProgressOrigin::Read;
    const void* owner = nullptr;
    // The content the file has on disk, as this run knows it; empty when it has none worth
    // keeping (a first launch, a file kept aside).
    std::string onDisk;
};

struct Store {
    uint64_t session = 0;
    std::unique_ptr<engine::FileLock> lock;
    bool readOnly = false;
    bool allSaved = true;
    // The last fault told to the player, so a fault that repeats at every save is told once.
    std::string toldFault;
    std::vector<StoredFile> files;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Tell(Store& store, const std::string& fault, const std::string& message) {
    if (store.toldFault == fault) return;
    store.toldFault = fault;
    PlayerNotices().push_back(message);
}

}  // namespace

uint64_t ProgressFiles::Open() {
    static uint64_t sessions = 0;
    Store& store = TheStore();
    store = Store{};
    store.session = ++sessions;
    const std::string lockPath = engine::DataFolder::File(kLockName);
    try {
        store.lock = engine::FileLock::TryAcquire(lockPath);
    } catch (const engine::FileError& e) {
        // No lock file can be made here (a folder gone read-only since it was checked): saving
        // will fail and say so; the folder is not tidied, as someone else may own it.
        engine::Log::Error(std::string("cannot lock the data folder: ") + e.what());
        return store.session;
    }
    if (!store.lock) {
        store.readOnly = true;
        engine::Log::Warning("another copy of the game is using " + engine::DataFolder::Path() +
                             "; this one will not save");
        PlayerNotices().push_back(
            "Another copy of Wingstorm is using this save folder. This copy will not save your "
            "progress.");
        return store.session;
    }
    const std::vector<std::string> paths = {engine::DataFolder::File("Data.xml"),
                                            engine::DataFolder::File("Map.xml")};
    try {
        for (const std::string& line : engine::RecoverWrites(engine::DataFolder::File(kJournalName), paths))
            engine::Log::Info("progress: " + line);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("cannot tidy the data folder: ") + e.what());
    }
    return store.session;
}

void ProgressFiles::Close(uint64_t session) {
    if (TheStore().session == session) TheStore() = Store{};
}

void ProgressFiles::Add(const std::string& name, std::function<std::string()> text, ProgressOrigin origin,
                        const void* owner) {
    Store& store = TheStore();
    std::erase_if(store.files, [&](const StoredFile& f) { return f.name == name; });
    StoredFile file{name, std::move(text), origin, owner, {}};
    // A file read as it is needs no writing until something in it changes.
    if (origin == ProgressOrigin::Read) file.onDisk = file.text();
    store.files.push_back(std::move(file));
}

void ProgressFiles::Remove(const void* owner) {
    std::erase_if(TheStore().files, [owner](const StoredFile& f) { return f.owner == owner; });
}

bool ProgressFiles::SaveAll() {
    Store& store = TheStore();
    std::vector<engine::FileWrite> changes;
    std::vector<StoredFile*> changed;
    for (StoredFile& f : store.files) {
        if (f.origin == ProgressOrigin::Blocked) continue;
        std::string text = f.text();
        if (text == f.onDisk && !f.onDisk.empty()) continue;
        changes.push_back({engine::DataFolder::File(f.name), std::move(text)});
        changed.push_back(&f);
    }
    if (changes.empty()) return true;
    if (store.readOnly) {
        if (store.allSaved)
            engine::Log::Warning("progress not saved: another copy of the game holds the data folder");
        store.allSaved = false;
        return false;
    }
    try {
        if (changes.size() == 1)
            engine::WriteFileAtomically(changes[0].path, changes[0].bytes);
        else
            engine::WriteFilesTogether(engine::DataFolder::File(kJournalName), changes);
    } catch (const std::exception& e) {
        store.allSaved = false;
        engine::Log::Error(std::string("progress not saved: ") + e.what());
        Tell(store, e.what(),
             std::string("Your progress could not be saved (") + e.what() +
                 "). What was saved before is kept; the game will try again.");
        return false;
    }
    for (size_t i = 0; i < changed.size(); ++i) changed[i]->onDisk = std::move(changes[i].bytes);
    store.toldFault.clear();
    return true;
}

bool ProgressFiles::readOnly() { return TheStore().readOnly; }

bool ProgressFiles::allSaved() { return TheStore().allSaved; }
