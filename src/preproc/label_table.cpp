#include "preproc/label_table.h"

#include <utility>

namespace preproc {
namespace {

auto labelNames(const LabelTable& table) {
  return [&table](int entry) { return labelName(table, entry); };
}

auto symbolNames(const LabelTable& table) {
  return [&table](int entry) -> std::string_view { return table.symbols[entry].name; };
}

}  // namespace

bool addLabel(LabelTable& table, std::string_view name, std::int16_t number) {
  if (table.labelCount == kMaxLabels) return false;
  if (table.labels.size() == 1) {
    // Room for a full table at once: untouched room costs no memory, and no entry is ever moved.
    table.labels.reserve(kMaxLabels + 1);
    table.labelNames.reserve(kMaxLabels * 16);
  }
  name = name.substr(0, kLabelNameLength);
  const int entry = ++table.labelCount;
  table.labels.push_back({static_cast<std::uint32_t>(table.labelNames.size()),
                          static_cast<std::uint8_t>(name.size()), false, number});
  table.labelNames.append(name);
  table.labelIndex.insertFirst(entry, labelNames(table));
  return true;
}

bool addSymbol(LabelTable& table, std::string_view name, std::string_view text) {
  if (table.symbolCount == kMaxSymbols) return false;
  const int entry = ++table.symbolCount;
  table.symbols.push_back({std::string(name.substr(0, kLabelNameLength)),
                           std::string(text.substr(0, kSymbolTextLength)), false, false});
  table.symbolIndex.insertFirst(entry, symbolNames(table));
  return true;
}

std::string_view labelName(const LabelTable& table, int entry) {
  const LabelEntry& e = table.labels[static_cast<std::size_t>(entry)];
  return std::string_view(table.labelNames).substr(e.nameStart, e.nameLength);
}

int findLabel(const LabelTable& table, std::string_view name) {
  return table.labelIndex.find(name, labelNames(table));
}

int findSymbolNamed(const LabelTable& table, std::string_view name) {
  return table.symbolIndex.find(name, symbolNames(table));
}

NamedEntry findSymbolOrLabel(const LabelTable& table, std::string_view name, std::uint32_t hash) {
  if (int symbol = table.symbolIndex.findHashed(name, hash, symbolNames(table))) return {symbol, 0};
  return {0, table.labelIndex.findHashed(name, hash, labelNames(table))};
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
  // Swapping with fresh tables gives their storage back, which clearing them would not.
  std::vector<LabelEntry>(1).swap(table.labels);
  std::vector<SymbolEntry>(1).swap(table.symbols);
  std::string().swap(table.labelNames);
  table.labelCount = 0;
  table.symbolCount = 0;
  table.labelIndex.clear();
  table.symbolIndex.clear();
}

}  // namespace preproc
