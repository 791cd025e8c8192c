// A second thread for work the compile can do ahead of its need: preparing what is a pure function of a
// file's text while the main thread reads the files before it. The main thread never waits for it; what is
// not ready when wanted is done by the main thread itself, so the thread changes no result, only when work
// is done.
//
// The thread is started with every signal blocked, since the clean-up after a signal runs on the main
// thread, and on the processors other than the one that starts it: a new thread is queued on its creator's
// processor otherwise, and would not run until the main thread blocks.
#pragma once

#include <pthread.h>

namespace platform {

class AheadThread {
 public:
  AheadThread() = default;
  ~AheadThread() { join(); }
  AheadThread(const AheadThread&) = delete;
  AheadThread& operator=(const AheadThread&) = delete;

  // Runs work(context) on a new thread; false, with nothing started, when no other processor may run it or
  // the thread cannot be made. `work` must not throw.
  bool start(void (*work)(void*) noexcept, void* context) noexcept;
  // Waits until the work has returned; nothing when no thread runs.
  void join() noexcept;
  bool running() const { return running_; }

 private:
  pthread_t thread_{};
  bool running_ = false;
};

}  // namespace platform
