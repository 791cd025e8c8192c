// The conditional directives as pass 3 carries them out. Pass 3 either keeps lines or skips them; a skip
// runs to the first #ELSE or #ENDIF line whatever its label, so there is no stack of conditions, and a
// nested pair works only inside a kept branch, where its own lines drive the same two states.
#pragma once

#include "preproc/label_table.h"
#include "preproc/line_classifier.h"
#include "preproc/source_reader.h"

namespace preproc {

// #DEFINE: the symbol (collected by pass 2) counts as defined from here on.
void defineSymbol(SourceReader& source, LabelTable& table);
// #UNDEF: the symbol no longer counts as defined.
void undefineSymbol(SourceReader& source, LabelTable& table);
// #IFDEF or #IFNDEF (the kind says which): marks the symbol referenced and, when the condition fails,
// skips to the next #ELSE or #ENDIF line. An unknown symbol draws a warning and the lines are kept.
void testSymbol(SourceReader& source, LabelTable& table, LineKind kind);
// #ELSE met while keeping: the branch after it is skipped up to the next #ENDIF line.
void skipElseBranch(SourceReader& source);

}  // namespace preproc
