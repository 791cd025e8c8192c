// The three readings of the game source: pass 1 counts, pass 2 numbers the labels and collects the lists,
// pass 3 writes the intermediate files.
#pragma once

#include "preproc/front_end.h"
#include "preproc/line_classifier.h"

namespace preproc {

// Each runs over the file at the current include level to its end and closes it.
void countDefinitions(FrontEnd& front);
void numberLabels(FrontEnd& front);
void writeIntermediateFiles(FrontEnd& front);

// handleSharedLine for a line of one of the kinds it deals with.
bool handleSharedKind(FrontEnd& front, LineKind kind, void (*runPass)(FrontEnd&));
// The lines every pass treats alike: #INCLUDE reads the named file in place with the same pass, #OPTIONS
// changes the delimiters, and #COMMENT alone on its line skips to the next #END_ line. True when the current
// line was one of them and has been dealt with. Its kind is told inline: every line of every pass asks.
inline bool handleSharedLine(FrontEnd& front, LineKind kind, void (*runPass)(FrontEnd&)) {
  constexpr std::uint64_t kShared = kindSet({LineKind::kInclude, LineKind::kOptions, LineKind::kComment});
  return inKindSet(kShared, kind) && handleSharedKind(front, kind, runPass);
}

// Between passes 2 and 3: clears the referenced and defined marks and creates the empty .DAT, .MSG and
// .CMD files next to the source.
void prepareWriting(FrontEnd& front);
// After pass 3: closes the intermediate files.
void finishWriting(FrontEnd& front);
// One line "<name> was never referenced" per symbol, then per label, that no line used.
void reportUnreferenced(FrontEnd& front);
// Releases the label and symbol tables, and the sources' read buffer, for the second stage to reuse; keeps
// the list of the labels defined only when `keepList` (a list of every label touches memory for each).
void releaseLabels(FrontEnd& front, bool keepList);

}  // namespace preproc
