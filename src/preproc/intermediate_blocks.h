// The blocks that pass 3 copies whole to one file: messages, commands and descriptions, with the short-cut
// messages inside them turned into numbered messages, and the raw title, instructions and vocabulary
// sections. Inside a block nothing acts as a directive or an include.
#pragma once

#include "platform/output_file.h"
#include "preproc/front_end.h"
#include "preproc/line_classifier.h"

namespace preproc {

// Writes currentLine to the file with its labels replaced.
void writeLine(FrontEnd& front, platform::OutputFile& file);

void copyMessageBlock(FrontEnd& front);
void copyCommandBlock(FrontEnd& front);
void copyDescriptionBlock(FrontEnd& front, LineKind header);
// A TITLE, INSTRUCTIONS or VOCABULARY section, without its header and END_ line, to its own file.
void copyRawSection(FrontEnd& front, LineKind header);

}  // namespace preproc
