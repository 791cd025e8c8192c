#include "preproc/label_table.h"

#include <utility>

namespace preproc {
namespace {

auto labelNames(const LabelTable& table) {
  return [&table](int entry) -> std::string_view { return table.labels[entry].name; };
}

auto symbolNames(const LabelTable& table) {
  return [&table](int entry) -> std::string_view { return table.symbols[entry].name; };
}

}  // namespace

bool addLabel(LabelTable& table, std::string_view name, std::int16_t number) {
  if (table.labelCount == kMaxLabels) return false;
  int entry = ++table.labelCount;
  table.labels[entry] = {std::string(name.substr(0, kLabelNameLength)), number, false};
  table.labelIndex.insertFirst(entry, labelNames(table));
  return true;
}

bool addSymbol(LabelTable& table, std::string_view name, std::string_view text) {
  if (table.symbolCount == kMaxSymbols) return false;
  int entry = ++table.symbolCount;
  table.symbols[entry] = {std::string(name.substr(0, kLabelNameLength)),
                          std::string(text.substr(0, kSymbolTextLength)), false, false};
  table.symbolIndex.insertFirst(entry, symbolNames(table));
  return true;
}

int findLabel(const LabelTable& table, std::string_view name) {
  return table.labelIndex.find(name, labelNames(table));
}

int findSymbolNamed(const LabelTable& table, std::string_view name) {
  return table.symbolIndex.find(name, symbolNames(table));
}

int findSymbol(SourceReader& source, const LabelTable& table) {
  std::string label = readLabel(source);
  return label.empty() ? 0 : findSymbolNamed(table, label);
}

void clearMarks(LabelTable& table) {
  for (int i = 1; i <= table.labelCount; ++i) table.labels[i].referenced = false;
  for (int i = 1; i <= table.symbolCount; ++i) {
    table.symbols[i].referenced = false;
    table.symbols[i].defined = false;
  }
}

void clearLabels(LabelTable& table) {
  // Swapping with a fresh entry gives the names' storage back, which assigning an empty name may not.
  for (int i = 1; i <= table.labelCount; ++i) {
    LabelEntry released;
    std::swap(table.labels[i], released);
  }
  for (int i = 1; i <= table.symbolCount; ++i) {
    SymbolEntry released;
    std::swap(table.symbols[i], released);
  }
  table.labelCount = 0;
  table.symbolCount = 0;
  table.labelIndex.clear();
  table.symbolIndex.clear();
}

}  // namespace preproc
