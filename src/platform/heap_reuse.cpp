#include "platform/heap_reuse.h"

#include <malloc.h>

namespace platform {

void keepFreedMemoryForReuse() {
  // Blocks up to 8 MiB come from the heap, and the heap keeps up to 64 MiB it no longer uses.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace platform
