// Memory given back is kept for the next use, and large tables come from that same pool rather than from
// mappings of their own: a fresh page costs a run more than anything it computes on it. The compiler gives
// memory back between its steps; the language server compiles the whole game again on every change, and
// without this each compile would fault its tables in afresh (some 600 pages of the full-capacity game).
#pragma once

namespace platform {

// Call once at the start of the program, before the first large allocation.
void keepFreedMemoryForReuse();

}  // namespace platform
