#pragma once

#include <memory>
#include <string>

namespace engine {

// An advisory lock on a file (flock), held for as long as the object lives, so that two copies
// of the game never write the same folder. Advisory: it only keeps out those who ask for it.
// A second open of the same file asks anew, also within one process.
class FileLock {
public:
    // Creates the file when it is missing. Null when someone else holds the lock (never waits);
    // throws FileError when the file cannot be opened.
    static std::unique_ptr<FileLock> TryAcquire(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& path() const { return path_; }

private:
    FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
};

}  // namespace engine
