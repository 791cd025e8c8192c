// Pass 2 numbers the labels in the order they appear and collects the #DEFINE symbols and the list
// tables. It counts everything again from zero, so each definition's number is its count at that point.
#include "platform/dos_files.h"
#include "preproc/definition_numbers.h"
#include "preproc/line_classifier.h"
#include "preproc/list_sections.h"
#include "preproc/passes.h"

namespace preproc {
namespace {

constexpr std::size_t kListFileLength = 8;
constexpr std::size_t kListWordLength = 15;

void addLabelOrStop(FrontEnd& front, std::string_view name, std::int16_t number, LineKind kind) {
  if (!addLabel(front.labels, name, number))
    sourceFatal(front.source, "Too many labels", {"too-many-labels", 0, name});
  noteLabelDefinition(front.labels, front.source, static_cast<std::uint8_t>(kind));
  front.counts.labels = static_cast<std::int16_t>(front.labels.labelCount);
}

// Makes the entry for the label of the current line: a symbol for a #DEFINE line, else a label numbered
// by the counter that the caller has just raised (a line without a label loses its number).
void recordLabel(FrontEnd& front, LineKind kind) {
  SourceReader& source = front.source;
  LabelBuffer buffer;
  const std::string_view label = readLabel(source, buffer);
  if (label.empty()) {
    sourceWarning(source, "Missing " + labelDelimiters(source.delimiters) + " definition", {"missing-label"});
    return;
  }
  if (label.size() > kLabelNameLength) {
    sourceWarning(source, labelDelimiters(source.delimiters) + " definition is too long",
                  {"label-too-long", labelColumn(source)});
  }
  if (kind == LineKind::kDefine) {
    std::string_view rest = std::string_view(source.currentLine).substr(source.scanPos);
    if (!addSymbol(front.labels, label, rest))
      sourceFatal(source, "Too many #DEFINEs", {"too-many-defines", 0, label});
    noteSymbolDefinition(front.labels, source);
    front.counts.defines = static_cast<std::int16_t>(front.labels.symbolCount);
    return;
  }
  addLabelOrStop(front, label, labelNumber(kind, front.counts), kind);
}

std::string upperWord(SourceReader& source, std::size_t maxLength) {
  return platform::asciiUpper(nextWord(source, maxLength));
}

void storeListWords(FrontEnd& front, LineKind header, int index) {
  SourceReader& source = front.source;
  world::SourceLists& lists = front.lists;
  auto at = static_cast<std::size_t>(index);
  switch (header) {
    case LineKind::kPictures:
      lists.pictureFiles[at] = nextWord(source, kListFileLength);
      break;
    case LineKind::kRoomPix:
      lists.pixFiles[at] = upperWord(source, kListFileLength);
      lists.pixWords[at] = upperWord(source, kListWordLength);
      break;
    case LineKind::kSounds:
      lists.soundFiles[at] = nextWord(source, kListFileLength);
      break;
    case LineKind::kFonts:
      lists.fontFiles[at] = nextWord(source, kListFileLength);
      break;
    case LineKind::kStrings:
      lists.stringValues[at] = nextWord(source, kListWordLength);
      break;
    default:  // flag nouns and subroutines keep only their labels
      break;
  }
}

void collectList(FrontEnd& front, LineKind header) {
  const ListSection& section = listSection(header);
  LineKind kind;
  while ((kind = readLineWithin(front.source, header)) != LineKind::kBlockEnd) {
    if (kind != LineKind::kLabelEntry) continue;
    std::int16_t number = countListEntry(section, front.counts);
    if (section.tableSize > 0 && number > section.tableSize) {
      sourceFatal(front.source, section.tooManyText, {"too-many-list-entries", labelColumn(front.source)});
    }
    LabelBuffer buffer;
    addLabelOrStop(front, readLabel(front.source, buffer), number, header);
    storeListWords(front, header, number);
  }
}

}  // namespace

void numberLabels(FrontEnd& front) {
  SourceReader& source = front.source;
  world::SourceCounts& counts = front.counts;
  if (source.includeLevel == 0) clearLabels(front.labels);
  for (;;) {
    passOverNotedLines(source, kPassTwoPassesOver);
    if (atEndOfSourceFile(source)) break;
    readSourceLine(source);
    LineKind kind = classifyLine(source);
    if (handleSharedLine(front, kind, numberLabels)) continue;
    if (isListSection(kind)) {
      collectList(front, kind);
      continue;
    }
    if (isDescriptionBlock(kind)) {
      skipToKind(source, LineKind::kBlockEnd, kind);
      continue;
    }
    switch (kind) {
      case LineKind::kInstructions:
      case LineKind::kTitle:
      case LineKind::kVocabulary:
        skipToKind(source, LineKind::kBlockEnd, kind);
        break;
      case LineKind::kFlag:
      case LineKind::kCounter:
      case LineKind::kVariable:
      case LineKind::kQuestion:
        ++definitionCounter(kind, counts);
        recordLabel(front, kind);
        break;
      case LineKind::kDefine:
        recordLabel(front, kind);
        break;
      case LineKind::kCreature:
      case LineKind::kRoom:
      case LineKind::kNoun:
      case LineKind::kMessage:
        ++definitionCounter(kind, counts);
        recordLabel(front, kind);
        skipToKind(source, LineKind::kBlockEnd, kind);
        break;
      case LineKind::kGlobalNouns:
        countGlobalNouns(source, counts);
        break;
      case LineKind::kPrintMessage:
        // A block short-cut's text is passed over as pass 1 passes over it, so that a text line that looks
        // like a definition is not counted here alone.
        if (source.restIsBlank) skipToKind(source, LineKind::kBlockEnd, kind);
        break;
      default:
        break;
    }
  }
  closeSourceFile(source);
}

}  // namespace preproc
