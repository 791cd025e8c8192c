// The checks of our own (--lint) that look at the source as written, line by line while pass 1 reads it:
// pass 1 reads every line, both branches of a condition and every include, before labels change a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preproc/line_classifier.h"
#include "preproc/source_reader.h"

namespace preproc {

// The blocks open at the current line, outermost first: a short-cut's text opens a block within a command
// or a description.
struct OpenBlock {
  LineKind kind;
  std::string file;
  std::int32_t line = 0;
  bool reported = false;  // its missing END_ line has been told once
};

struct SourceLints {
  std::vector<OpenBlock> open;
  bool inComment = false;  // between #COMMENT and its #END_ line
};

// Checks the current line: non-ascii, indented-end, unclosed-block, quote-not-last and numbered-message.
// Leaves the reader's scan position as it found it.
void lintSourceLine(SourceReader& source, SourceLints& lints);

}  // namespace preproc
