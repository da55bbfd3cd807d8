/*
 * Reads and replaces whole files so that a failure leaves either the old content or the new, never
 * a mixture. WriteFileAtomically does the basic work: temporary file, flush, close, rename, folder
 * flush. WriteFilesTogether builds on it by writing ".next" files and then a journal, and
 * RecoverWrites reads that journal at start-up to finish or clear away what was interrupted.
 * KeepAside renames a file under a new name without replacing another. The helpers hand back errno
 * values, which the public functions turn into FileError, and one shared fault hook can make
 * single write steps fail.
 */
#include "engine/platform/FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

// Built on first use, so it exists however early a write happens. Injected reads it and
// SetWriteFaultForTesting replaces it without a lock, so it must not change while another thread
// is writing.
WriteFault& writeFault() {
    static WriteFault instance;
    return instance;
}

int Injected(WriteStep step) { return writeFault() ? writeFault()(step) : 0; }

std::string Reason(int error) { return std::generic_category().message(error); }

// Works on the text alone: "saves/Data.xml" gives "saves", "Data.xml" gives "." and "/Data.xml"
// gives "/". Two spellings of one folder, such as "saves" and "saves/", therefore count as
// different in WriteFilesTogether.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Returns 0 or the errno value of the first failed write.
int WriteAll(int fd, std::string_view bytes) {
    // One write may take fewer bytes than asked. With 10 bytes of which the first call takes 6,
    // the next call starts at offset 6 and asks for the remaining 4.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; done has not moved, so the same range
            // is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Runs one step of an atomic write unless a test makes it fail; returns 0 or the errno value.
template <class Call>
int Attempt(WriteStep step, Call&& call) {
    // An injected failure skips the real call altogether, so a failed Rename step, for example,
    // leaves the temporary file for the caller to remove.
    if (const int injected = Injected(step)) return injected;
    return call();
}

int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // errno is kept before close, which may overwrite it.
    int error = ::fsync(fd) < 0 ? errno : 0;
    ::close(fd);
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    return error == EINVAL ? 0 : error;
}

