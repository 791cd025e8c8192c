#include "preproc/source_lints.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ascii.h"
#include "platform/diagnostic_log.h"
#include "platform/dos_files.h"
#include "platform/high_bytes.h"
#include "platform/reports.h"
#include "preproc/short_cut.h"
#include "text/text_utils.h"

namespace preproc {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// ROOM, NOUN, CREATURE, MESSAGE, COMMAND, INTRODUCTION and the raw sections: the blocks that are neither
// description blocks nor lists.
bool isOwnBlock(LineKind kind) {
  switch (kind) {
    case LineKind::kRoom:
    case LineKind::kNoun:
    case LineKind::kCreature:
    case LineKind::kMessage:
    case LineKind::kCommand:
    case LineKind::kIntroduction:
    case LineKind::kTitle:
    case LineKind::kInstructions:
    case LineKind::kVocabulary:
      return true;
    default:
      return false;
  }
}

bool opensBlock(LineKind kind) {
  return isOwnBlock(kind) || isDescriptionBlock(kind) || isListSection(kind) ||
         kind == LineKind::kGlobalNouns;
}

// A header that cannot stand inside a block: list keywords (PICTURE, SOUND...), SPECIAL and TEXT also name
// properties of rooms and nouns, with a label after them, so they do not count.
bool isBlockHeader(LineKind kind) {
  return isOwnBlock(kind) ||
         (isDescriptionBlock(kind) && kind != LineKind::kSpecial && kind != LineKind::kText);
}

const IncludeLevel& level(const SourceReader& source) {
  return source.levels[static_cast<std::size_t>(source.includeLevel)];
}

platform::Diagnostic lintAt(const SourceReader& source, std::string_view code, std::string message,
                            std::size_t index, std::string_view subject) {
  platform::Diagnostic d;
  d.code = code;
  d.message = std::move(message);
  d.at = {level(source).path, level(source).lineNumber, static_cast<std::int32_t>(index + 1)};
  d.subject = subject;
  d.sourceLine = source.currentLine;
  return d;
}

void lintNonAscii(SourceReader& source) {
  // Nearly every source is plain ASCII: its text tells at once whether it holds a byte above 127.
  if (!level(source).text->holdsHighBytes()) return;
  const std::size_t at = platform::firstHighByte(source.currentLine);
  if (at == std::string_view::npos) return;
  platform::lintNote(source.console,
                     lintAt(source, "non-ascii",
                            "characters above 127: the run-time shows them in its DOS code page, and UTF-8 "
                            "text shows as two wrong characters each",
                            at, {}));
}

void lintIndentedEnd(SourceReader& source) {
  const std::string& line = source.currentLine;
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i == 0 || i == line.size()) return;
  std::string_view word = std::string_view(line).substr(i, 4);
  if (word.size() == 4 && platform::asciiUpper(word) == "END_") {
    platform::lintNote(source.console,
                       lintAt(source, "indented-end",
                              "blanks before an END_ line: the first pass takes it as the block's end, the "
                              "second stage reads it as text of the block",
                              i, platform::wordAtColumn(line, static_cast<std::int32_t>(i + 1))));
  }
}

// A one-line short-cut whose closing quote is followed by blanks: its text is taken to the last character,
// so the quote and the blanks stay in it.
void lintQuoteNotLast(SourceReader& source) {
  const std::string& line = source.currentLine;
  if (line.empty() || !isBlank(line.back()) || !hasMessageDelimiters(line, source.delimiters)) return;
  std::size_t last = line.find_last_not_of(" \t");
  if (last == std::string::npos || line[last] != source.delimiters.messageClose) return;
  platform::lintNote(source.console,
                     lintAt(source, "quote-not-last",
                            "blanks after the closing quote of a short-cut: the quote and the blanks stay in "
                            "the message",
                            last, {}));
}

// PRINTMESSAGE 12 prints message 12, but pass 1 expects a short-cut text or a label after the keyword.
void lintNumberedMessage(SourceReader& source) {
  std::string_view rest = std::string_view(source.currentLine).substr(source.scanPos);
  std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos || rest[start] < '0' || rest[start] > '9') return;
  if (rest.find(source.delimiters.labelOpen) != std::string_view::npos) return;
  if (hasMessageDelimiters(source.currentLine, source.delimiters)) return;
  std::size_t index = source.scanPos + start;
  platform::lintNote(
      source.console,
      lintAt(source, "numbered-message",
             "a message by its number works, but the first pass looks for a short-cut text or "
             "a label here and warns \"Missing message delimiter\": name the message by its "
             "label instead",
             index, platform::wordAtColumn(source.currentLine, static_cast<std::int32_t>(index + 1))));
}

