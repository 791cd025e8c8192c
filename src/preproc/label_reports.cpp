#include "preproc/label_reports.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/diagnostic_log.h"
#include "platform/reports.h"
#include "preproc/label_list.h"
#include "preproc/passes.h"

namespace preproc {
namespace {

// The console shows the position where the reports run, as ever; the log names the definition that
// repeats the name, with a note at the one before it.
void duplicateWarning(SourceReader& source, const std::string& name, platform::SourcePosition at,
                      std::optional<platform::SourcePosition> earlier) {
  const std::string message = name + " -- defined multiple times";
  platform::Diagnostic* d = platform::logFinding(source.console, platform::Severity::Warning, at, message,
                                                 {"duplicate-label", 0, name});
  if (d && earlier) {
    d->related = platform::Location{std::string(earlier->path), earlier->lineNumber, 1};
    d->relatedMessage = "defined before here";
  }
  sourceWarning(source, message, {});
}

platform::SourcePosition entryPosition(const LabelTable& table, int entry) {
  const LabelEntry& e = table.labels[static_cast<std::size_t>(entry)];
  return definitionPosition(table, e.file, e.line);
}

}  // namespace

void reportDuplicates(SourceReader& source, const LabelTable& table) {
  // The name indexes give each name's first entry; remembering each name's last entry there tells, in one
  // lookup per entry, whether a later entry has the same name.
  std::array<std::int16_t, kMaxSymbols + 1> lastSymbol{};
  std::array<std::int16_t, kMaxLabels + 1> lastLabel{};
  std::array<std::int16_t, kMaxLabels + 1> firstLabel{};  // of each entry's name, looked up once
  for (int i = 1; i <= table.symbolCount; ++i) {
    lastSymbol[static_cast<std::size_t>(findSymbolNamed(table, table.symbols[i].name))] =
        static_cast<std::int16_t>(i);
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    const auto first = static_cast<std::int16_t>(findLabel(table, labelName(table, i)));
    firstLabel[static_cast<std::size_t>(i)] = first;
    lastLabel[static_cast<std::size_t>(first)] = static_cast<std::int16_t>(i);
  }

  for (int i = 1; i <= table.symbolCount; ++i) {
    std::string_view name = table.symbols[i].name;
    if (lastSymbol[static_cast<std::size_t>(findSymbolNamed(table, name))] > i ||
        findLabel(table, name) != 0) {
      duplicateWarning(source, std::string(name),
                       definitionPosition(table, table.symbols[i].file, table.symbols[i].line), std::nullopt);
    }
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    const int last = lastLabel[static_cast<std::size_t>(firstLabel[static_cast<std::size_t>(i)])];
    if (last > i)
      duplicateWarning(source, std::string(labelName(table, i)), entryPosition(table, last),
                       entryPosition(table, i));
  }
}

void reportUnreferencedNames(platform::Console& console, const LabelTable& table) {
  std::string report;
  for (int i = 1; i <= table.symbolCount; ++i) {
    if (!table.symbols[i].referenced) report += table.symbols[i].name + " was never referenced\n";
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    if (!table.labels[i].referenced) {
      report += labelName(table, i);
      report += " was never referenced\n";
    }
  }
  console.write(report);
}

namespace {

// Nouns, creatures, flag nouns and room pictures are reached by their words as well as by their labels: a
// scenery noun that no line names by its label is no mistake.
bool namedByWords(LineKind kind) {
  return kind == LineKind::kNoun || kind == LineKind::kCreature || kind == LineKind::kFlagNouns ||
         kind == LineKind::kRoomPix;
}

}  // namespace

void reportUnreferenced(FrontEnd& front) {
  reportUnreferencedNames(front.console, front.labels);
  if (!platform::lintsWanted(front.console)) return;
  const LabelTable& table = front.labels;
  for (int i = 1; i <= table.labelCount; ++i) {
    const LabelEntry& entry = table.labels[static_cast<std::size_t>(i)];
    if (entry.usedElsewhere || namedByWords(static_cast<LineKind>(entry.kind))) continue;
    const std::string_view name = labelName(table, i);
    const std::string& file = entry.file < table.files.size() ? table.files[entry.file] : std::string();
    platform::Diagnostic d;
    d.code = "unused-label";
    d.message = "the " + std::string(labelKindName(static_cast<LineKind>(entry.kind))) +
                " label is defined but no line uses it";
    d.at = {file, entry.line, 1};
    d.subject = name;
    if (platform::DiagnosticLog* log = front.console.diagnosticLog()) {
      d.sourceLine = log->fileLine(file, entry.line);
      if (std::int32_t column = platform::columnOfText(d.sourceLine, name)) {
        d.at.column = column;
        d.subject = d.sourceLine.substr(static_cast<std::size_t>(column - 1), name.size());
      }
    }
    platform::lintNote(front.console, std::move(d));
  }
}

void releaseLabels(FrontEnd& front, bool keepList) {
  if (keepList) front.definedLabels = listLabels(front.labels);
  front.labelsListed = true;
  clearLabels(front.labels);
  front.source.sources.clear();
  front.source.filesFound.clear();
}

}  // namespace preproc
