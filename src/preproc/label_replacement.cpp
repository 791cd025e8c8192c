#include "preproc/label_replacement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "platform/ascii.h"
#include "preproc/line_classifier.h"

namespace preproc {
namespace {

// The label that starts at `open`, collected as readLabel collects it, upper-cased into `buffer`, with its
// nameHash: one pass over the characters of every label that pass 3 replaces.
struct LabelText {
  std::string_view name;
  std::uint32_t hash;
};

LabelText labelAt(std::string_view line, std::size_t open, char close,
                  std::array<char, kSourceLineLength + 1>& buffer) {
  std::uint32_t hash = platform::kFnvBasis;
  // Up to and with the closing delimiter, normally; else a control character or the end of the line.
  const std::size_t most = std::min(line.size() - open, buffer.size());
  std::size_t length = 0;
  while (length < most) {
    const char c = line[open + length];
    const char upper = platform::upperAscii(c);
    buffer[length++] = upper;
    hash = platform::fnvStep(hash, upper);
    if (static_cast<unsigned char>(c) < 32 || c == close) break;
  }
  return {{buffer.data(), length}, hash};
}

bool isDefinitionLine(const SourceReader& source, const LabelTable& table, const LabelEntry& entry) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  return level.lineNumber == entry.line && entry.file < table.files.size() &&
         table.files[entry.file] == level.path;
}

}  // namespace

void replaceLabels(SourceReader& source, LabelTable& table) {
  std::string& line = source.currentLine;
  const Delimiters& d = source.delimiters;
  std::array<char, kSourceLineLength + 1> labelBuffer;
  std::array<char, 8> numberBuffer;
  for (int replacements = 0;; ++replacements) {
    std::size_t open = line.find(d.labelOpen);
    if (open == std::string::npos) return;
    std::size_t close = line.find(d.labelClose);
    if (close == std::string::npos) {
      sourceFatal(source, "No closing bracket \"]\" in definition ",
                  {"no-closing-bracket", 0, std::string_view(line).substr(open)});
    }
    const auto [label, hash] = labelAt(line, open, d.labelClose, labelBuffer);
    if (replacements == kMaxReplacements) {
      sourceFatal(source, "Too many replacements in line (recursive #DEFINE?)", {"recursive-define"});
    }

    std::string_view replacement;
    const NamedEntry named = findSymbolOrLabel(table, label, hash);
    if (int symbol = named.symbol) {
      table.symbols[symbol].referenced = true;
      replacement = table.symbols[symbol].text;
    } else if (int entry = named.label) {
      LabelEntry& used = table.labels[entry];
      used.referenced = true;
      // Pass 3 replaces a definition's own label too; only a use on another line counts for --lint.
      if (!used.usedElsewhere) used.usedElsewhere = !isDefinitionLine(source, table, used);
      auto [end, ec] = std::to_chars(numberBuffer.data(), numberBuffer.data() + numberBuffer.size(),
                                     table.labels[entry].number);
      replacement =
          std::string_view(numberBuffer.data(), static_cast<std::size_t>(end - numberBuffer.data()));
    } else {
      sourceWarning(source, "Unknown " + labelDelimiters(d) + " - " + std::string(label),
                    {"unknown-label", 0, label});
      return;
    }

    source.lineAsRead = false;
    // The line is rebuilt from the text before the first opening delimiter and the text after the first
    // closing one, even when that closing delimiter stands before the opening one.
    if (close >= open) {
      line.replace(open, close + 1 - open, replacement);
    } else {
      std::string rebuilt = line.substr(0, open);
      rebuilt.append(replacement);
      rebuilt.append(line, close + 1);
      line = std::move(rebuilt);
    }
    if (line.size() > kSourceLineLength) line.resize(kSourceLineLength);
  }
}

}  // namespace preproc
