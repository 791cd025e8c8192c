// What the first stage reports about its names: those defined more than once, before pass 3 writes
// anything, and those that no line used, after it.
#pragma once

#include "platform/console.h"
#include "preproc/label_table.h"
#include "preproc/source_reader.h"

namespace preproc {

// Warns once for each symbol that a later symbol or any label repeats, in table order, then once for each
// label that a later label repeats, at the source position of the moment.
void reportDuplicates(SourceReader& source, const LabelTable& table);

// One line "<name> was never referenced" for each symbol, then each label, that no line used.
void reportUnreferencedNames(platform::Console& console, const LabelTable& table);

}  // namespace preproc
