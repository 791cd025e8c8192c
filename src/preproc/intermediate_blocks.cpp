#include "preproc/intermediate_blocks.h"

#include <string>
#include <utility>

#include "preproc/label_replacement.h"
#include "preproc/short_cut.h"

namespace preproc {
namespace {

void writeLines(FrontEnd& front, platform::OutputFile& file, LineKind opener) {
  while (true) {
    LineKind kind = readBlockLine(front.source, opener);
    writeLine(front, file);
    if (kind == LineKind::kBlockEnd) return;
  }
}

// Turns a PRINTMESSAGE line of a command or an INITIAL line of a description into a numbered message when
// it is a short-cut; false when it is not one.
bool convertShortCut(FrontEnd& front, LineKind keyword, platform::OutputFile& blockFile) {
  SourceReader& source = front.source;
  bool blockForm = source.restIsBlank;
  if (!blockForm && !hasMessageDelimiters(source.currentLine, source.delimiters)) return false;

  ++front.counts.shortCuts;
  std::string number = std::to_string(front.messageBase + front.counts.shortCuts);
  blockFile.writeLine((keyword == LineKind::kPrintMessage ? "PrintMessage " : "INITIAL ") + number);
  platform::OutputFile& msg = *front.files.msg;
  msg.writeLine("");
  msg.writeLine("MESSAGE " + number);
  if (blockForm) {
    // The text runs to its own END_ line, which ends the message and not the surrounding block.
    writeLines(front, msg, keyword);
  } else {
    // The text stands in the line buffer while its labels are replaced, so a warning shows it; then the
    // line as read is back for any later report.
    std::string lineRead = std::string(oneLineMessageText(source.currentLine, source.delimiters));
    std::swap(lineRead, source.currentLine);
    source.lineAsRead = false;
    writeLine(front, msg);
    std::swap(lineRead, source.currentLine);
    msg.writeLine("END_MESSAGE");
  }
  return true;
}

// A command or description block, up to its END_ line; `keyword` lines may be short-cuts.
void copyBlock(FrontEnd& front, platform::OutputFile& file, LineKind header, LineKind keyword) {
  file.writeLine("");
  writeLine(front, file);
  while (true) {
    LineKind kind = readBlockLine(front.source, header);
    if (kind == LineKind::kComment && header == LineKind::kCommand) continue;
    if (kind == keyword && convertShortCut(front, keyword, file)) continue;
    writeLine(front, file);
    if (kind == LineKind::kBlockEnd) return;
  }
}

std::string_view rawExtension(LineKind header) {
  switch (header) {
    case LineKind::kTitle:
      return "TTL";
    case LineKind::kInstructions:
      return "INS";
    default:
      return "VOC";
  }
}

}  // namespace

void writeLine(FrontEnd& front, platform::OutputFile& file) {
  replaceLabels(front.source, front.labels);
  file.writeLine(front.source.currentLine);
}

void copyMessageBlock(FrontEnd& front) {
  platform::OutputFile& msg = *front.files.msg;
  msg.writeLine("");
  writeLine(front, msg);
  writeLines(front, msg, LineKind::kMessage);
}

void copyCommandBlock(FrontEnd& front) {
  ++front.counts.commands;
  copyBlock(front, *front.files.cmd, LineKind::kCommand, LineKind::kPrintMessage);
}

void copyDescriptionBlock(FrontEnd& front, LineKind header) {
  copyBlock(front, *front.files.dat, header, LineKind::kInitial);
}

void copyRawSection(FrontEnd& front, LineKind header) {
  // A file of the game, not an intermediate one: it takes its name with the finished game's files.
  platform::OutputFile& file =
      front.gameFiles.create(withExtension(front.settings.sourceFileName, rawExtension(header)));
  while (readBlockLine(front.source, header) != LineKind::kBlockEnd) file.writeLine(front.source.currentLine);
  file.close();
}

}  // namespace preproc
