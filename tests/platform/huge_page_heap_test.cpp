// The heap laid on a huge page, checked in a process of its own started afresh (as the compiler starts):
// with the C library's allocator the memory allocated next lies in the range offered to the kernel, and
// the kernel has it marked; under a sanitizer's allocator nothing is offered.
#include "platform/huge_page_heap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizersAllocate = true;
#elif defined(__has_feature)
constexpr bool kSanitizersAllocate = __has_feature(address_sanitizer);
#else
constexpr bool kSanitizersAllocate = false;
#endif

// The flags of the mapping that begins at `start`, from /proc/self/smaps; empty when there is none.
std::string flagsOfMappingAt(std::uintptr_t start) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inMapping = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0;
    if (std::sscanf(line.c_str(), "%lx-", &from) == 1 && line.find('-') < 17 &&
        line.find(':') > line.find(' ')) {
      inMapping = from == start;
    } else if (inMapping && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

[[noreturn]] void layHeapAndCheck() {
  mallopt(M_MMAP_THRESHOLD, 8 << 20);  // as the compiler runs: blocks of 2 MiB come from the heap
  platform::HugePageHeap heap;
  if (kSanitizersAllocate) std::exit(heap.start() == 0 ? 0 : 4);
  if (heap.start() == 0 || heap.start() % platform::HugePageHeap::kHugePageSize != 0) {
    std::fprintf(stderr, "no range laid on a 2 MiB boundary\n");
    std::exit(1);
  }
  void* next = std::malloc(100000);
  const auto at = reinterpret_cast<std::uintptr_t>(next);
  if (at < heap.start() || at >= heap.start() + platform::HugePageHeap::kHugePageSize) {
    std::fprintf(stderr, "the next allocation lies outside the range\n");
    std::exit(2);
  }
  std::string flags = flagsOfMappingAt(heap.start());
  if (flags.find(" hg") == std::string::npos) {
    std::fprintf(stderr, "the range is not marked for huge pages: %s\n", flags.c_str());
    std::exit(3);
  }
  std::free(next);
  std::exit(0);
}

TEST(HugePageHeap, LaysTheNextAllocationsOnTheRangeOfferedAsAHugePage) {
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "this kernel has no transparent huge pages";
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh, its heap as untouched
  EXPECT_EXIT(layHeapAndCheck(), testing::ExitedWithCode(0), "");
}

}  // namespace
