#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file operation that failed. what() says what was being done, the path and the system's
// reason, e.g. "cannot write /home/p/.local/share/Wingstorm/Wingstorm/Data.xml: No space left".
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& doing, std::string path, int error);

    const std::string& path() const { return path_; }
    int error() const { return error_; }  // the errno value

  private:
    std::string path_;
    int error_;
};

struct FileRead {
    enum class Status { Ok, Missing, Failed };

    Status status = Status::Failed;
    std::string bytes;  // the whole file when ok
    std::string error;  // the path and the reason otherwise (also for a missing file)

    bool ok() const { return status == Status::Ok; }
};

// No file the game reads comes near this; anything larger is not one of its files.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

// Reads a whole file. A file that does not exist is reported apart from one that cannot be read,
// because the save data treats the first as a first launch and the second as damage. Only a
// regular file of at most maxBytes is read: a FIFO, a device (or a link to one) or a folder is
// refused at once, without blocking or reading forever.
FileRead ReadFile(const std::string& path, size_t maxBytes = kMaxReadBytes);

// Replaces the file at path with bytes so that a crash or a full disk never leaves a torn file:
// the bytes go to a temporary file in the same folder, which is flushed to disk and renamed over
// the old one, and the folder is flushed so the rename survives a crash. Throws FileError. On a
// throw the temporary file is gone and the file at path is untouched, except when only the final
// flush of the folder failed: the new content is then in place but may not survive a crash.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// One file's new content for WriteFilesTogether.
struct FileWrite {
    std::string path;
    std::string bytes;
};

// Replaces several files of one folder as one change, for files that must agree with each
// other: after a crash at any moment, once RecoverWrites has run at the next start, either every
// file has its new content or every file its old one.
//  1. Each new content is written whole beside its file, as "<path>.next" (atomically).
//  2. The journal, a file naming them, is written atomically. From here on the change is made.
//  3. Each "<path>.next" is renamed over its file, in the given order; the folder is flushed and
//     the journal removed.
// Throws FileError. A throw before step 2 leaves every file as it was and no ".next" behind; a
// throw after it leaves the journal, so that RecoverWrites finishes the change.
void WriteFilesTogether(const std::string& journal, const std::vector<FileWrite>& files);

// Run once at start-up, before the files are read, by the one process that owns the folder:
// finishes a WriteFilesTogether that got past its journal, and removes what writes cut short
// left behind (the ".next" files of a change without a journal, WriteFileAtomically's
// "<path>.tmp-*" files). Only the files named in `paths` are touched, whatever the journal
// says. Returns one line per thing done, for the log.
std::vector<std::string> RecoverWrites(const std::string& journal, const std::vector<std::string>& paths);

// Moves a file that cannot be used out of the way, to "<path>.<reason>-<UTC time>" (e.g.
// "Data.xml.unreadable-20261222-184500"), adding "-2", "-3"... when that name is taken. Never
// replaces an existing file. reason is built into the game: letters, digits and '-'. Returns the
// new path; throws FileError when the file cannot be moved.
std::string KeepAside(const std::string& path, std::string_view reason);
std::string KeepAside(const std::string& path, std::string_view reason,
                      std::chrono::system_clock::time_point when);

// The steps of WriteFileAtomically, in order. Tests make one fail to check what a failure leaves
// behind; a real disk rarely fails on demand, and permissions do not stop the superuser.
// ReplaceTogether is one rename of WriteFilesTogether's step 3, after the journal.
enum class WriteStep { CreateTemporary, Write, SyncFile, Close, Rename, SyncFolder, ReplaceTogether };
// Returns the errno value the step fails with, or 0 to let it run.
using WriteFault = std::function<int(WriteStep)>;
// Pass an empty function to go back to normal writing.
void SetWriteFaultForTesting(WriteFault fault);

}  // namespace engine
