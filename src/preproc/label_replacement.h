// Pass 3 writes no label: each one in a written line becomes its symbol's text or its number.
#pragma once

#include "preproc/label_table.h"
#include "preproc/source_reader.h"

namespace preproc {

inline constexpr int kMaxReplacements = 100;

// Replaces the labels of currentLine in place, from the left, rescanning the line after each replacement
// so that labels inside a symbol's text are replaced in turn; a symbol wins over a label of the same name.
// An unknown label is a warning and leaves the rest of the line as it is. More than 100 replacements in
// one line (a symbol that expands to itself) is a located fatal error.
void replaceLabels(SourceReader& source, LabelTable& table);

}  // namespace preproc
