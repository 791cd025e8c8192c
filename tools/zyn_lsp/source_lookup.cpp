/*
 * Tells what stands at a place in a file and lists the places of a label. lookAt() tries the spans
 * recorded in the index first, label uses, then definitions, then includes, and only then splits
 * the line into words and judges the word by the line's role. Its label names fit placesOf(),
 * which compares definitions exactly and uses without regard to case.
 */
#include "source_lookup.h"

#include "platform/dos_files.h"
#include "text/text_utils.h"

namespace lsp {
namespace {

// The end counts as inside, so a cursor just behind the last character still hits: a span from 3
// to 8 holds byte 8.
bool contains(const Span& span, int file, int line, std::size_t byte) {
  return span.file == file && span.line == line && byte >= span.start && byte <= span.end;
}

// The cast keeps bytes above 127 from turning negative and passing for blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The word around `byte`: [start, end) of the run of non-blank characters.
std::pair<std::size_t, std::size_t> wordAround(std::string_view line, std::size_t byte) {
  // A byte past the line is moved to its end, which still finds a word that ends there.
  std::size_t start = std::min(byte, line.size());
  while (start > 0 && !isBlank(line[start - 1])) --start;
  std::size_t end = std::min(byte, line.size());
  while (end < line.size() && !isBlank(line[end])) ++end;
  return {start, end};
}

// The start of the n-th word of the line (0-based), or npos.
std::size_t wordStart(std::string_view line, int n) {
  std::size_t i = 0;
  for (int k = 0;; ++k) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) return std::string_view::npos;
    if (k == n) return i;
    while (i < line.size() && !isBlank(line[i])) ++i;
  }
}

}  // namespace

Found lookAt(const GameIndex& index, int file, int line, std::size_t byte) {
  Found found;
  for (const LabelUse& use : index.uses) {
    if (contains(use.where, file, line, byte))
      return {Found::What::kLabel, platform::asciiUpper(use.name), use.where, -1};
  }
  for (const LabelDefinition& d : index.definitions) {
    if (contains(d.where, file, line, byte)) return {Found::What::kLabel, d.name, d.where, -1};
  }
  for (const IncludeLine& include : index.includes) {
    if (contains(include.where, file, line, byte))
      return {Found::What::kInclude, {}, include.where, include.target};
  }
  if (file < 0 || static_cast<std::size_t>(file) >= index.files.size()) return found;
  const SourceFile& source = index.files[static_cast<std::size_t>(file)];
  if (line < 0 || static_cast<std::size_t>(line) >= source.lines.size()) return found;
  std::string_view text = source.lines[static_cast<std::size_t>(line)];
  auto [start, end] = wordAround(text, byte);
  // With blanks on both sides of the position the word is empty.
  if (start == end) return found;
  Span where{file, line, start, end};
  std::string word(text.substr(start, end - start));
  // `roles` is indexed like `lines`, and only the latter is checked above, so both need an entry
  // for each line.
  switch (source.roles[static_cast<std::size_t>(line)]) {
    case LineRole::kCommandBody:
      // The token is the first word, or the second after NOT.
      if (start == wordStart(text, 0) ||
          (start == wordStart(text, 1) && text::trimmedUpper(text::firstWord(text)) == "NOT"))
        return {Found::What::kToken, word, where, -1};
      break;
    case LineRole::kCommandHeader:
      // The second and third words count. In `A GO NORTH EAST` the words start at 0, 2, 5 and 11,
      // so 2 and 5 pass. Without a third word wordStart() gives npos, the largest value, and the
      // second still passes.
      if (start >= wordStart(text, 1) && start != std::string_view::npos && start <= wordStart(text, 2))
        return {Found::What::kHeaderVerb, word, where, -1};
      break;
    default:
      break;
  }
  return found;
}

std::vector<Span> placesOf(const GameIndex& index, const std::string& name) {
  std::vector<Span> places;
  for (const LabelDefinition& d : index.definitions) {
    if (d.name == name) places.push_back(d.where);
  }
  for (const LabelUse& use : index.uses) {
    if (platform::equalsIgnoringCase(use.name, name)) places.push_back(use.where);
  }
  return places;
}

}  // namespace lsp
