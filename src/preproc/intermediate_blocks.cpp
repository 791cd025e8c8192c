#include "preproc/intermediate_blocks.h"

#include <string>
#include <utility>

#include "platform/ascii.h"
#include "preproc/label_replacement.h"
#include "preproc/short_cut.h"

namespace preproc {
namespace {

// Most lines of a block are written as they are read, or with labels replaced by their numbers, and
// nothing else to do: they are copied from the read buffer without being read into currentLine. The rest,
// and any line the copy is unsure of, is read and written as usual.

// The first words that a block's copy acts on, beyond its END_ line.
enum BlockWords : unsigned { kEndOnly = 0, kCommentDirective = 1, kPrintMessage = 2, kInitial = 4 };

// A short-cut keyword's line is one when the keyword stands alone on it (a block of text follows) or the
// line holds the message delimiters; else the line only names a message, and is copied as any other.
bool isShortCut(std::string_view line, std::size_t wordEnd, const Delimiters& delimiters) {
  while (wordEnd < line.size() && static_cast<unsigned char>(line[wordEnd]) <= 32) ++wordEnd;
  return wordEnd == line.size() || hasMessageDelimiters(line, delimiters);
}

// The line's first word is one that the copy acts on (or END_), as readBlockLine would classify it, or may
// be: such a line is read.
bool mayBeBlockWord(std::string_view line, unsigned words, const Delimiters& delimiters) {
  if (line.empty()) return false;
  // Most lines begin with their first word, and most words with another letter.
  switch (line[0]) {
    case 'E':
    case 'e':
    case '#':
    case 'P':
    case 'p':
    case 'I':
    case 'i':
      break;
    default:
      if (static_cast<unsigned char>(line[0]) > 32) return false;
  }
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  if (i == line.size()) return false;
  const std::string_view word = line.substr(i);
  // A short-cut keyword counts only as the whole first word, and not where it would begin a label.
  auto isShortCutKeyword = [&](std::string_view keyword) {
    if (!startsWithUpper(word, keyword) || word[0] == delimiters.labelOpen) return false;
    const std::size_t end = i + keyword.size();
    if (end < line.size()) {
      const char next = line[end];
      if (static_cast<unsigned char>(next) > 32 && next != ';' && next != '!') return false;
    }
    return isShortCut(line, end, delimiters);
  };
  switch (platform::upperAscii(word[0])) {
    case 'E':
      return startsWithUpper(word, "END_");
    case '#':
      return (words & kCommentDirective) != 0 && startsWithUpper(word, "#COMMENT");
    case 'P':
      return (words & kPrintMessage) != 0 && isShortCutKeyword("PRINTMESSAGE");
    case 'I':
      return (words & kInitial) != 0 && isShortCutKeyword("INITIAL");
    default:
      return false;
  }
}

// The line is a block's END_ line, as readBlockLine classifies it: its first word begins with END_, in any
// letter case, where E is not the opening label delimiter. A line that begins with a NUL byte is an empty
// line to the classifier, whatever follows it.
bool isBlockEndLine(std::string_view line, const Delimiters& delimiters) {
  if (line.empty() || line[0] == '\0') return false;
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  const std::string_view word = line.substr(i);
  return startsWithUpper(word, "END_") && delimiters.labelOpen != 'E';
}

class BlockCopy {
 public:
  // `replace`: the labels of the lines are replaced (not in raw sections).
  BlockCopy(FrontEnd& front, platform::OutputFile& file, unsigned words, bool replace = true)
      : front_(front), file_(file), words_(words), replace_(replace) {}

  LineCopy take(std::string_view line) {
    if (mayBeBlockWord(line, words_, front_.source.delimiters)) {
      // A block's END_ line, most often, which the copy writes as any line and then ends.
      if (!replace_ || !isBlockEndLine(line, front_.source.delimiters)) return LineCopy::kRead;
      return prepareReplacement(front_.labels, line, front_.source.delimiters, prepared_)
                 ? LineCopy::kBlockEnd
                 : LineCopy::kRead;
    }
    prepared_.count = 0;
    if (!replace_) return LineCopy::kAsItStands;
    if (!prepareReplacement(front_.labels, line, front_.source.delimiters, prepared_)) return LineCopy::kRead;
    return prepared_.count == 0 ? LineCopy::kAsItStands : LineCopy::kPrepared;
  }

  std::string_view written(std::string_view line) const { return prepared_.written(line); }
  void noteWritten() {
    if (prepared_.count != 0) markReplaced(front_.source, front_.labels, prepared_);
  }
  platform::OutputFile& file() { return file_; }
  void classifyEnd() { classifyLine(front_.source); }

 private:
  FrontEnd& front_;
  platform::OutputFile& file_;
  unsigned words_;
  bool replace_;
  PreparedLine prepared_;
};

void writeLines(FrontEnd& front, platform::OutputFile& file, LineKind opener) {
  BlockCopy copy(front, file, kEndOnly);
  while (true) {
    if (copyOverLines(front.source, copy)) return;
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
  BlockCopy copy(front, file,
                 header == LineKind::kCommand ? kCommentDirective | kPrintMessage : unsigned{kInitial});
  while (true) {
    if (copyOverLines(front.source, copy)) return;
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
  BlockCopy copy(front, file, kEndOnly, /*replace=*/false);
  while (true) {
    copyOverLines(front.source, copy);
    if (readBlockLine(front.source, header) == LineKind::kBlockEnd) break;
    file.writeLine(front.source.currentLine);
  }
  file.close();
}

}  // namespace preproc
