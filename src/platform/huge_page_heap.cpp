#include "platform/huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr std::uintptr_t kHeader = 16;  // the size fields before the memory of a block
// Large enough that no list of freed blocks serves it: it is cut from the heap's free top. Its block takes
// the size field more, rounded up to 16 bytes.
constexpr std::size_t kProbeSize = 128 * 1024;
constexpr std::uintptr_t kProbeBlock = (kProbeSize + sizeof(std::size_t) + 15) & ~std::uintptr_t{15};
// The heap grows by what a block needs and this much more: while the probe is cut, enough for the pad and
// the huge page too, so that the heap grows once for all three instead of three times; then the C
// library's own 128 KiB again.
constexpr int kGrowthForAll = static_cast<int>(2 * HugePageHeap::kHugePageSize + 64 * 1024);
constexpr int kUsualGrowth = 128 * 1024;

}  // namespace

HugePageHeap::HugePageHeap() {
  mallopt(M_TOP_PAD, kGrowthForAll);
  probe_ = std::malloc(kProbeSize);
  mallopt(M_TOP_PAD, kUsualGrowth);
  if (probe_ == nullptr) return;
  // The block after the probe begins where the probe's ends; the pad runs from there to 16 bytes before a
  // 2 MiB boundary at least a page away, so that the next block's memory begins on the boundary and its
  // header lies in the page before. Nothing in the range is touched before it is advised: the kernel gives a
  // huge page only to a range without a small page in it.
  const std::uintptr_t next = reinterpret_cast<std::uintptr_t>(probe_) - kHeader + kProbeBlock;
  const std::uintptr_t boundary = (next + 4096 + kHugePageSize - 1) & ~(kHugePageSize - 1);
  pad_ = std::malloc(boundary - kHeader - next - sizeof(std::size_t));
  void* block = std::malloc(kHugePageSize);
  if (pad_ != nullptr && reinterpret_cast<std::uintptr_t>(block) == boundary &&
      madvise(block, kHugePageSize, MADV_HUGEPAGE) == 0) {
    start_ = boundary;
  }
  // Given back, the block joins the heap's free top, from which the compile's memory is then cut.
  std::free(block);
  if (start_ == 0) {
    std::free(pad_);
    pad_ = nullptr;
  }
}

HugePageHeap::~HugePageHeap() {
  std::free(pad_);
  std::free(probe_);
}

}  // namespace platform
