/*
 * Tells the kind of a source line from its first word and uses it to read through blocks, check
 * labels and change delimiters. A kind once worked out is kept in the line's note with the scan
 * state that goes with it, and a block header's note also keeps the distance to its end, so that
 * later passes need not search again. Those notes depend on the opening label delimiter and are
 * dropped when it changes. Reaching the end of the file inside a construct is fatal.
 */
#include "preproc/line_classifier.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/ascii.h"
#include "preproc/label_table.h"
#include "text/text_utils.h"

namespace preproc {
namespace {

using platform::upperAscii;
using namespace keywords;

void upperInPlace(std::string& text) {
  for (char& c : text) c = upperAscii(c);
}

// Each kind that opens a block or a list is named by exactly one word, so a report names it one way.
constexpr bool eachOpenerNamedOnce() {
  std::size_t named = 0;
  for (const Keyword& a : kKeywords) {
    if (a.naming != Naming::kNamesBlock) continue;
    ++named;
    for (const Keyword& b : kKeywords) {
      if (&a != &b && b.kind == a.kind && b.naming == Naming::kNamesBlock) return false;
    }
  }
  // The count must be changed together with the keyword table when a block word is added or
  // removed.
  return named == 28;
}
static_assert(eachOpenerNamedOnce());

// The cases need no break, because sourceFatal does not return.
[[noreturn]] void reportUnterminated(SourceReader& source, LineKind opener) {
  switch (opener) {
    case LineKind::kComment:
      sourceFatal(source, "Missing #END_ line", {"missing-comment-end"});
    case LineKind::kIfdef:
    case LineKind::kIfndef:
    case LineKind::kElse:
      sourceFatal(source, "Missing #ELSE or #ENDIF", {"missing-endif"});
    default:
      sourceFatal(source, "Missing END_ line for " + std::string(kindName(opener)), {"missing-block-end"});
  }
}

// hasWord: the line has a first word, and scanning it has set restIsBlank (a line without one leaves
// restIsBlank as it was).
LineKind classifyText(SourceReader& source, bool& hasWord) {
  source.scanPos = 0;
  if (text::isCommentLine(source.currentLine)) return LineKind::kCommentLine;
  if (firstCharacter(source) == 0) return LineKind::kEmpty;

  // The word is compared in upper case without being copied; only its first 20 characters count.
  const std::string_view word = scanWord(source).substr(0, kFirstWordLength);
  if (word.empty()) return LineKind::kOrdinary;
  hasWord = true;
  const auto initial = static_cast<unsigned char>(upperAscii(word[0]));
  // The second argument is the number of characters from the word to the line's end: 8 for a TEXT
  // that starts at offset 2 of a 10-character line. The word must therefore be a view into
  // currentLine.
  const Keyword* keyword = findKeyword(
      word, source.currentLine.size() - static_cast<std::size_t>(word.data() - source.currentLine.data()));
  // The order of these tests decides clashes. A list keyword wins over the label delimiter, which
  // wins over everything below: with # as the opening delimiter, a line that starts with #END_ and
  // is no list keyword is a label entry, not a comment end.
  if (keyword != nullptr && keyword->group == Group::kList) return keyword->kind;
  if (initial == static_cast<unsigned char>(source.delimiters.labelOpen)) return LineKind::kLabelEntry;
  if (keyword != nullptr && keyword->group == Group::kDefinition) return keyword->kind;
  if (initial == '#' && startsWithUpper(word, "#END_")) return LineKind::kCommentEnd;
  if (initial == 'E' && startsWithUpper(word, "END_")) return LineKind::kBlockEnd;
  if (keyword != nullptr) return keyword->kind;
  return LineKind::kOrdinary;
}

}  // namespace

LineKind classifyLineAnew(SourceReader& source, LineNote* note) {
  bool hasWord = false;
  const LineKind kind = classifyText(source, hasWord);
  if (note != nullptr) {
    // The mask keeps six bits, so kinds must stay below 64, as the 64-bit sets of kindSet also
    // require.
    note->kind = static_cast<std::uint8_t>(kind) & 63u;
    note->known = 1;
    note->setsRestIsBlank = hasWord ? 1 : 0;
    note->scanPos = static_cast<std::uint8_t>(source.scanPos);
    note->restIsBlank = source.restIsBlank ? 1 : 0;
  }
  return kind;
}

std::string_view kindName(LineKind kind) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.kind == kind && keyword.naming == Naming::kNamesBlock) return keyword.word;
  }
  return {};
}

