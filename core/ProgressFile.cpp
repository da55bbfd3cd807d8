#include "core/ProgressFile.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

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
    // The content last handed to the writer: onDisk once the writer is idle, unless that
    // write failed.
    std::string queued;
};

// One save as the writer carries it out, and how it went.
struct Batch {
    uint64_t session = 0;
    std::vector<std::string> names;
    std::vector<engine::FileWrite> changes;
    std::string journal;
    std::string fault;  // empty when it reached the disk
};

// Writes the progress files on a thread of its own: a save flushes each file and the folder
// several times, tens of milliseconds on a busy disk, which the game's tick cannot give. Saves
// are written in the order they were made; one that waits while another is written takes in
// any later one, file by file, so the disk always gets the newest content whole. Results are
// collected on the game's thread (Collect), where the player is told.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Hand(Batch batch) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            if (!waiting_.empty() && waiting_.back().session == batch.session) {
                Batch& later = waiting_.back();
                for (size_t i = 0; i < batch.changes.size(); ++i) {
                    auto at = std::find(later.names.begin(), later.names.end(), batch.names[i]);
                    if (at != later.names.end()) {
                        later.changes[static_cast<size_t>(at - later.names.begin())] = std::move(batch.changes[i]);
                    } else {
                        later.names.push_back(batch.names[i]);
                        later.changes.push_back(std::move(batch.changes[i]));
                    }
                }
            } else {
                waiting_.push_back(std::move(batch));
            }
        }
        wake_.notify_all();
    }

    // Waits until every save handed over is written.
    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
    }

    std::vector<Batch> TakeDone() {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, {});
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            Batch batch = std::move(waiting_.front());
            waiting_.erase(waiting_.begin());
            writing_ = true;
            lock.unlock();
            try {
                if (batch.changes.size() == 1)
                    engine::WriteFileAtomically(batch.changes[0].path, batch.changes[0].bytes);
                else
                    engine::WriteFilesTogether(batch.journal, batch.changes);
            } catch (const std::exception& e) {
                batch.fault = e.what();
                if (batch.fault.empty()) batch.fault = "unknown error";
            }
            lock.lock();
            writing_ = false;
            done_.push_back(std::move(batch));
            if (waiting_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Batch> waiting_, done_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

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
    // What an earlier session still had on its way lands before this one looks at the folder.
    TheWriter().Wait();
    TheWriter().TakeDone();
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
    if (TheStore().session != session) return;
    Flush();
    TheStore() = Store{};
}

void ProgressFiles::Add(const std::string& name, std::function<std::string()> text, ProgressOrigin origin,
                        const void* owner) {
    Store& store = TheStore();
    std::erase_if(store.files, [&](const StoredFile& f) { return f.name == name; });
    StoredFile file{name, std::move(text), origin, owner, {}};
    // A file read as it is needs no writing until something in it changes.
    if (origin == ProgressOrigin::Read) file.onDisk = file.queued = file.text();
    store.files.push_back(std::move(file));
}

void ProgressFiles::Remove(const void* owner) {
    std::erase_if(TheStore().files, [owner](const StoredFile& f) { return f.owner == owner; });
}

bool ProgressFiles::SaveAll() {
    Collect();
    Store& store = TheStore();
    Batch batch;
    batch.session = store.session;
    batch.journal = engine::DataFolder::File(kJournalName);
    for (StoredFile& f : store.files) {
        if (f.origin == ProgressOrigin::Blocked) continue;
        std::string text = f.text();
        if (text == f.queued && !f.queued.empty()) continue;
        f.queued = text;
        batch.names.push_back(f.name);
        batch.changes.push_back({engine::DataFolder::File(f.name), std::move(text)});
    }
    if (batch.changes.empty()) return store.allSaved;
    if (store.readOnly) {
        if (store.allSaved)
            engine::Log::Warning("progress not saved: another copy of the game holds the data folder");
        store.allSaved = false;
        for (StoredFile& f : store.files) f.queued = f.onDisk;
        return false;
    }
    TheWriter().Hand(std::move(batch));
    return store.allSaved;
}

void ProgressFiles::Collect() {
    Store& store = TheStore();
    for (Batch& batch : TheWriter().TakeDone()) {
        if (batch.session != store.session) continue;
        auto file = [&](const std::string& name) -> StoredFile* {
            for (StoredFile& f : store.files)
                if (f.name == name) return &f;
            return nullptr;
        };
        if (!batch.fault.empty()) {
            store.allSaved = false;
            engine::Log::Error("progress not saved: " + batch.fault);
            Tell(store, batch.fault,
                 "Your progress could not be saved (" + batch.fault +
                     "). What was saved before is kept; the game will try again.");
            // The next save tries again whatever did not get through, unless a later one is on
            // its way already.
            for (size_t i = 0; i < batch.names.size(); ++i)
                if (StoredFile* f = file(batch.names[i]); f && f->queued == batch.changes[i].bytes)
                    f->queued = f->onDisk;
            continue;
        }
        for (size_t i = 0; i < batch.names.size(); ++i)
            if (StoredFile* f = file(batch.names[i])) f->onDisk = std::move(batch.changes[i].bytes);
        store.toldFault.clear();
    }
}

void ProgressFiles::Flush() {
    TheWriter().Wait();
    Collect();
}

bool ProgressFiles::readOnly() { return TheStore().readOnly; }

bool ProgressFiles::allSaved() {
    Flush();
    return TheStore().allSaved;
}
