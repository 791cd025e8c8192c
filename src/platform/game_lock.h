// One compile of a game at a time: a compile holds an exclusive lock for its game from before the first
// pass to its end, and a second compile of the same game waits for it. The system releases the lock when
// the process ends, however it ends, so a crash leaves no lock that holds.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

class GameLock {
 public:
  GameLock() = default;
  ~GameLock();  // removes the lock file and releases the lock
  GameLock(const GameLock&) = delete;
  GameLock& operator=(const GameLock&) = delete;

  // Takes the lock whose file is at `path` (beside the game's files), waiting while another compile holds
  // it and saying so once on the console. A lock file that cannot be made is no lock: nothing can then be
  // written in that folder either, which the compile reports when it tries.
  void acquire(Console& console, const std::string& name, std::string_view gameName);
  void release();

  static constexpr std::string_view kSuffix = ".zyn-lock";

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
