// The labels and #DEFINE symbols of a game. Pass 2 makes the entries in the order of the source; pass 3
// looks names up, and a name defined twice always finds its first entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/name_index.h"
#include "preproc/source_reader.h"

namespace preproc {

inline constexpr int kMaxLabels = 2500;
inline constexpr int kMaxSymbols = 500;
inline constexpr std::size_t kLabelNameLength = 60;  // delimiters included
inline constexpr std::size_t kSymbolTextLength = 80;

// A game has up to 2500 labels, most of them longer than a short string holds: their names are kept one
// after another in the table's labelNames rather than in a string each.
struct LabelEntry {
  std::uint32_t nameStart = 0;  // as readLabel gives it: upper case, delimiters included
  std::uint8_t nameLength = 0;
  bool referenced = false;
  std::int16_t number = 0;
  bool usedElsewhere = false;  // replaced on a line other than its own definition
  // Where it is defined, for the reports that name a label and for the list of labels: the line kind that
  // defined it (a definition or a list's header), the file (an index into the table's files) and the line.
  std::uint8_t kind = 0;
  std::uint16_t file = 0;
  std::int32_t line = 0;
  // The number as pass 3 writes it in place of the label: in decimal, no leading blank or zero.
  std::array<char, 8> digits{};  // eight, so that they may be copied as one word
  std::uint8_t digitCount = 0;
  std::string_view decimal() const { return {digits.data(), digitCount}; }
};

struct SymbolEntry {
  std::string name;
  std::string text;  // the rest of the #DEFINE line after the label, leading blanks included
  bool defined = false;
  bool referenced = false;
  std::uint16_t file = 0;  // where it is defined, as for labels
  std::int32_t line = 0;
};

// Entries are numbered from 1; index 0 is unused. The tables grow as entries are added, so a game pays in
// memory only for the names it has.
struct LabelTable {
  std::vector<LabelEntry> labels = std::vector<LabelEntry>(1);
  std::vector<SymbolEntry> symbols = std::vector<SymbolEntry>(1);
  std::string labelNames;
  std::vector<std::string> files;  // the files that define labels, as the author opens them
  std::uint16_t lastFile = 0;      // the index in files of the last definition's file
  int labelCount = 0;
  int symbolCount = 0;
  platform::NameIndex<8192> labelIndex;
  platform::NameIndex<1024> symbolIndex;
};

// Adds an entry, its name cut to 60 characters and a symbol's text to 80; false when the table is full.
bool addLabel(LabelTable& table, std::string_view name, std::int16_t number);
bool addSymbol(LabelTable& table, std::string_view name, std::string_view text);

inline std::string_view labelName(const LabelTable& table, int entry) {
  const LabelEntry& e = table.labels[static_cast<std::size_t>(entry)];
  return std::string_view(table.labelNames).substr(e.nameStart, e.nameLength);
}
// The name of an entry, as the name indexes ask for it.
inline auto labelNames(const LabelTable& table) {
  return [&table](int entry) { return labelName(table, entry); };
}
inline auto symbolNames(const LabelTable& table) {
  return
      [&table](int entry) -> std::string_view { return table.symbols[static_cast<std::size_t>(entry)].name; };
}

// Notes where the label (or symbol) made last is defined: the line kind that defines it and the current
// position.
void noteLabelDefinition(LabelTable& table, const SourceReader& source, std::uint8_t kind);
void noteSymbolDefinition(LabelTable& table, const SourceReader& source);
// The position of a definition noted so, for a report.
platform::SourcePosition definitionPosition(const LabelTable& table, std::uint16_t file, std::int32_t line);

// The first entry of that name, 0 when there is none.
int findLabel(const LabelTable& table, std::string_view name);
int findSymbolNamed(const LabelTable& table, std::string_view name);

// What a label in the text names: the first symbol of that name, else the first label (0 for none). The
// caller gives the name's nameHash, computed as it collected the name: pass 3 looks up every label of the
// game this way.
struct NamedEntry {
  int symbol = 0;
  int label = 0;
};
inline NamedEntry findSymbolOrLabel(const LabelTable& table, std::string_view name, std::uint32_t hash) {
  if (table.symbolCount > 0) {
    if (int symbol = table.symbolIndex.findHashed(name, hash, symbolNames(table))) return {symbol, 0};
  }
  return {0, table.labelIndex.findHashed(name, hash, labelNames(table))};
}

// The first symbol named by the label of the current line, 0 when there is none or the line has no label.
int findSymbol(SourceReader& source, const LabelTable& table);

// Clears the referenced marks of all entries and the defined marks of all symbols.
void clearMarks(LabelTable& table);
// Removes every entry and gives the memory of the tables back.
void clearLabels(LabelTable& table);

}  // namespace preproc
