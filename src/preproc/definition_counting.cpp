// Pass 1 counts the definitions of each sort, checks that each carries a label and counts the short-cut
// messages. Only its message count outlives it: pass 3 numbers the short-cuts after it. It reads every
// branch of a conditional, since only pass 3 decides between them.
#include <optional>

#include "platform/diagnostic_log.h"
#include "platform/reports.h"
#include "preproc/line_classifier.h"
#include "preproc/list_sections.h"
#include "preproc/passes.h"
#include "preproc/short_cut.h"
#include "preproc/source_lints.h"

namespace preproc {
namespace {

void countShortCut(FrontEnd& front) {
  SourceReader& source = front.source;
  if (source.restIsBlank) {
    skipToKind(source, LineKind::kBlockEnd, LineKind::kPrintMessage);
    ++front.counts.shortCuts;
  } else if (!findLabelText(source).empty()) {
    // A reference to a message by its label.
  } else if (hasMessageDelimiters(source.currentLine, source.delimiters)) {
    ++front.counts.shortCuts;
  } else {
    sourceWarning(source, "Missing message delimiter",
                  {"missing-message-delimiter", platform::columnOfWord(source.currentLine, 1)});
  }
}

void countList(FrontEnd& front, LineKind header) {
  const ListSection& section = listSection(header);
  LineKind kind;
  while ((kind = readLineWithin(front.source, header)) != LineKind::kBlockEnd) {
    if (kind != LineKind::kLabelEntry) continue;
    if (countListEntry(section, front.counts) > section.warnAbove)
      sourceWarning(front.source, section.tooManyText, {"too-many-list-entries", labelColumn(front.source)});
    checkLabel(front.source);
  }
}

void countDefinition(FrontEnd& front, std::int16_t& counter, LineKind header) {
  ++counter;
  checkLabel(front.source);
  skipToKind(front.source, LineKind::kBlockEnd, header);
}

// The reader lints while this lives, and never after, however the pass ends.
class LintScope {
 public:
  explicit LintScope(SourceReader& source) : source_(source) { source_.lints = &lints_; }
  ~LintScope() { source_.lints = nullptr; }
  LintScope(const LintScope&) = delete;
  LintScope& operator=(const LintScope&) = delete;

 private:
  SourceReader& source_;
  SourceLints lints_;
};

}  // namespace

void countDefinitions(FrontEnd& front) {
  SourceReader& source = front.source;
  // The checks of our own run over the whole source once, from the main file's first line.
  std::optional<LintScope> lints;
  if (source.includeLevel == 0 && platform::lintsWanted(front.console)) lints.emplace(source);
  world::SourceCounts& counts = front.counts;
  for (;;) {
    // Most lines outside blocks are the lines of commands, which pass 1 reads only to find the short-cuts
    // among them: the lines that begin with no keyword it acts on are passed over, noted for pass 2.
    passOverLines(source, mayActInFirstPasses, kEveryFirstByte, /*markPassedOver=*/true);
    if (atEndOfSourceFile(source)) break;
    readSourceLine(source);
    LineKind kind = classifyLine(source);
    if (handleSharedLine(front, kind, countDefinitions)) continue;
    if (isListSection(kind)) {
      countList(front, kind);
      continue;
    }
    if (isDescriptionBlock(kind)) {
      checkLabel(source);
      skipToKind(source, LineKind::kBlockEnd, kind);
      continue;
    }
    switch (kind) {
      case LineKind::kInstructions:
      case LineKind::kVocabulary:
      case LineKind::kTitle:
        skipToKind(source, LineKind::kBlockEnd, kind);
        break;
      case LineKind::kMessage:
        countDefinition(front, counts.messages, kind);
        break;
      case LineKind::kCreature:
        countDefinition(front, counts.creatures, kind);
        break;
      case LineKind::kRoom:
        countDefinition(front, counts.rooms, kind);
        break;
      case LineKind::kNoun:
        countDefinition(front, counts.nouns, kind);
        break;
      case LineKind::kPrintMessage:
        countShortCut(front);
        break;
      case LineKind::kGlobalNouns:
        countGlobalNouns(source, counts);
        break;
      case LineKind::kFlag:
      case LineKind::kCounter:
      case LineKind::kVariable:
      case LineKind::kQuestion:
      case LineKind::kAnswer:
      case LineKind::kDefine:
      case LineKind::kUndef:
      case LineKind::kIfdef:
      case LineKind::kIfndef:
      case LineKind::kElse:
      case LineKind::kEndif:
        checkLabel(source);
        break;
      default:
        break;
    }
  }
  closeSourceFile(source);
}

}  // namespace preproc
