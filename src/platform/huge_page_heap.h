// A compile touches about a megabyte of fresh heap, a page at a time, and a fresh page can cost more than
// the work done on it: 12 to 15 us each in a virtual machine, some 3 ms of a full-capacity compile. The
// heap's next two megabytes are laid on a 2 MiB boundary and offered to the kernel as one transparent huge
// page, so that the compile's memory comes in with one fault instead of some two hundred.
//
// It relies on how the C library lays out its heap (each block follows the one before it, behind a header
// of 16 bytes) and checks that the block meant for the huge page landed where it was meant to: under
// another allocator (a sanitizer's, valgrind's) or where the kernel keeps no huge pages, nothing changes.
#pragma once

#include <cstdint>

namespace platform {

class HugePageHeap {
 public:
  // Before the first allocation that matters: after the allocator's settings, at the start of main.
  HugePageHeap();
  ~HugePageHeap();
  HugePageHeap(const HugePageHeap&) = delete;
  HugePageHeap& operator=(const HugePageHeap&) = delete;

  static constexpr std::uintptr_t kHugePageSize = std::uintptr_t{2} << 20;
  // The start of the range offered as a huge page; 0 when none was.
  std::uintptr_t start() const { return start_; }

 private:
  void* probe_ = nullptr;  // marks where the heap's free top begins
  void* pad_ = nullptr;    // fills the heap up to the boundary, never touched
  std::uintptr_t start_ = 0;
};

}  // namespace platform
