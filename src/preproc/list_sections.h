// The list sections of the source (pictures, PIX, sounds, fonts, flag nouns, strings, subroutines): one
// label entry a line up to the section's END_ line, numbered from 1 in each list across all its sections.
// GLOBAL_NOUNS sections count their lines instead.
#pragma once

#include <cstdint>
#include <string_view>

#include "preproc/line_classifier.h"
#include "world/source_lists.h"

namespace preproc {

inline constexpr int kMaxGlobalNouns = 100;

struct ListSection {
  LineKind header;
  std::int16_t world::SourceCounts::*counter;
  int warnAbove;                 // pass 1 warns when the counter passes this
  int tableSize;                 // entries that pass 2 can store; 0 when the first stage keeps none
  std::string_view tooManyText;  // the warning, and the fatal report of a table overflow
};

// The section a list header opens.
const ListSection& listSection(LineKind header);

// Counts one more entry of the section; PIX number 16 is never given, so the 16th entry is number 17.
std::int16_t countListEntry(const ListSection& section, world::SourceCounts& counts);

// Passes 1 and 2 over a GLOBAL_NOUNS section: every line up to its END_ line counts, with a warning
// for each one past 100.
void countGlobalNouns(SourceReader& source, world::SourceCounts& counts);

}  // namespace preproc
