// The number a definition's label gets: each sort of definition is counted in the order of the source,
// rooms, nouns and creatures in the ranges of the one numbering of objects, the other sorts from 1. The
// first stage and the language server's index number labels alike through these.
#pragma once

#include <cstdint>

#include "preproc/line_classifier.h"
#include "world/source_lists.h"

namespace preproc {

// The counter of that sort of definition (ROOM, NOUN, CREATURE, MESSAGE, FLAG, COUNTER, VARIABLE; any
// other kind counts as a QUESTION).
std::int16_t& definitionCounter(LineKind kind, world::SourceCounts& counts);
// The number of the definition just counted by its counter.
std::int16_t labelNumber(LineKind kind, world::SourceCounts& counts);

}  // namespace preproc
