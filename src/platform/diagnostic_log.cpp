/*
 * Collects diagnostics in a list and ties those raised while an input is read to the line the
 * author wrote. startInput fixes the current file and sets the line counter to zero, so it comes
 * before the counting and before addAtInput. addAtInput gets file, line and text from inputLineAt,
 * picks a column and hands the record to add. inputLineAt goes through the source map when the
 * input is an intermediate file; either way the text comes from lineOf, which keeps the files it
 * has read. Property lines take a separate path: appended to fixed-size blocks, searched backwards
 * by propertyLine.
 */
#include "platform/diagnostic_log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/dos_files.h"

namespace platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string_view trimmed(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

}  // namespace

// The file read at once and cut where its lines end, as the compiler reads them: a CR before the line feed
// is not part of the line, and a Ctrl-Z ends the file where it stands.
DiagnosticLog::FileLines DiagnosticLog::readLines(const std::string& osPath) {
  FileLines file;
  std::ifstream in(osPath, std::ios::binary);
  std::ostringstream whole;
  if (in) whole << in.rdbuf();
  file.text = std::move(whole).str();
  const std::string_view text = file.text;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t ctrlZ = line.find('\x1a');
    // Offsets rather than views are stored, because file.text may move to another address when the
    // struct is returned or put in the map. "AB\r\nCD" gives (0, 2) and (4, 2). Without a Ctrl-Z,
    // ctrlZ is npos and min picks the line's own size.
    file.lines.emplace_back(start, std::min(ctrlZ, line.size()));
    if (ctrlZ != std::string_view::npos) break;
    start = end + 1;
  }
  return file;
}

std::string_view severityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
    case Severity::Lint:
      return "lint";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "warning";
}

std::int32_t columnOfWord(std::string_view line, int wordIndex) {
  std::size_t pos = 0;
  for (int word = 0;; ++word) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    // The line ran out of words, which is also how a negative index ends. In "  IF AT", index 1
    // skips IF and returns 6.
    if (pos >= line.size()) return 1;
    if (word == wordIndex) return static_cast<std::int32_t>(pos + 1);
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
  }
}

std::int32_t columnOfText(std::string_view line, std::string_view word) {
  if (word.empty() || word.size() > line.size()) return 0;
  const auto sameLetter = [](char a, char b) { return lowerAscii(a) == lowerAscii(b); };
  const auto partOfWord = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  // The word standing on its own wins over the same letters inside a longer word (AND in COMMAND).
  std::int32_t first = 0;
  // The search resumes one character after each match, so overlapping matches are seen too. For
  // AND in "COMMAND AND", the match at column 5 is only remembered in first, and the one at column
  // 9 stands alone and is returned.
  for (auto found = line.begin();; ++found) {
    found = std::search(found, line.end(), word.begin(), word.end(), sameLetter);
    if (found == line.end()) return first;
    const std::size_t at = static_cast<std::size_t>(found - line.begin());
    const std::size_t end = at + word.size();
    const bool alone =
        (at == 0 || !partOfWord(line[at - 1])) && (end == line.size() || !partOfWord(line[end]));
    if (alone) return static_cast<std::int32_t>(at + 1);
    if (first == 0) first = static_cast<std::int32_t>(at + 1);
  }
}

