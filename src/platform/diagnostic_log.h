// What the compile found wrong, as data: every warning, stop and lint of both stages at the place in the
// source the author wrote, collected as the compile runs whatever the console shows. The output formats and
// the language server read this list; the console keeps its own words.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/source_map.h"

namespace platform {

enum class Severity { Error, Warning, Note, Lint };

// "error", "warning", "note" or "lint".
std::string_view severityName(Severity severity);

// A place in a file the author wrote.
struct Location {
  std::string file;         // as the author would open it from the directory the compiler was started in
  std::int32_t line = 0;    // 1-based; 0 when no line is at fault
  std::int32_t column = 1;  // 1-based first character of the offending word; 1 when no word is at fault
};

struct Diagnostic {
  Location at;
  Severity severity = Severity::Warning;
  std::string code;                 // stable, lower case with dashes: "unknown-label"
  std::string message;              // the compiler's own words
  std::string subject;              // what is at fault, in the author's own words; may be empty
  std::string sourceLine;           // the line at fault as written; empty without a line
  std::optional<Location> related;  // a second place that explains the first, such as a block's opening
  std::string relatedMessage;
};

// The position of a line the author wrote and the line itself.
struct WrittenLine {
  std::string file;
  std::int32_t line = 0;
  std::string text;
};

// The 1-based column of the word with that 0-based index among the blank-separated words of the line; 1
// when the line has fewer words.
std::int32_t columnOfWord(std::string_view line, int wordIndex);
// The 1-based column where the word stands in the line ignoring ASCII case, or 0 when it is not there: as a
// word of its own where it stands so, else inside a longer word.
std::int32_t columnOfText(std::string_view line, std::string_view word);
// The blank-separated word that begins at the 1-based column, or empty.
std::string_view wordAtColumn(std::string_view line, std::int32_t column);

class DiagnosticLog {
 public:
  Diagnostic& add(Diagnostic diagnostic);
  const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
  std::size_t count(Severity severity) const;

  // The first stage's map of the intermediate files' lines to the source.
  SourceMap& sourceMap() { return map_; }
  const SourceMap& sourceMap() const { return map_; }

  // The second stage reads its files in the game's folder; this is that folder as the command line wrote
  // it (with its separator), to show the paths from where the compiler was started.
  void setSecondStageDirectory(std::string directory) { directory_ = std::move(directory); }
  // The compile's look-ups, which find the input files and make their paths absolute (and the source map's);
  // without them each is searched and resolved through the file system.
  void setFileLookup(FileLookup* lookup) {
    lookup_ = lookup;
    map_.lookup = lookup;
  }

  // The second stage starts reading the file of that (DOS) name; its lines are counted from here.
  void startInput(std::string_view name);
  void countInputLine() { ++inputLine_; }
  void countInputLines(std::int32_t n) { inputLine_ += n; }
  std::int32_t inputLine() const { return inputLine_; }
  // The line the second stage reads now, as the author wrote it: through the map when the first stage
  // made the file, else the file's own line.
  WrittenLine currentInput() const;
  // The same for another line of the current input file.
  WrittenLine inputLineAt(std::int32_t line) const;

  // A warning or stop at the current input line (or at inputLine of the current input, when not 0): the
  // column of the word of that index, the subject the trimmed line as written; or, when `word` is given
  // and found in the line, that word.
  Diagnostic& addAtInput(Severity severity, std::string_view code, std::string_view message, int wordIndex,
                         std::string_view word = {}, std::int32_t inputLine = 0);

  // A line of a file as written (a file read back once, when something in it is reported); empty when
  // the file or the line is not there.
  std::string_view fileLine(const std::string& path, std::int32_t line) const { return lineOf(path, line); }

  // The input line of the property with that keyword in the block of that number (0 for a setting outside
  // the blocks), for the checks that run after the whole file is read.
  void noteProperty(std::int32_t record, std::string_view keyword) { notePropertyAhead(record, keyword, 0); }
  // The same for a line that many lines after the current one, for a reader that counts a run of lines
  // after it has taken them.
  void notePropertyAhead(std::int32_t record, std::string_view keyword, std::int32_t linesAhead) {
    if (propertyNext_ == propertyEnd_) addPropertyBlock();
    *propertyNext_++ = {record, inputLine_ + linesAhead, keywordKey(keyword)};
  }
  std::int32_t propertyLine(std::int32_t record, std::string_view keyword) const;

  // The checks of our own are made, and kept here, only when asked for.
  bool lintEnabled = false;

  // Commands the second stage left out because of their faults.
  int droppedCommands = 0;

 private:
  std::string_view lineOf(const std::string& osPath, std::int32_t line) const;

  std::vector<Diagnostic> diagnostics_;
  SourceMap map_;
  FileLookup* lookup_ = nullptr;
  std::string directory_;
  std::optional<IntermediateKind> inputKind_;
  SourceFile inputFile_;
  std::int32_t inputLine_ = 0;
  // Appended as the lines are read, searched only when a check fails: the reading pays next to nothing. A
  // full game has tens of thousands of property lines, so an entry is 12 bytes: the keyword is kept as a
  // key of 32 bits made from its length and its first and last eight bytes (the few keywords of a block do
  // not collide; a collision would only name another line of it). Kept in blocks rather than one array, so
  // growing never copies the entries into fresh memory: each page of them is touched once.
  struct PropertyLine {
    std::int32_t record;
    std::int32_t line;
    std::uint32_t keyword;
  };
  static std::uint32_t keywordKey(std::string_view keyword) {
    const std::size_t n = keyword.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (n >= 8) {
      std::memcpy(&first, keyword.data(), 8);
      std::memcpy(&last, keyword.data() + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, keyword.data(), 4);
      std::memcpy(&tail, keyword.data() + n - 4, 4);
      first = head;
      last = tail;
    } else {
      for (char c : keyword) first = first << 8 | static_cast<unsigned char>(c);
    }
    const std::uint64_t mixed = (first * 0x9E3779B97F4A7C15u) ^ (last * 0xC2B2AE3D27D4EB4Fu) ^ n;
    return static_cast<std::uint32_t>((mixed * 0x165667B19E3779F9u) >> 32);
  }
  void addPropertyBlock();
  std::vector<std::unique_ptr<PropertyLine[]>> propertyBlocks_;
  PropertyLine* propertyNext_ = nullptr;  // in the last block
  PropertyLine* propertyEnd_ = nullptr;
  // Files read back for their lines, only when something in them is reported: the text, and where each
  // line starts in it and how long it is.
  struct FileLines {
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
  };
  static FileLines readLines(const std::string& osPath);
  mutable std::map<std::string, FileLines> fileLines_;
};

}  // namespace platform
