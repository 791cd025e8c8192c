#include "preproc/label_reports.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "preproc/passes.h"

namespace preproc {

void reportDuplicates(SourceReader& source, const LabelTable& table) {
  // The name indexes give each name's first entry; remembering each name's last entry there tells, in one
  // lookup per entry, whether a later entry has the same name.
  std::array<std::int16_t, kMaxSymbols + 1> lastSymbol{};
  std::array<std::int16_t, kMaxLabels + 1> lastLabel{};
  for (int i = 1; i <= table.symbolCount; ++i) {
    lastSymbol[static_cast<std::size_t>(findSymbolNamed(table, table.symbols[i].name))] =
        static_cast<std::int16_t>(i);
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    lastLabel[static_cast<std::size_t>(findLabel(table, labelName(table, i)))] = static_cast<std::int16_t>(i);
  }

  for (int i = 1; i <= table.symbolCount; ++i) {
    std::string_view name = table.symbols[i].name;
    if (lastSymbol[static_cast<std::size_t>(findSymbolNamed(table, name))] > i ||
        findLabel(table, name) != 0) {
      sourceWarning(source, std::string(name) + " -- defined multiple times");
    }
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    std::string_view name = labelName(table, i);
    if (lastLabel[static_cast<std::size_t>(findLabel(table, name))] > i) {
      sourceWarning(source, std::string(name) + " -- defined multiple times");
    }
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

void reportUnreferenced(FrontEnd& front) { reportUnreferencedNames(front.console, front.labels); }

void releaseLabels(FrontEnd& front) {
  clearLabels(front.labels);
  front.source.readBuffer.reset();
}

}  // namespace preproc
