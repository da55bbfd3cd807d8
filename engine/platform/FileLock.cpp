#include "engine/platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/platform/FileIO.h"

namespace engine {

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError("cannot open the lock file", path, errno);
    while (::flock(fd, LOCK_EX | LOCK_NB) < 0) {
        const int error = errno;
        if (error == EINTR) continue;
        ::close(fd);
        if (error == EWOULDBLOCK) return nullptr;
        throw FileError("cannot lock", path, error);
    }
    return std::unique_ptr<FileLock>(new FileLock(path, fd));
}

// Closing the descriptor lets the lock go; the file stays for the next run.
FileLock::~FileLock() { ::close(fd_); }

}  // namespace engine