std::string_view wordAtColumn(std::string_view line, std::int32_t column) {
  // The cast to an unsigned size is sound only because column < 1 is ruled out first.
  if (column < 1 || static_cast<std::size_t>(column) > line.size()) return {};
  std::size_t start = static_cast<std::size_t>(column - 1);
  std::size_t end = start;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

Diagnostic& DiagnosticLog::add(Diagnostic diagnostic) {
  diagnostics_.push_back(std::move(diagnostic));
  // The reference points into the vector, so it holds only until the next add, which may move the
  // elements.
  return diagnostics_.back();
}

std::size_t DiagnosticLog::count(Severity severity) const {
  return static_cast<std::size_t>(std::count_if(diagnostics_.begin(), diagnostics_.end(),
                                                [&](const Diagnostic& d) { return d.severity == severity; }));
}

void DiagnosticLog::startInput(std::string_view name) {
  inputLine_ = 0;
  inputKind_ = map_.empty() ? std::nullopt : intermediateKindOf(name);
  std::optional<std::string> found = lookup_ != nullptr ? lookup_->findExisting(name) : findExisting(name);
  std::string local = found ? *found : std::string(name);
  // The shown path carries directory_ in front, while the path used for reading is resolved from
  // the current directory without it.
  inputFile_ = {directory_ + local, lookup_ != nullptr ? lookup_->absolute(local) : absolutePath(local)};
}

namespace {

// Entries of a block of property lines: twelve pages.
constexpr std::size_t kPropertyBlock = 4096;

}  // namespace

void DiagnosticLog::addPropertyBlock() {
  // The entries are left uninitialised, so nothing may read at or beyond propertyNext_. Growing
  // the outer vector moves only the owning pointers, and propertyNext_ stays valid.
  propertyBlocks_.push_back(std::make_unique_for_overwrite<PropertyLine[]>(kPropertyBlock));
  propertyNext_ = propertyBlocks_.back().get();
  propertyEnd_ = propertyNext_ + kPropertyBlock;
}

std::int32_t DiagnosticLog::propertyLine(std::int32_t record, std::string_view keyword) const {
  const std::uint32_t wanted = keywordKey(keyword);
  // The last line that set it is the one whose value stands.
  for (std::size_t b = propertyBlocks_.size(); b-- > 0;) {
    const PropertyLine* first = propertyBlocks_[b].get();
    // Only the last block can be partly filled, so it is searched from propertyNext_ and the
    // earlier ones from their full end. After 5000 entries, block 1 holds 904 and block 0 holds
    // 4096.
    for (const PropertyLine* it = b + 1 == propertyBlocks_.size() ? propertyNext_ : first + kPropertyBlock;
         it-- != first;) {
      if (it->record == record && it->keyword == wanted) return it->line;
    }
  }
  return 0;
}

WrittenLine DiagnosticLog::inputLineAt(std::int32_t line) const {
  if (inputKind_) {
    if (auto spot = map_.lookUp(*inputKind_, line)) {
      return {spot->file->path, spot->line, std::string(lineOf(spot->file->osPath, spot->line))};
    }
  }
  return {inputFile_.path, line, std::string(lineOf(inputFile_.osPath, line))};
}

WrittenLine DiagnosticLog::currentInput() const { return inputLineAt(inputLine_); }

Diagnostic& DiagnosticLog::addAtInput(Severity severity, std::string_view code, std::string_view message,
                                      int wordIndex, std::string_view word, std::int32_t inputLine) {
  // The text is a copy owned by this record, so it can be cut up and moved from below.
  WrittenLine written = inputLineAt(inputLine > 0 ? inputLine : inputLine_);
  Diagnostic d;
  d.severity = severity;
  d.code = code;
  d.message = message;
  std::int32_t column = word.empty() ? 0 : columnOfText(written.text, word);
  if (column > 0) {
    // The subject is cut from the line, not taken from word, so it keeps the author's letter case.
    // It must be copied before written.text is moved away.
    d.subject = written.text.substr(static_cast<std::size_t>(column - 1), word.size());
  } else {
    column = wordIndex >= 0 ? columnOfWord(written.text, wordIndex) : 1;
    d.subject = trimmed(written.text);
  }
  d.at = {written.file, written.line, column};
  d.sourceLine = std::move(written.text);
  return add(std::move(d));
}

std::string_view DiagnosticLog::lineOf(const std::string& osPath, std::int32_t line) const {
  if (line < 1) return {};
  auto it = fileLines_.find(osPath);
  // A file that cannot be opened is kept as one with no lines, so it is not tried again. Map nodes
  // do not move, so views returned earlier survive later insertions.
  if (it == fileLines_.end()) it = fileLines_.emplace(osPath, readLines(osPath)).first;
  const FileLines& file = it->second;
  if (static_cast<std::size_t>(line) > file.lines.size()) return {};
  const auto [start, length] = file.lines[static_cast<std::size_t>(line - 1)];
  return std::string_view(file.text).substr(start, length);
}

}  // namespace platform
