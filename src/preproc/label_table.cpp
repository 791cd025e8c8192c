/*
 * Adds labels and symbols to their tables, notes where they were defined and finds them again by
 * name. Each add takes the next entry number, stores the entry there and then gives that number to
 * a name index, which gets names back from the table through a callback. The definition notes go
 * to the newest entry, so they must follow its add before the next one is made. Clearing the
 * tables also resets the counts and indexes that refer to them.
 */
#include "preproc/label_table.h"

#include <charconv>
#include <utility>

namespace preproc {
namespace {

// The index of the current file among the table's files, added when new.
std::uint16_t currentFile(LabelTable& table, const SourceReader& source) {
  const std::string& path = source.levels[static_cast<std::size_t>(source.includeLevel)].path;
  // Definitions come file after file: most are of the file of the one before.
  if (table.lastFile < table.files.size() && table.files[table.lastFile] == path) return table.lastFile;
  // Reached when the file changes: coming back from an include finds the earlier index again
  // instead of adding the path twice.
  for (std::size_t i = 0; i < table.files.size(); ++i) {
    if (table.files[i] == path) return table.lastFile = static_cast<std::uint16_t>(i);
  }
  table.files.push_back(path);
  return table.lastFile = static_cast<std::uint16_t>(table.files.size() - 1);
}

std::int32_t currentLine(const SourceReader& source) {
  return source.levels[static_cast<std::size_t>(source.includeLevel)].lineNumber;
}

}  // namespace

void noteLabelDefinition(LabelTable& table, const SourceReader& source, std::uint8_t kind) {
  LabelEntry& entry = table.labels[static_cast<std::size_t>(table.labelCount)];
  entry.kind = kind;
  entry.file = currentFile(table, source);
  entry.line = currentLine(source);
}

void noteSymbolDefinition(LabelTable& table, const SourceReader& source) {
  SymbolEntry& entry = table.symbols[static_cast<std::size_t>(table.symbolCount)];
  entry.file = currentFile(table, source);
  entry.line = currentLine(source);
}

// A file index past the end of the table's files gives an empty path.
platform::SourcePosition definitionPosition(const LabelTable& table, std::uint16_t file, std::int32_t line) {
  std::string_view path =
      file < table.files.size() ? std::string_view(table.files[file]) : std::string_view();
  return {path, line, {}, path};
}

bool addLabel(LabelTable& table, std::string_view name, std::int16_t number) {
  if (table.labelCount == kMaxLabels) return false;
  if (table.labels.size() == 1) {
    // Room for a full table at once: untouched room costs no memory, and no entry is ever moved.
    table.labels.reserve(kMaxLabels + 1);
    // Names may outgrow this room, since entries hold offsets into the string and not pointers.
    table.labelNames.reserve(kMaxLabels * 16);
  }
  // The cut to 60 also keeps the length within the eight bits of nameLength.
  name = name.substr(0, kLabelNameLength);
  const int entry = ++table.labelCount;
  LabelEntry& added = table.labels.emplace_back();
  added.nameStart = static_cast<std::uint32_t>(table.labelNames.size());
  added.nameLength = static_cast<std::uint8_t>(name.size());
  added.number = number;
  // The longest 16-bit number, -32768, takes six of the eight characters, so the conversion always
  // fits; 205 gives a digitCount of 3.
  const auto [end, ec] =
      std::to_chars(added.digits.data(), added.digits.data() + added.digits.size(), number);
  added.digitCount = static_cast<std::uint8_t>(end - added.digits.data());
  table.labelNames.append(name);
  // The index asks for names by entry number, so the name must be appended first.
  table.labelIndex.insertFirst(entry, labelNames(table));
  return true;
}

bool addSymbol(LabelTable& table, std::string_view name, std::string_view text) {
  if (table.symbolCount == kMaxSymbols) return false;
  const int entry = ++table.symbolCount;
  table.symbols.push_back({std::string(name.substr(0, kLabelNameLength)),
                           std::string(text.substr(0, kSymbolTextLength)), false, false, 0, 0});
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
  // Swapping with fresh tables gives their storage back, which clearing them would not.
  std::vector<LabelEntry>(1).swap(table.labels);
  // The one fresh element keeps index 0 unused, so numbering restarts at 1; for the labels, a size
  // of 1 also makes addLabel reserve its room again.
  std::vector<SymbolEntry>(1).swap(table.symbols);
  std::string().swap(table.labelNames);
  std::vector<std::string>().swap(table.files);
  table.lastFile = 0;
  table.labelCount = 0;
  table.symbolCount = 0;
  table.labelIndex.clear();
  table.symbolIndex.clear();
}

}  // namespace preproc
