#include "preproc/label_reports.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "preproc/passes.h"

namespace preproc {

void reportDuplicates(SourceReader& source, const LabelTable& table) {
  // How many entries of each name are still to come, so each check is one lookup, not a walk of the table.
  std::unordered_map<std::string_view, int> symbolsLeft;
  std::unordered_map<std::string_view, int> labelsLeft;
  for (int i = 1; i <= table.symbolCount; ++i) ++symbolsLeft[table.symbols[i].name];
  for (int i = 1; i <= table.labelCount; ++i) ++labelsLeft[table.labels[i].name];

  for (int i = 1; i <= table.symbolCount; ++i) {
    std::string_view name = table.symbols[i].name;
    if (--symbolsLeft[name] > 0 || labelsLeft.contains(name)) {
      sourceWarning(source, std::string(name) + " -- defined multiple times");
    }
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    std::string_view name = table.labels[i].name;
    if (--labelsLeft[name] > 0) sourceWarning(source, std::string(name) + " -- defined multiple times");
  }
}

void reportUnreferencedNames(platform::Console& console, const LabelTable& table) {
  std::string report;
  for (int i = 1; i <= table.symbolCount; ++i) {
    if (!table.symbols[i].referenced) report += table.symbols[i].name + " was never referenced\n";
  }
  for (int i = 1; i <= table.labelCount; ++i) {
    if (!table.labels[i].referenced) report += table.labels[i].name + " was never referenced\n";
  }
  console.write(report);
}

void reportUnreferenced(FrontEnd& front) { reportUnreferencedNames(front.console, front.labels); }

void releaseLabels(FrontEnd& front) { clearLabels(front.labels); }

}  // namespace preproc
