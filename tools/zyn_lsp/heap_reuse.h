// The server compiles the whole game again on every change of a text. The C library hands large freed
// blocks back to the system, so each compile would take fresh pages for the same tables and fault every
// one of them in again (some 600 pages of the full-capacity game, nearly as long as the compile's own
// work). Kept, the next compile finds them ready; the peak stays what one compile needs.
#pragma once

namespace lsp {

// Call once before the first compile.
void keepFreedMemoryForReuse();

}  // namespace lsp