void lintBlocks(SourceReader& source, SourceLints& lints, LineKind kind) {
  if (lints.open.empty()) {
    if (opensBlock(kind) ||
        ((kind == LineKind::kPrintMessage || kind == LineKind::kInitial) && source.restIsBlank)) {
      lints.open.push_back({kind, level(source).path, level(source).lineNumber, false});
    }
    return;
  }
  OpenBlock& top = lints.open.back();
  if (kind == LineKind::kBlockEnd) {
    lints.open.pop_back();
    return;
  }
  const bool shortCutBlock = (kind == LineKind::kPrintMessage && top.kind == LineKind::kCommand) ||
                             (kind == LineKind::kInitial && top.kind != LineKind::kCommand);
  if (shortCutBlock && source.restIsBlank && lints.open.size() == 1) {
    lints.open.push_back({kind, level(source).path, level(source).lineNumber, false});
    return;
  }
  // A header with a label (a COMMAND, which has none, inside a command) can only mean that the block
  // above it lacks its END_ line: the first stage reads the header as a line of that block.
  if (top.reported || !isBlockHeader(kind)) return;
  const bool header =
      (kind == LineKind::kCommand && top.kind == LineKind::kCommand) || labelColumn(source) > 0;
  if (!header) return;
  top.reported = true;
  platform::Diagnostic d =
      lintAt(source, "unclosed-block",
             "a block header inside an open block: the END_ line of the block above is missing, so this "
             "line is read as part of it",
             source.currentLine.find_first_not_of(" \t"), platform::wordAtColumn(source.currentLine, 1));
  d.related = platform::Location{top.file, top.line, 1};
  d.relatedMessage = "the block opened here has no END_ line before it";
  platform::lintNote(source.console, std::move(d));
}

// What the initial of a line's first word tells inside an open block. There the checks look only at END_
// and #END_ lines, #COMMENT, the short-cut headers INITIAL and PRINTMESSAGE, and block headers that carry a
// label (a COMMAND inside a command needs none): any other line is text or a property line of the block,
// whatever its kind, and most lines of a game are such lines.
enum class Initial : std::uint8_t { kNone, kClassified, kHeader };

const std::array<Initial, 256>& initialsInBlocks() {
  static const std::array<Initial, 256> table = [] {
    std::array<Initial, 256> made{};
    for (int k = 0; k <= static_cast<int>(LineKind::kEmpty); ++k) {
      const auto kind = static_cast<LineKind>(k);
      if (isBlockHeader(kind)) made[static_cast<unsigned char>(kindName(kind)[0])] = Initial::kHeader;
    }
    // Lines so beginning may be END_ or #END_ lines, #COMMENT or short-cut headers: only classifying tells.
    for (char c : {'E', '#', 'I', 'P'}) made[static_cast<unsigned char>(c)] = Initial::kClassified;
    return made;
  }();
  return table;
}

bool mayCountInBlock(const SourceReader& source, const SourceLints& lints) {
  const std::string_view line = source.currentLine;
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
  if (start == line.size()) return false;
  switch (initialsInBlocks()[static_cast<unsigned char>(platform::upperAscii(line[start]))]) {
    case Initial::kNone:
      return false;
    case Initial::kClassified:
      return true;
    case Initial::kHeader:
      break;
  }
  return lints.open.back().kind == LineKind::kCommand || labelColumn(source) > 0;
}

}  // namespace

void lintSourceLine(SourceReader& source, SourceLints& lints) {
  const std::size_t scanPos = source.scanPos;
  const bool restIsBlank = source.restIsBlank;
  // Inside a block only some kinds count; the other lines are told from comment and empty lines only,
  // as the classifier tells them.
  const std::string_view line = source.currentLine;
  LineKind kind = LineKind::kOrdinary;
  if (text::isCommentLine(line)) {
    kind = LineKind::kCommentLine;
  } else if (line.empty() || line[0] == '\0') {
    kind = LineKind::kEmpty;
  } else if (lints.open.empty() || mayCountInBlock(source, lints)) {
    kind = classifyLine(source);
  }
  if (lints.inComment) {
    lints.inComment = kind != LineKind::kCommentEnd;
  } else if (kind == LineKind::kComment && source.restIsBlank &&
             (lints.open.empty() || lints.open.back().kind == LineKind::kCommand)) {
    // Pass 1 reads a command's lines as it reads the top level, so a comment there hides lines too.
    lints.inComment = true;
  } else if (kind != LineKind::kCommentLine && kind != LineKind::kEmpty) {
    lintNonAscii(source);
    if (isBlank(line[0])) lintIndentedEnd(source);
    if (kind == LineKind::kPrintMessage || kind == LineKind::kInitial) {
      if (!source.restIsBlank) lintQuoteNotLast(source);
      if (kind == LineKind::kPrintMessage) lintNumberedMessage(source);
    }
    // An ordinary line neither opens a block nor ends or breaks one.
    if (kind != LineKind::kOrdinary) lintBlocks(source, lints, kind);
  }
  source.scanPos = scanPos;
  source.restIsBlank = restIsBlank;
}

}  // namespace preproc
