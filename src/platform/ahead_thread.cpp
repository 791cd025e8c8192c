#include "platform/ahead_thread.h"

#include <sched.h>
#include <signal.h>

#include <new>

namespace platform {
namespace {

struct Start {
  void (*work)(void*) noexcept;
  void* context;
};

void* run(void* start) noexcept {
  const Start s = *static_cast<Start*>(start);
  delete static_cast<Start*>(start);
  s.work(s.context);
  return nullptr;
}

}  // namespace

bool AheadThread::start(void (*work)(void*) noexcept, void* context) noexcept {
  if (running_) return false;
  cpu_set_t others;
  CPU_ZERO(&others);
  if (sched_getaffinity(0, sizeof others, &others) != 0) return false;
  const int here = sched_getcpu();
  if (here >= 0 && here < CPU_SETSIZE) CPU_CLR(here, &others);
  if (CPU_COUNT(&others) == 0)
    return false;  // one processor: the thread would only take the main one's turns

  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  bool made = pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
  Start* start = made ? new (std::nothrow) Start{work, context} : nullptr;
  if (start != nullptr) {
    // Every signal blocked while the thread is made, so that it begins with all of them blocked.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    made = pthread_sigmask(SIG_SETMASK, &all, &before) == 0;
    if (made) {
      made = pthread_create(&thread_, &attributes, run, start) == 0;
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    if (!made) delete start;
  }
  pthread_attr_destroy(&attributes);
  running_ = made;
  return made;
}

void AheadThread::join() noexcept {
  if (!running_) return;
  pthread_join(thread_, nullptr);
  running_ = false;
}

}  // namespace platform