// A plain rename would silently replace a file at the new name. Here an existing one gives EEXIST,
// and KeepAside relies on that to try another name.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean the file system or the kernel does not offer the flag, so the link below is
    // tried. Other errors, EEXIST among them, are real answers.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A hard link fails rather than replace, so it is safe where renameat2 is missing.
    if (::link(from.c_str(), to.c_str()) < 0) return errno;
    // After the link the file has both names. If the old one cannot be removed, the new one is
    // taken back, so a failure does not leave the file under two names.
    if (::unlink(from.c_str()) < 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

// The reason becomes part of a file name, so '/' and '.' must not get in: "unreadable" passes,
// "a/b" and an empty reason do not.
bool IsReason(std::string_view reason) {
    if (reason.empty()) return false;
    for (char c : reason) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// The base class is built first, so path is still whole when the message is put together and is
// moved into path_ only afterwards.
FileError::FileError(const std::string& doing, std::string path, int error)
    : std::runtime_error(doing + " " + path + ": " + Reason(error)),
      path_(std::move(path)),
      error_(error) {}

// The status starts as Failed and becomes Ok only after the last byte is read, so each early
// return reports a failure without setting it, apart from Missing.
FileRead ReadFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    // Without blocking: a FIFO would otherwise wait for a writer forever. What is not a regular
    // file (a FIFO, a device, a folder) is refused before anything is read from it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        result.status = error == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
        result.error = "cannot read " + path + ": " + Reason(error);
        return result;
    }
    // Drops what was read so far, so a failed read never hands out part of a file. The reason is
    // built before the call, so close cannot change the errno it describes.
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        result.bytes.clear();
        result.error = "cannot read " + path + ": " + why;
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(Reason(errno));
    if (S_ISDIR(info.st_mode)) return refuse("it is a folder");
    if (!S_ISREG(info.st_mode)) return refuse("it is not a regular file");
    const std::string limit = std::to_string(maxBytes) + " bytes";
    // A file of exactly maxBytes is accepted; one byte more is refused here, before any memory is
    // reserved for it.
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        return refuse("it is larger than " + limit);
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            return refuse(Reason(error));
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
        // A file that grows while it is read is still held to the limit.
        if (result.bytes.size() > maxBytes) return refuse("it is larger than " + limit);
    }
    ::close(fd);
    result.status = FileRead::Status::Ok;
    return result;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') throw FileError("cannot write", path, EISDIR);
    static std::atomic<unsigned> counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 1; fd < 0; ++attempt) {
        // The process number keeps processes apart and the counter keeps threads and retries
        // apart, e.g. "Data.xml.tmp-412-1". RecoverWrites finds leftovers by the ".tmp-" part, so
        // the two must stay in step.
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int error = Attempt(WriteStep::CreateTemporary, [&] {
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd < 0 ? errno : 0;
        });
        // A name left by another process with our number is skipped, never reused.
        if (error != 0 && !(error == EEXIST && attempt < 100))
            throw FileError("cannot create", temporary, error);
    }

    // The way out for failures before the rename is done. It always throws, and closes the
    // descriptor only while fd still holds one.
    auto abandon = [&](const std::string& doing, const std::string& where, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw FileError(doing, where, error);
    };
    if (int e = Attempt(WriteStep::Write, [&] { return WriteAll(fd, bytes); }))
        abandon("cannot write", temporary, e);
    // The content must be on disk before the rename; otherwise a crash could leave the final name
    // pointing at a file whose data never arrived.
    if (int e = Attempt(WriteStep::SyncFile, [&] { return ::fsync(fd) < 0 ? errno : 0; }))
        abandon("cannot flush", temporary, e);
    // close releases the descriptor even when it reports an error, so it is never closed twice;
    // an error here can still mean the data did not reach the disk.
    int closeError = ::close(fd) < 0 ? errno : 0;
    fd = -1;
    // The real close has already run, so a failure injected here changes only the result and leaks
    // no descriptor.
    if (const int injected = Injected(WriteStep::Close)) closeError = injected;
    if (closeError) abandon("cannot close", temporary, closeError);
    if (int e = Attempt(WriteStep::Rename,
                        [&] { return ::rename(temporary.c_str(), path.c_str()) < 0 ? errno : 0; }))
        abandon("cannot replace", path, e);
    // The new content is now in place and the temporary name is gone, so a failure from here on
    // throws directly and has nothing to clean up.
    const std::string folder = FolderOf(path);
    if (int e = Attempt(WriteStep::SyncFolder, [&] { return SyncFolder(folder); }))
        throw FileError("wrote " + path + " but cannot flush its folder", folder, e);
}

