#include "preproc/label_replacement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"
#include "platform/name_index.h"
#include "preproc/label_scan.h"
#include "preproc/line_classifier.h"

namespace preproc {
namespace {

bool isDigitOrSign(char c) { return (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

bool isDefinitionLine(const SourceReader& source, const LabelTable& table, const LabelEntry& entry) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  return level.lineNumber == entry.line && entry.file < table.files.size() &&
         table.files[entry.file] == level.path;
}

namespace {

// Inline in both replacements of pass 3, which collect every label of the game.
[[gnu::always_inline]] inline LabelText collectLabel(std::string_view line, std::size_t open, char close,
                                                     LabelBuffer& buffer) {
  // Measured and upper-cased in one go, eight bytes at a time, as labelLength measures.
  const char* text = line.data() + open;
  const std::size_t most = line.size() - open;  // a line is shorter than the buffer
  std::size_t length = 0;
  for (; length + 8 <= most; length += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text + length, 8);
    const std::uint64_t upper = platform::upperAsciiEight(bytes);
    std::memcpy(buffer.data() + length, &upper, 8);
    if (const std::uint64_t stops = labelStops(bytes, close); stops != 0) {
      length += static_cast<std::size_t>(std::countr_zero(stops)) / 8 + 1;
      const std::string_view name(buffer.data(), length);
      return {name, platform::nameHash(name)};
    }
  }
  if (const std::size_t rest = most - length; rest > 0) {
    if (line.size() >= 8 && length + 8 <= buffer.size()) {
      // The line's last eight bytes, the rest of them alone as in labelLength.
      std::uint64_t bytes;
      std::memcpy(&bytes, line.data() + line.size() - 8, 8);
      bytes >>= 8 * (8 - rest);
      const std::uint64_t upper = platform::upperAsciiEight(bytes);
      std::memcpy(buffer.data() + length, &upper, 8);
      const std::uint64_t stops = labelStops(bytes, close) & (~std::uint64_t{0} >> 8 * (8 - rest));
      length += stops == 0 ? rest : static_cast<std::size_t>(std::countr_zero(stops)) / 8 + 1;
    } else {
      while (length < most) {
        const char c = text[length];
        buffer[length++] = platform::upperAscii(c);
        if (static_cast<unsigned char>(c) < 32 || c == close) break;
      }
    }
  }
  const std::string_view name(buffer.data(), length);
  return {name, platform::nameHash(name)};
}

}  // namespace

LabelText labelAt(std::string_view line, std::size_t open, char close, LabelBuffer& buffer) {
  return collectLabel(line, open, close, buffer);
}

bool prepareLabels(const LabelTable& table, std::string_view line, std::size_t open, const Delimiters& d,
                   PreparedLine& prepared) {
  // replaceLabels searches the whole line again after each replacement. That is the same as going from the
  // left only while the numbers put in cannot hold a delimiter and no closing delimiter stands astray.
  if (d.labelOpen == d.labelClose || isDigitOrSign(d.labelOpen) || isDigitOrSign(d.labelClose)) return false;
  // A control character ends a label, so replaceLabels takes an opening delimiter below 32 for a label of
  // its own, never reaching the closing one.
  if (static_cast<unsigned char>(d.labelOpen) < 32) return false;
  // The label upper-cased, eight bytes at a time, some of them past its end.
  std::array<char, kSourceLineLength + 1 + 8> name;
  std::size_t from = 0;  // what is left of the line to copy
  std::size_t length = line.size();
  char* out = prepared.text.data();
  if (findEither(line, 0, d.labelClose, d.labelClose) < open) return false;
  for (;;) {
    const std::size_t close = findLabelStop(line, open + 1, d.labelClose);
    if (close == line.size() || line[close] != d.labelClose) return false;
    const std::size_t size = close + 1 - open;
    const std::uint32_t hash = platform::upperAndHash(line.data() + open, size, name.data());
    const std::string_view label(name.data(), size);
    if (prepared.count == PreparedLine::kMostLabels) return false;
    const NamedEntry named = findSymbolOrLabel(table, label, hash);
    if (named.symbol != 0 || named.label == 0) return false;
    const std::string_view number = table.labels[static_cast<std::size_t>(named.label)].decimal();
    // replaceLabels cuts the line to its longest after each replacement; such a line is left to it.
    length = length - size + number.size();
    if (length > kSourceLineLength) return false;
    out = copyAhead(out, line.data() + from, open - from);
    std::memcpy(out, number.data(), 8);
    out += number.size();
    prepared.entries[static_cast<std::size_t>(prepared.count++)] = named.label;
    from = close + 1;
    // The next delimiter of either kind: an opening one begins the next label; a closing one stands astray
    // before it, unless no label follows.
    const std::size_t next = findEither(line, from, d.labelOpen, d.labelClose);
    if (next == line.size()) break;
    if (line[next] == d.labelClose) {
      if (findEither(line, next + 1, d.labelOpen, d.labelOpen) == line.size()) break;
      return false;
    }
    open = next;
  }
  out = copyAhead(out, line.data() + from, line.size() - from);
  prepared.length = static_cast<std::size_t>(out - prepared.text.data());
  return true;
}

void replaceLabels(SourceReader& source, LabelTable& table) {
  std::string& line = source.currentLine;
  const Delimiters& d = source.delimiters;
  LabelBuffer labelBuffer;
  std::array<char, 8> numberBuffer;
  for (int replacements = 0;; ++replacements) {
    std::size_t open = line.find(d.labelOpen);
    if (open == std::string::npos) return;
    std::size_t close = line.find(d.labelClose);
    if (close == std::string::npos) {
      sourceFatal(source, "No closing bracket \"]\" in definition ",
                  {"no-closing-bracket", 0, std::string_view(line).substr(open)});
    }
    const auto [label, hash] = collectLabel(line, open, d.labelClose, labelBuffer);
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