LineKind readLineWithin(SourceReader& source, LineKind opener) {
  if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
  readSourceLine(source);
  return classifyLine(source);
}

bool mayEndBlock(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  return startsWithUpper(line.substr(i), "END_");
}

// Comment lines and label entries usually come back as ordinary too, since their first character
// is not among the four initials.
LineKind readBlockLine(SourceReader& source, LineKind opener) {
  if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
  readSourceLine(source);
  switch (firstWordInitial(source.currentLine)) {
    case 'E':  // END_
    case '#':  // #COMMENT
    case 'I':  // INITIAL
    case 'P':  // PRINTMESSAGE
      return classifyLine(source);
    default:
      return LineKind::kOrdinary;
  }
}

void skipToKind(SourceReader& source, LineKind wanted, LineKind opener) {
  if (wanted == LineKind::kBlockEnd) {
    // The header's note tells where the block ends once a pass has found it there.
    LineNote* header = currentLineNote(source);
    // Taken before any line is read, while the header is still the current line.
    const std::int32_t headerLine = source.levels[static_cast<std::size_t>(source.includeLevel)].lineNumber;
    if (header != nullptr && header->blockLines != 0 && takesRuns(source)) {
      if (header->blockLines > 1) passOverTo(source, headerLine + header->blockLines - 1);
      readSourceLine(source);
      classifyLine(source);
      return;
    }
    for (;;) {
      passOverLines(source, mayEndBlock, kMayEndBlockFirst);
      if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
      readSourceLine(source);
      // The prefix alone does not settle it: with E as the opening label delimiter, such a line
      // can be a label entry.
      if (mayEndBlock(source.currentLine) && classifyLine(source) == LineKind::kBlockEnd) break;
    }
    const std::int32_t lines =
        source.levels[static_cast<std::size_t>(source.includeLevel)].lineNumber - headerLine;
    // A longer block is left unnoted, and the next pass searches for its end again.
    if (header != nullptr && lines <= kMostNotedBlockLines)
      header->blockLines = static_cast<std::uint16_t>(lines) & 0x3fffu;
    return;
  }
  // Nesting is not counted: the first line of the wanted kind stops the skip.
  while (readLineWithin(source, opener) != wanted) {
  }
}

std::string labelDelimiters(const Delimiters& delimiters) {
  return {delimiters.labelOpen, delimiters.labelClose};
}

void checkLabel(SourceReader& source) {
  // Only the label's length matters here: pass 1 checks every definition's label without copying it.
  const std::string_view label = findLabelText(source);
  if (label.empty()) {
    sourceWarning(source, "Missing " + labelDelimiters(source.delimiters) + " definition", {"missing-label"});
  } else if (label.size() > kLabelNameLength) {
    sourceWarning(source, labelDelimiters(source.delimiters) + " definition is too long",
                  {"label-too-long", labelColumn(source)});
  }
}

void applyOptions(SourceReader& source) {
  std::string& line = source.currentLine;
  // The line is about to differ from what was read, so a note made for the original text must not
  // be used for it. Upper-casing also makes a letter delimiter match the upper-cased initial in
  // classifyText.
  source.lineAsRead = false;
  upperInPlace(line);
  // A keyword without two characters after it leaves its delimiters as they are.
  auto pairAfter = [&line](std::string_view keyword, char& open, char& close) {
    // The pair must follow the keyword directly: in "#OPTIONS LABELS[]" the keyword is at 9 and 9
    // + 6 + 2 is just the line's length of 17, so [ and ] are taken.
    std::size_t at = line.find(keyword);
    if (at == std::string::npos || at + keyword.size() + 2 > line.size()) return;
    open = line[at + keyword.size()];
    close = line[at + keyword.size() + 1];
  };
  Delimiters& d = source.delimiters;
  // Only the opening delimiter is remembered, because classifyText tests no other.
  const char labelOpen = d.labelOpen;
  pairAfter("LABELS", d.labelOpen, d.labelClose);
  pairAfter("MESSAGES", d.messageOpen, d.messageClose);
  // What a line is can depend on the label delimiter.
  if (d.labelOpen != labelOpen) forgetLineNotes(source);
}

}  // namespace preproc
