#include "platform/game_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/signal_cleanup.h"

namespace platform {
namespace {

int lockFile(int fd, int operation) {
  int r;
  do {
    r = ::flock(fd, operation);
  } while (r != 0 && errno == EINTR);
  return r;
}

// The lock is only good while its file still has its name: the compile before may have removed the file
// between this one opening it and getting the lock, and a third could then lock a new file of that name.
bool stillNamed(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

GameLock::~GameLock() { release(); }

void GameLock::acquire(Console& console, const std::string& name, std::string_view gameName) {
  release();
  // The second stage changes the current directory before the lock is given back.
  std::error_code ignored;
  const std::string path =
      name.starts_with('/') ? name : (std::filesystem::current_path(ignored) / name).string();
  bool said = false;
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
      if (!said) {
        console.write("Waiting for another compile of ");
        console.write(gameName);
        console.write(" to end ...\n");
        console.writeOut();
        said = true;
      }
      if (lockFile(fd, LOCK_EX) != 0) {  // a file system without locks: go on unlocked
        ::close(fd);
        return;
      }
    }
    if (stillNamed(fd, path)) {
      fd_ = fd;
      path_ = path;
      registerTemporaryFile(path_);
      return;
    }
    ::close(fd);
  }
}

void GameLock::release() {
  if (fd_ < 0) return;
  // Removed while still held, so no compile that comes later finds this file locked by nobody.
  ::unlink(path_.c_str());
  unregisterTemporaryFile(path_);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