namespace {

constexpr std::string_view kNextSuffix = ".next";
constexpr std::string_view kTemporaryInfix = ".tmp-";

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void WriteFilesTogether(const std::string& journal, const std::vector<FileWrite>& files) {
    const std::string folder = FolderOf(journal);
    // Checked before anything is written. The journal holds bare names and a single folder is
    // flushed, so a file elsewhere could be neither found again nor made durable.
    for (const FileWrite& f : files)
        if (FolderOf(f.path) != folder)
            throw std::invalid_argument("files written together must share the journal's folder");
    std::vector<std::string> written;
    auto removeWritten = [&] {
        for (const std::string& next : written) ::unlink(next.c_str());
    };
    std::string names;
    try {
        for (const FileWrite& f : files) {
            const std::string next = f.path + std::string(kNextSuffix);
            WriteFileAtomically(next, f.bytes);
            written.push_back(next);
            names += NameOf(f.path);
            names += '\n';
        }
        // Written last, so that its presence means each ".next" file is complete. For two files it
        // holds, say, "Data.xml" and "Levels.xml", each ended by a newline.
        WriteFileAtomically(journal, names);
    } catch (...) {
        removeWritten();
        throw;
    }
    // Past the journal nothing is undone: a failure here leaves the journal and the remaining
    // ".next" files for RecoverWrites.
    for (const FileWrite& f : files) {
        const std::string next = f.path + std::string(kNextSuffix);
        if (int e = Attempt(WriteStep::ReplaceTogether,
                            [&] { return ::rename(next.c_str(), f.path.c_str()) < 0 ? errno : 0; }))
            throw FileError("cannot replace", f.path, e);
    }
    // The renames must reach the disk before the journal goes, or a crash could bring back an old
    // file with nothing left to say that the change was made.
    if (int e = SyncFolder(folder)) throw FileError("cannot flush", folder, e);
    ::unlink(journal.c_str());
    // The result does not matter: if the journal comes back after a crash, its ".next" files are
    // already renamed and RecoverWrites merely removes it.
    SyncFolder(folder);
}

std::vector<std::string> RecoverWrites(const std::string& journal, const std::vector<std::string>& paths) {
    std::vector<std::string> done;
    const std::string folder = FolderOf(journal);
    FileRead listed = ReadFile(journal);
    if (listed.ok()) {
        // The change was made: every ".next" still there goes over its file.
        size_t start = 0;
        while (start < listed.bytes.size()) {
            size_t end = listed.bytes.find('\n', start);
            // A last name without a newline still counts. For "a.xml" and "b.xml", each with its
            // newline, the names start at 0 and 6, and start reaches the size, 12, to end the
            // loop.
            if (end == std::string::npos) end = listed.bytes.size();
            const std::string name = listed.bytes.substr(start, end - start);
            start = end + 1;
            for (const std::string& path : paths) {
                if (NameOf(path) != name) continue;
                const std::string next = path + std::string(kNextSuffix);
                // A file renamed before the interruption has no ".next" any more; the rename then
                // fails and no line is reported for it.
                if (::rename(next.c_str(), path.c_str()) == 0)
                    done.push_back("finished the interrupted write of " + path);
            }
        }
        SyncFolder(folder);
        ::unlink(journal.c_str());
        done.push_back("removed " + journal);
    }
    // Whatever is left was cut short before it counted.
    std::vector<std::string> prefixes;
    for (const std::string& path : paths) {
        prefixes.push_back(NameOf(path) + std::string(kTemporaryInfix));
        // As a prefix this also catches the temporary file of a ".next" write, such as
        // "Data.xml.next.tmp-412-1".
        prefixes.push_back(NameOf(path) + std::string(kNextSuffix));
    }
    prefixes.push_back(NameOf(journal) + std::string(kTemporaryInfix));
    std::error_code error;
    // Paths are gathered first and removed after the walk, so the folder does not change under the
    // iterator.
    std::vector<std::string> leftovers;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& prefix : prefixes)
            if (StartsWith(name, prefix) && entry.is_regular_file(error)) leftovers.push_back(entry.path().string());
    }
    for (const std::string& path : leftovers)
        if (::unlink(path.c_str()) == 0) done.push_back("removed " + path + ", left by a write cut short");
    return done;
}

std::string KeepAside(const std::string& path, std::string_view reason) {
    return KeepAside(path, reason, std::chrono::system_clock::now());
}

std::string KeepAside(const std::string& path, std::string_view reason,
                      std::chrono::system_clock::time_point when) {
    if (!IsReason(reason)) throw std::invalid_argument("bad reason for keeping a file aside");
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + std::string(reason) + "-" + stamp;
    // Two files set aside within one second get the same base name; the second becomes base plus
    // "-2", the third "-3". Only EEXIST moves on to the next number.
    for (int n = 1; n <= 10000; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const int error = RenameNoReplace(path, name);
        if (error == 0) return name;
        if (error != EEXIST) throw FileError("cannot keep aside", path, error);
    }
    throw FileError("cannot keep aside", path, EEXIST);
}

void SetWriteFaultForTesting(WriteFault fault) { writeFault() = std::move(fault); }

}  // namespace engine
