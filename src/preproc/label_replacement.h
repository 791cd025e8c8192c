// Pass 3 writes no label: each one in a written line becomes its symbol's text or its number.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "preproc/label_scan.h"
#include "preproc/label_table.h"
#include "preproc/source_reader.h"

namespace preproc {

inline constexpr int kMaxReplacements = 100;

// Replaces the labels of currentLine in place, from the left, rescanning the line after each replacement
// so that labels inside a symbol's text are replaced in turn; a symbol wins over a label of the same name.
// An unknown label is a warning and leaves the rest of the line as it is. More than 100 replacements in
// one line (a symbol that expands to itself) is a located fatal error.
void replaceLabels(SourceReader& source, LabelTable& table);

// The label that starts at `open`, collected as readLabel collects it (labelLength long), upper-cased into
// `buffer`, with its nameHash: every label that pass 3 replaces.
struct LabelText {
  std::string_view name;
  std::uint32_t hash;
};
LabelText labelAt(std::string_view line, std::size_t open, char close, LabelBuffer& buffer);

// A line that pass 3 writes without reading it into currentLine, and its labels replaced as replaceLabels
// would replace them: each a label of the table (no symbol, none unknown), with every delimiter in its
// place, the line no longer than a line may be. `text` holds the line to write when `count` is not 0.
struct PreparedLine {
  static constexpr int kMostLabels = 16;
  // Sixteen bytes past the longest line, so that the line may be copied sixteen bytes at a time.
  std::array<char, kSourceLineLength + 1 + 16> text;
  std::size_t length = 0;
  std::array<int, kMostLabels> entries;  // the labels replaced, in the order of the line
  int count = 0;

  std::string_view written(std::string_view line) const {
    return count == 0 ? line : std::string_view(text.data(), length);
  }
};
// prepareReplacement for a line whose first opening delimiter stands at `open`.
bool prepareLabels(const LabelTable& table, std::string_view line, std::size_t open,
                   const Delimiters& delimiters, PreparedLine& prepared);
// Prepares the line, which keeps sixteen readable bytes past its end as a line of a SourceText does; false
// when it must be read and its labels replaced by replaceLabels instead, which
// then gives the same reports and the same text as always. Most lines have no label and are written as
// they stand: they are told inline.
inline bool prepareReplacement(const LabelTable& table, std::string_view line, const Delimiters& delimiters,
                               PreparedLine& prepared) {
  prepared.count = 0;
  const std::size_t open = findEither(line, 0, delimiters.labelOpen, delimiters.labelOpen);
  if (open == line.size()) return true;
  return prepareLabels(table, line, open, delimiters, prepared);
}
// The current line is the one that defines the label of the entry.
bool isDefinitionLine(const SourceReader& source, const LabelTable& table, const LabelEntry& entry);
// Marks the labels of the prepared line as used, as replaceLabels marks them, the prepared line being the
// current line of the source.
inline void markReplaced(const SourceReader& source, LabelTable& table, const PreparedLine& prepared) {
  for (int i = 0; i < prepared.count; ++i) {
    LabelEntry& used = table.labels[static_cast<std::size_t>(prepared.entries[static_cast<std::size_t>(i)])];
    used.referenced = true;
    if (!used.usedElsewhere) used.usedElsewhere = !isDefinitionLine(source, table, used);
  }
}

}  // namespace preproc
