#include "heap_reuse.h"

#include <malloc.h>

namespace lsp {

void keepFreedMemoryForReuse() {
  // Blocks up to 8 MiB come from the heap rather than a mapping of their own, and the heap keeps up to
  // 64 MiB it no longer uses: the same settings as the compiler's, kept for a whole session.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace lsp
