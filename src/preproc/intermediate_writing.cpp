// Pass 3 sorts the source into the intermediate files: messages to .MSG, commands to .CMD, the raw
// sections to .TTL, .INS and .VOC and everything else to .DAT, with every label replaced and the
// conditional directives carried out.
#include "platform/diagnostic_log.h"
#include "preproc/directives.h"
#include "preproc/intermediate_blocks.h"
#include "preproc/label_reports.h"
#include "preproc/passes.h"

namespace preproc {

// Runs before writeIntermediateFiles, which writes through the dat, msg and cmd pointers that are
// set up here.
void prepareWriting(FrontEnd& front) {
  clearMarks(front.labels);
  createIntermediateFiles(front.files, front.settings.sourceFileName);
  if (platform::DiagnosticLog* log = front.console.diagnosticLog()) {
    platform::SourceMap& map = log->sourceMap();
    map.clear();
    front.source.mapping = {&map, {}};
    // The three files keep this pointer rather than a copy, so mapping is assigned first and must
    // stay in place until finishWriting detaches them.
    const platform::MappedLine* at = &front.source.mapping.at;
    using platform::IntermediateKind;
    front.files.dat->noteLineSources(&map, IntermediateKind::Dat, at);
    front.files.msg->noteLineSources(&map, IntermediateKind::Msg, at);
    front.files.cmd->noteLineSources(&map, IntermediateKind::Cmd, at);
  }
}

// The files let go of the map and the position before mapping is reset, and only then take their
// final names.
void finishWriting(FrontEnd& front) {
  for (platform::OutputFile* file : {front.files.dat, front.files.msg, front.files.cmd}) {
    if (file != nullptr) file->noteLineSources(nullptr, platform::IntermediateKind::Dat, nullptr);
  }
  front.source.mapping = {};
  commitIntermediateFiles(front.files);
}

// Handles one source file and closes it at the end; handleSharedLine gets this same function to
// call for a nested one.
void writeIntermediateFiles(FrontEnd& front) {
  SourceReader& source = front.source;
  // Only at the outermost level, so that duplicates are not reported again for each included file.
  if (source.includeLevel == 0) reportDuplicates(front.source, front.labels);
  while (!atEndOfSourceFile(source)) {
    readSourceLine(source);
    LineKind kind = classifyLine(source);
    if (handleSharedLine(front, kind, writeIntermediateFiles)) continue;
    if (isDescriptionBlock(kind)) {
      copyDescriptionBlock(front, kind);
      continue;
    }
    switch (kind) {
      case LineKind::kDefine:
        defineSymbol(source, front.labels);
        break;
      case LineKind::kUndef:
        undefineSymbol(source, front.labels);
        break;
      case LineKind::kIfdef:
      case LineKind::kIfndef:
        testSymbol(source, front.labels, kind);
        break;
      // An #ELSE arrives here only after a kept branch: when a condition fails, testSymbol has
      // already read past its #ELSE, and the lines after that come through this loop as usual.
      case LineKind::kElse:
        skipElseBranch(source);
        break;
      // Ends a kept branch; with no stack of conditions there is nothing to undo.
      case LineKind::kEndif:
        break;
      case LineKind::kTitle:
      case LineKind::kInstructions:
      case LineKind::kVocabulary:
        copyRawSection(front, kind);
        break;
      case LineKind::kMessage:
        copyMessageBlock(front);
        break;
      case LineKind::kCommand:
        copyCommandBlock(front);
        break;
      case LineKind::kIntroduction:
      case LineKind::kCreature:
      case LineKind::kRoom:
      case LineKind::kNoun:
        copyDescriptionBlock(front, kind);
        break;
      // These lines reach no file: pass 2 has already numbered the flags, counters and variables,
      // and their uses elsewhere are written as those numbers.
      case LineKind::kEmpty:
      case LineKind::kCommentLine:
      case LineKind::kFlag:
      case LineKind::kCounter:
      case LineKind::kVariable:
        break;
      default:
        writeLine(front, *front.files.dat);
        break;
    }
  }
  closeSourceFile(source);
}

}  // namespace preproc
